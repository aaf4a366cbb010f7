#pragma once

// A control the player can operate (button, toggle, slider). It takes input when it is
// active and enabled, its own `interactable` is set and every transparency group above
// allows interaction (see CanvasGroup).

#include "platform/behaviour.hpp"
#include "platform/ui/graphic.hpp"

namespace gw {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  // The graphic that shows the control (a button's background image), as the scene
  // sets it; game code colours it.
  Ref<Graphic> targetGraphic;

  // interactable and allowed by the groups above (does not look at active/enabled).
  [[nodiscard]] bool IsInteractable() const noexcept;
};

}  // namespace gw
