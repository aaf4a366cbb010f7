#pragma once

// The binder on each of the two driving buttons. On its first frame it hands the
// driving mode its controls group (the car controls for the enter button, the on-foot
// controls for the exit button) and adds a click entry to the button's event trigger
// (made when missing): a click enters the car near the hero (conducir) or leaves the
// one he drives.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class CanvasGroup;

class AutoAsignEventTrigger : public Behaviour {
 public:
  Ref<CanvasGroup> MobileControlsCar;
  Ref<CanvasGroup> MobileControlsPlayer;
  // This button enters the car (true) or leaves it (false).
  bool conducir = true;

  void Start() override;
};

}  // namespace gw
