#pragma once

// The hero's underwater view, on the hero beside the kit's swimming: while he is in a
// water volume (tagged "Water") the oxygen bar shows exactly while his head is under
// water, and the water effect (which carries the underwater sound) exactly while the
// main camera is below a height of −0.9. Out of the water both hide, however he left:
// swimming out, a door, the hospital, the home button or the catch under the city
// (a teleport may send no exit event; the swimming component's own test catches it).

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Camera;
class Swimming;

class UnderwaterTrigger : public Behaviour {
 public:
  static constexpr float kEffectBelow = -0.9f;

  // Taken from the button panel on the first frame.
  Ref<GameObject> waterEffect;
  Ref<GameObject> oxygenBar;
  Ref<Swimming> swimming;
  bool isSwiming = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void FixedUpdate() override;

 private:
  void LeaveWater();
  // The main camera, looked up again when it is gone or switched off (driving).
  Ref<Camera> camera_;
};

}  // namespace gw
