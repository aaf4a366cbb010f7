#pragma once

// An image: a sprite, a tint colour and, for filled images (radial cooldowns, bars,
// stars), the visible fraction fillAmount, always within 0..1.

#include "platform/ui/graphic.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/unit_float.hpp"

namespace gw {

class Image : public Graphic {
 public:
  enum class Type : int {
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,  // only part of the sprite is shown, after fillAmount
  };

  Sprite sprite;
  Type type = Type::Simple;
  // Fraction of the image shown when filled; assignments are clamped to 0..1.
  UnitFloat fillAmount = 1.f;
  bool preserveAspect = false;
};

}  // namespace gw
