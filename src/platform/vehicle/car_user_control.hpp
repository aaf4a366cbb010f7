#pragma once

// The car's user control: while its driving flag is set it reads, each physics step,
// the virtual buttons "CarLeft" / "CarRight" (steering -1 / +1, left first, else 0)
// and "CarBwd" / "CarFwd" (-1 / +1, backward first, else 0) and drives the car
// controller with that steering, that value as throttle and as foot brake and no
// handbrake; the body's drag is 0.1 while the throttle is +1 and 0.75 otherwise.
// Without the flag it drives with all zeros. Enabling it sets the drag to 0.1,
// disabling it sets 0.75 and clears the throttle. A motorbike's `driver` figure is
// shown while the control is enabled and hidden while it is disabled.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class CarController;

class CarUserControl : public Behaviour {
 public:
  // Set while the hero drives this car.
  bool driving = false;
  // A motorbike's rider figure (scene value; empty for a car).
  Ref<GameObject> driver;

  // The inputs of the last step (the console shows them).
  [[nodiscard]] float h() const noexcept { return h_; }
  [[nodiscard]] float v() const noexcept { return v_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void SetDrag(float drag);
  Ref<CarController> car_;
  float h_ = 0.f;
  float v_ = 0.f;
};

}  // namespace gw
