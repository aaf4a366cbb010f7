#pragma once

// Our small vehicle model: a car driven through its rigid body by four inputs,
// steering (-1 left .. +1 right), throttle (0..1 forward), foot brake (-1..0: brakes
// while rolling forward, reverses once stopped) and handbrake (0..1). Move() records
// the inputs; each physics step turns the body about its up axis in proportion to the
// steering and the forward speed, pushes it along its forward axis, keeps most of its
// sideways speed from building up (the tyres' grip) and caps it at the top speed.
// The car needs a Rigidbody on the same object; without one it does nothing.

#include <string>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Rigidbody;

class CarController : public Behaviour {
 public:
  // Brand and model, shown by the garage and the driving banner.
  std::string Marca;
  std::string Modelo;
  // Top speed in km/h (the garage's speed bar shows it).
  float topSpeed = 60.f;
  // Forward push at full throttle and full reverse, units per second squared.
  float fullTorque = 14.f;
  float reverseTorque = 8.f;
  // Deceleration of the foot brake and of the handbrake while rolling.
  float brakeTorque = 20.f;
  float handbrakeTorque = 30.f;
  // Yaw rate at full steering once the car rolls at steerFullSpeed or faster.
  float maxSteerRate = 90.f;   // degrees per second
  float steerFullSpeed = 5.f;  // units per second
  // Share of the sideways speed removed each second (1 would be perfect grip).
  float grip = 8.f;

  // The inputs of the last Move (clamped as described above).
  [[nodiscard]] float steering() const noexcept { return steering_; }
  [[nodiscard]] float throttle() const noexcept { return throttle_; }
  [[nodiscard]] float footBrake() const noexcept { return footBrake_; }
  [[nodiscard]] float handbrake() const noexcept { return handbrake_; }
  // Speed of the body in km/h.
  [[nodiscard]] float CurrentSpeed() const noexcept;
  // Moves made so far (tests and the console read it).
  [[nodiscard]] int moves() const noexcept { return moves_; }

  // Drives the car with these inputs from the next physics step on.
  void Move(float steeringInput, float accel, float footbrake, float handbrakeInput);

  void Awake() override;
  void FixedUpdate() override;

  [[nodiscard]] Rigidbody* rigidbody() const noexcept { return rb_.get(); }

 private:
  Ref<Rigidbody> rb_;
  float steering_ = 0.f;
  float throttle_ = 0.f;
  float footBrake_ = 0.f;
  float handbrake_ = 0.f;
  int moves_ = 0;
};

}  // namespace gw
