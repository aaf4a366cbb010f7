#pragma once

// A door that teleports: when the hero walks into its trigger volume on foot, the
// interior it belongs to is switched on (activar) or off and he is placed at the
// arrival point "TeleportAparicion" of its paired door, facing the way it faces. The
// arrival points stand outside both doors' volumes, so an arrival never sends him
// back. Entering while driving does nothing.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class TeleDoor : public Behaviour {
 public:
  static constexpr const char* kArrival = "TeleportAparicion";

  Ref<TeleDoor> goTo;
  Ref<GameObject> interiorObject;
  // Entering this door shows (true) or hides (false) the interior.
  bool activar = false;
  // Its child "TeleportAparicion" and the hero, found when it becomes active.
  Ref<GameObject> TeleportAparicion;
  Ref<GameObject> prota;

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  // Places the hero at the paired door's arrival point.
  void TeleportOtherDoor();

  // Teleports done through this door, for the console.
  [[nodiscard]] int uses() const noexcept { return uses_; }

 private:
  int uses_ = 0;
};

}  // namespace gw
