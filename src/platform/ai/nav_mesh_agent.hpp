#pragma once

// A navigation agent: walks its object towards a destination over the world's
// walkable area (NavMesh; everywhere when the world has none), at `speed` units per
// second, and stops `stoppingDistance` short of it. A new destination is planned on
// the next physics step (pathPending until then); a destination off the walkable
// area is replaced by the nearest walkable point, as a path finder would.

#include <limits>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/physics/collider.hpp"

namespace gw {

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float stoppingDistance = 0.f;
  // While set the agent keeps its path but does not move.
  bool isStopped = false;

  // Asks for a path to target; always accepted. The same destination again keeps the
  // current path.
  bool SetDestination(Vec3 target);
  [[nodiscard]] Vec3 destination() const noexcept { return destination_; }
  // The planned end point (the destination, or its nearest walkable point).
  [[nodiscard]] Vec3 steeringTarget() const noexcept { return target_; }
  [[nodiscard]] bool hasPath() const noexcept { return hasPath_; }
  // True from SetDestination until the path is planned on the next physics step.
  [[nodiscard]] bool pathPending() const noexcept { return pathPending_; }
  // Distance left to the planned end point; infinity before the first plan.
  [[nodiscard]] float remainingDistance() const noexcept { return remaining_; }
  [[nodiscard]] bool isOnNavMesh() const noexcept;
  [[nodiscard]] Vec3 velocity() const noexcept { return velocity_; }
  // Drops the path; the agent stands still until the next SetDestination.
  void ResetPath() noexcept;

  void FixedUpdate() override;

 private:
  // Colliders of an object with no rigid body are static to the physics: re-read the
  // ones the agent carries along after each move.
  void SyncColliders();

  std::vector<Ref<Collider>> colliders_;
  bool collidersFound_ = false;
  Vec3 destination_{0.f};
  Vec3 target_{0.f};
  Vec3 velocity_{0.f};
  // The last flat heading and its rotation.
  Vec3 heading_{0.f};
  Quat headingRotation_{1, 0, 0, 0};
  bool headingKnown_ = false;
  // What the last SetRotation of the heading saw and wrote (see FixedUpdate).
  Quat keptParentRotation_{1, 0, 0, 0};
  Quat keptLocalRotation_{1, 0, 0, 0};
  bool keptUnderParent_ = false;
  bool rotationKept_ = false;
  float remaining_ = std::numeric_limits<float>::infinity();
  bool hasPath_ = false;
  bool pathPending_ = false;
};

}  // namespace gw
