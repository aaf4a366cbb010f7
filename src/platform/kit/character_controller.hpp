#pragma once

// A simple character controller, independent of the kit's hero controller: it moves
// its object directly (no rigid body). SimpleMove(velocity) moves it horizontally by
// velocity × frame time, ignoring the velocity's vertical part, and applies gravity
// itself: while no ground lies under its feet (a ray of groundDistance down against
// groundLayers) it falls ever faster; on the ground it stands on it.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class CharacterController : public Behaviour {
 public:
  float gravity = -9.81f;
  float groundDistance = 0.1f;
  int groundLayers = Physics::DefaultRaycastLayers;

  // Moves by velocity (units per second, horizontal part) for this frame.
  void SimpleMove(Vec3 velocity);
  [[nodiscard]] bool isGrounded() const noexcept { return grounded_; }
  // The speed of the last move, vertical fall included.
  [[nodiscard]] Vec3 velocity() const noexcept { return velocity_; }

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace gw
