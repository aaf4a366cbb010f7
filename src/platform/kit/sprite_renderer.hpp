#pragma once

// A flat picture drawn in the world (an item's icon, a marker on the map) with a tint
// colour. Headless: it holds what a renderer would draw. Disabling it hides the
// picture.

#include "platform/behaviour.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class SpriteRenderer : public Behaviour {
 public:
  Sprite sprite;
  // Multiplies the sprite's own colours; white shows it unchanged.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Drawing order among sprites (higher in front).
  int sortingOrder = 0;

  // Drawn now: enabled and on an active object.
  [[nodiscard]] bool isVisible() const noexcept { return isActiveAndEnabled(); }
};

}  // namespace gw
