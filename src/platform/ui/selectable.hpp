#pragma once

// A control the player can operate (button, toggle, slider). It takes input when it is
// active and enabled, its own `interactable` is set and every transparency group above
// allows interaction (see CanvasGroup).

#include "platform/behaviour.hpp"

namespace gw {

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  // interactable and allowed by the groups above (does not look at active/enabled).
  [[nodiscard]] bool IsInteractable() const noexcept;
};

}  // namespace gw
