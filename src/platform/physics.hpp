#pragma once

// Rigid bodies, colliders, trigger volumes and scene queries, stepped in the world's
// fixed step.

namespace gw {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(&world) {}
  // One fixed step: integrate bodies, resolve contacts, send trigger events.
  void Step(float dt);

 private:
  World* world_;
};

}  // namespace gw
