#pragma once

// A transparency group: alpha, interactable and blocksRaycasts for an element and
// everything under it. Nested groups combine: alphas multiply, and a group that is not
// interactable (or does not block raycasts) makes its whole subtree so, unless a group
// lower down sets ignoreParentGroups, which cuts off every group above it. A disabled
// group takes no part. Alpha never decides whether a control can be touched.

#include "platform/behaviour.hpp"
#include "platform/ui/unit_float.hpp"

namespace gw {

class CanvasGroup : public Behaviour {
 public:
  UnitFloat alpha = 1.f;
  // Controls below take input (buttons, toggles, sliders).
  bool interactable = true;
  // Controls below receive touches at all; false lets touches fall through.
  bool blocksRaycasts = true;
  // Groups above this one have no effect on this subtree.
  bool ignoreParentGroups = false;

  // The toolkit's common "show" and "hide" of a control: alpha 1 / 0 together with
  // interactable and blocksRaycasts.
  void SetVisible(bool visible) noexcept {
    alpha = visible ? 1.f : 0.f;
    interactable = visible;
    blocksRaycasts = visible;
  }

  // What the groups on object and above it allow, combined.
  struct Rules {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  [[nodiscard]] static Rules Combined(const GameObject& object) noexcept;
};

}  // namespace gw
