/*
 * Defines the physics world's step, which changes no state.
 */
#include "platform/physics.hpp"

namespace gw {

void PhysicsWorld::Step(float dt) {
  (void)dt;
  (void)world_;
}

}  // namespace gw
