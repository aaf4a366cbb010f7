/*
 * Translates virtual buttons into controller inputs once per physics step and adjusts the body's
 * drag to match. The controller is looked up again while car_ is empty, so it may be added after
 * Awake.
 */
#include "platform/vehicle/car_user_control.hpp"

#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/world.hpp"

namespace gw {

void CarUserControl::Awake() {
  car_ = GetComponent<CarController>();
}

void CarUserControl::SetDrag(float drag) {
  if (auto* rb = GetComponent<Rigidbody>()) rb->drag = drag;
}

void CarUserControl::OnEnable() {
  SetDrag(0.1f);
  if (driver) driver->SetActive(true);
}

void CarUserControl::OnDisable() {
  SetDrag(0.75f);
  h_ = v_ = 0.f;
  if (car_) car_->Move(0, 0, 0, 0);
  if (driver) driver->SetActive(false);
}

void CarUserControl::FixedUpdate() {
  if (!car_) car_ = GetComponent<CarController>();
  if (!car_) return;
  if (!driving) {
    h_ = v_ = 0.f;
    // Zeros must be sent, not just skipped, because the controller keeps its last inputs.
    car_->Move(0, 0, 0, 0);
    return;
  }
  const Input& input = world().input();
  h_ = input.GetButton("CarLeft") ? -1.f : input.GetButton("CarRight") ? 1.f : 0.f;
  v_ = input.GetButton("CarBwd") ? -1.f : input.GetButton("CarFwd") ? 1.f : 0.f;
  SetDrag(v_ == 1.f ? 0.1f : 0.75f);
  // Passing v_ twice works because the controller's clamps split it by sign: +1 is pure throttle,
  // -1 pure foot brake.
  car_->Move(h_, v_, v_, 0.f);
}

}  // namespace gw
