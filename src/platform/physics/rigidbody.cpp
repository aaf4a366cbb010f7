/*
 * Holds the state of one rigid body and the calls the game uses to change it, while the Physics
 * class does the stepping. Forces and move targets are stored here for the step to pick up,
 * whereas impulses and SetPosition take effect at once. Apart from Sleep, the calls that change
 * motion or pose also wake the body.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

// Registration, sleep state, pending force and move targets are not copied and start from their
// defaults.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      sleepThreshold(other.sleepThreshold) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Unregister(*this, true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps a zero or negative mass from dividing by zero or reversing the force.
  float m = mass > 1e-6f ? mass : 1e-6f;
  switch (mode) {
    case ForceMode::Force:
      // Stored as acceleration, so Force and Acceleration share one sum: a force of 10 on mass 2
      // adds 5.
      force_ += force / m;
      break;
    case ForceMode::Acceleration:
      force_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
  WakeUp();
}

void Rigidbody::MovePosition(Vec3 p) {
  moveTarget_ = p;
  hasMoveTarget_ = true;
  WakeUp();
}

void Rigidbody::MoveRotation(Quat q) {
  rotateTarget_ = q;
  hasRotateTarget_ = true;
  WakeUp();
}

Vec3 Rigidbody::position() const noexcept {
  return transform().position();
}
Quat Rigidbody::rotation() const noexcept {
  return transform().rotation();
}

void Rigidbody::SetPosition(Vec3 p) {
  transform().SetPosition(p);
  WakeUp();
  if (physics_) physics_->SyncBody(*this);
}

void Rigidbody::SetRotation(Quat q) {
  transform().SetRotation(q);
  WakeUp();
  if (physics_) physics_->SyncBody(*this);
}

void Rigidbody::Sleep() noexcept {
  if (isKinematic) return;
  sleeping_ = true;
  velocity = Vec3{0, 0, 0};
  angularVelocity = Vec3{0, 0, 0};
  force_ = Vec3{0, 0, 0};
}

void Rigidbody::WakeUp() noexcept {
  // The still time restarts too, so the body must stay still for the full delay before it sleeps
  // again.
  sleeping_ = false;
  stillTime_ = 0.f;
}

void Rigidbody::OnEnable() {
  Physics::Of(world()).Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Unregister(*this, false);
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->Unregister(*this, false);
}

}  // namespace gw
