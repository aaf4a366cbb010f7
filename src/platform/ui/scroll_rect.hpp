#pragma once

// A scroll view: a content object moved inside a viewport. The scroll position is
// kept as normalised positions (0..1 per axis; horizontal 0 = start at the left,
// vertical 1 = top), which is what the game sets ("scroll back to the start").

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/unit_float.hpp"

namespace gw {

class ScrollRect : public Behaviour {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  UnitFloat horizontalNormalizedPosition = 0.f;
  UnitFloat verticalNormalizedPosition = 1.f;

  [[nodiscard]] Vec2 normalizedPosition() const noexcept {
    return {horizontalNormalizedPosition, verticalNormalizedPosition};
  }
  void SetNormalizedPosition(Vec2 p) noexcept {
    horizontalNormalizedPosition = p.x;
    verticalNormalizedPosition = p.y;
  }
};

}  // namespace gw
