#pragma once

// A rigid body: makes its object (and the colliders on it and its children) move under
// velocity, forces and gravity in the physics step, and makes those colliders take
// part in contacts and trigger events. The transform stays the truth for the pose:
// the step reads it, integrates and writes it back, so a body frozen on every axis
// simply follows its parent.
//
// Life of a body: awake → asleep when it has stayed still (speed below
// sleepThreshold) for Physics::sleepDelay seconds; asleep → awake on WakeUp(), a force,
// MovePosition, a velocity written by the game, its pose moved by the game, a new
// contact from a moving body, or the loss of a collider it rested on.
// A Rigidbody is a Behaviour only for the enable/disable/destroy hooks: disabling it
// (or its object) takes the body out of the simulation as removing it would, and its
// colliders fall back to a body further up or become static.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class Physics;

enum class ForceMode {
  Force,           // continuous force (mass × distance / time²), applied over the step
  Acceleration,    // continuous acceleration, ignores mass
  Impulse,         // instant change of momentum (mass × distance / time)
  VelocityChange,  // instant change of velocity, ignores mass
};

// Axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a,
                                                       RigidbodyConstraints b) noexcept {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a,
                                                       RigidbodyConstraints b) noexcept {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) noexcept {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// Whether every axis of flags is frozen in c.
[[nodiscard]] constexpr bool HasConstraint(RigidbodyConstraints c,
                                           RigidbodyConstraints flags) noexcept {
  return (static_cast<int>(c) & static_cast<int>(flags)) == static_cast<int>(flags);
}

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  // A copy keeps the settings and velocity and registers on its own.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // World velocity in units per second. Writing a non-zero value wakes the body at the
  // next step.
  Vec3 velocity{0, 0, 0};
  // World angular velocity in radians per second (turns the object; no inertia tensor).
  Vec3 angularVelocity{0, 0, 0};
  float mass = 1.f;
  // Linear damping per second: velocity *= 1 / (1 + drag × dt) each step.
  float drag = 0.f;
  float angularDrag = 0.05f;
  // Gravity from Physics::gravity applies while set (not to kinematic bodies).
  bool useGravity = true;
  // A kinematic body is moved only by the game (transform or MovePosition): no forces,
  // no gravity, no push-out; it still pushes dynamic bodies and reports triggers.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Speed (units per second) under which a body counts as still for sleeping.
  float sleepThreshold = 0.05f;

  // Adds a force for the next step (Force, Acceleration) or changes the velocity now
  // (Impulse, VelocityChange). Wakes the body. Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Moves the body to a world position at the next step (kinematic bodies take the
  // matching velocity for that step, so they push and report contacts as they move).
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  // World position and rotation of the body (its transform).
  [[nodiscard]] Vec3 position() const noexcept;
  [[nodiscard]] Quat rotation() const noexcept;
  // Teleports the body now and re-reads its colliders.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);

  [[nodiscard]] bool IsSleeping() const noexcept { return sleeping_; }
  void Sleep() noexcept;
  void WakeUp() noexcept;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;  // set while registered
  int slot_ = -1;               // index in the physics world's body list
  bool sleeping_ = false;
  float stillTime_ = 0.f;  // seconds spent below sleepThreshold
  Vec3 force_{0, 0, 0};    // accumulated Force / Acceleration (as acceleration)
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  Vec3 moveTarget_{0, 0, 0};
  Quat rotateTarget_{1, 0, 0, 0};
  Vec3 lastPosition_{0, 0, 0};  // pose written by the last step, to notice game moves
  Quat lastRotation_{1, 0, 0, 0};
  Vec3 stepVelocity_{0, 0, 0};  // velocity used for contacts this step (kinematic moves)
};

}  // namespace gw
