/*
 * Turns stored driving inputs into a new body velocity at each physics step. Move clamps and keeps
 * the inputs, which stay in force until the next Move. FixedUpdate splits the velocity into
 * forward, sideways and vertical parts, adjusts the first two and writes the sum back.
 */
#include "platform/vehicle/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world.hpp"

namespace gw {

void CarController::Awake() {
  rb_ = GetComponent<Rigidbody>();
}

float CarController::CurrentSpeed() const noexcept {
  return rb_ ? Magnitude(rb_->velocity) * 3.6f : 0.f;
}

void CarController::Move(float steeringInput, float accel, float footbrake, float handbrakeInput) {
  steering_ = std::clamp(steeringInput, -1.f, 1.f);
  throttle_ = std::clamp(accel, 0.f, 1.f);
  // The sign flips: -1 is stored as 1 and positive input as 0, so one axis value can serve as both
  // accel and footbrake.
  footBrake_ = -std::clamp(footbrake, -1.f, 0.f);
  handbrake_ = std::clamp(handbrakeInput, 0.f, 1.f);
  ++moves_;
  if (rb_ && (throttle_ > 0.f || footBrake_ > 0.f)) rb_->WakeUp();
}

void CarController::FixedUpdate() {
  if (!rb_) rb_ = GetComponent<Rigidbody>();
  Rigidbody* rb = rb_.get();
  if (!rb || rb->isKinematic) return;
  const float dt = world().time().fixedDeltaTime;
  const Vec3 forward = transform().forward();
  const Vec3 right = transform().right();
  Vec3 v = rb->velocity;
  float along = Dot(v, forward);
  const float side = Dot(v, right);
  const float vertical = v.y;

  // Steering turns the car only as it rolls (reversing turns the other way).
  const float roll = std::clamp(along / steerFullSpeed, -1.f, 1.f);
  // At 2.5 units per second with the default steerFullSpeed of 5, roll is 0.5 and full steering
  // yields 45 degrees per second.
  if (steering_ != 0.f && roll != 0.f)
    transform().Rotate(Vec3{0, steering_ * maxSteerRate * roll * dt, 0});

  along += throttle_ * fullTorque * dt;
  if (footBrake_ > 0.f) {
    if (along > 0.1f)
      along = std::max(0.f, along - footBrake_ * brakeTorque * dt);
    else
      along -= footBrake_ * reverseTorque * dt;
  }
  if (handbrake_ > 0.f) {
    const float slow = handbrake_ * handbrakeTorque * dt;
    along = along > 0.f ? std::max(0.f, along - slow) : std::min(0.f, along + slow);
  }
  const float cap = topSpeed / 3.6f;
  along = std::clamp(along, -cap * 0.5f, cap);
  // A grip of 8 over a 0.02 s step keeps 0.84 of the slide; the floor at 0 stops it from
  // reversing.
  const float keptSide = side * std::max(0.f, 1.f - grip * dt);
  // The axes are read again because Rotate may have changed them.
  const Vec3 newForward = transform().forward();
  const Vec3 newRight = transform().right();
  v = newForward * along + newRight * keptSide;
  v.y = vertical;
  rb->velocity = v;
}

}  // namespace gw
