#pragma once

// Colliders: the shapes the physics world sees on a scene object. A collider takes its
// world pose from its object's transform (position, rotation and lossy scale) and
// registers with the world's Physics when it becomes active and enabled; it leaves
// when disabled, deactivated or destroyed.
//
// Keeping the physics world in step with the scene:
//  - a collider whose object or a parent carries a Rigidbody ("attached" to that
//    body) is re-read from its transform at every physics step and by
//    Physics::SyncTransforms();
//  - any other collider is static: read when it registers, before the next query or
//    step after the game moved its transform (or a parent's: the physics world
//    watches the transform, so no pass over all statics is needed), when the game
//    calls its SyncTransform() after changing its centre or size, and by
//    Physics::SyncTransforms() (or before every query while
//    Physics::autoSyncTransforms is set). One found moved is indexed as a moving one
//    from then on (a loose box), so moving it each frame (a car driven by a
//    navigation agent) stays cheap;
//  - a collider created or enabled this frame is seen by queries at once, and is read
//    once more at the next query or step, so that fields set right after
//    AddComponent (size, centre, radius) or a pose given right after activation count.
//
// Trigger and contact events: see physics.hpp. A collider is a Behaviour only to get
// the enable/disable/destroy hooks; use enabled() / SetEnabled() as on any behaviour.

#include "platform/behaviour.hpp"
#include "platform/physics/collider_shape.hpp"

namespace gw {

class Physics;
class Rigidbody;

// World-space axis-aligned bounds of a collider.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size
  [[nodiscard]] Vec3 size() const noexcept { return extents * 2.f; }
  [[nodiscard]] Vec3 min() const noexcept { return center - extents; }
  [[nodiscard]] Vec3 max() const noexcept { return center + extents; }
  [[nodiscard]] bool Contains(Vec3 p) const noexcept;
};

struct RaycastHit;
class Collider;

// A collider's own shape values in its object's space (what the shape kind uses of
// them; the rest stay zero), so that a change of them can be told apart from none.
struct LocalShape {
  Vec3 center{0, 0, 0};
  Vec3 size{0, 0, 0};
  float radius = 0, height = 0;
  int direction = 0;
  bool operator==(const LocalShape& o) const noexcept {
    return center == o.center && size == o.size && radius == o.radius && height == o.height &&
           direction == o.direction;
  }
};

// A collider's isTrigger flag: reads and assigns as a bool. An assignment that changes
// it tells the physics world at once, which keeps the flag beside the collider's shape
// in its spatial index (queries and pairs filter on it there).
class TriggerFlag {
 public:
  explicit TriggerFlag(Collider& owner, bool value = false) noexcept
      : owner_(&owner), value_(value) {}
  TriggerFlag(const TriggerFlag&) = delete;
  TriggerFlag& operator=(const TriggerFlag& other) noexcept {
    return *this = static_cast<bool>(other);
  }
  TriggerFlag& operator=(bool value) noexcept;
  operator bool() const noexcept { return value_; }

 private:
  Collider* owner_;
  bool value_;
};

class Collider : public Behaviour {
 public:
  Collider() noexcept : isTrigger(*this) {}
  // A copy has the same shape and flags and is registered on its own.
  Collider(const Collider& other);
  ~Collider() override;

  // A trigger volume: reports enter/stay/exit and never pushes anything.
  TriggerFlag isTrigger;

  // The rigid body on this object or its nearest parent, or null ("the root rigid
  // body of the collider"). Valid for the current frame; keep a Ref for longer.
  [[nodiscard]] Rigidbody* attachedRigidbody() const noexcept;
  // World bounds of the shape as placed now.
  [[nodiscard]] Bounds bounds() const noexcept;
  // The shape as placed now, from the transform.
  [[nodiscard]] virtual WorldShape worldShape() const noexcept = 0;
  [[nodiscard]] virtual LocalShape localShape() const noexcept = 0;
  // The point of the collider nearest to p (p itself when inside).
  [[nodiscard]] Vec3 ClosestPoint(Vec3 p) const noexcept;
  // A ray against this collider only (ignores layers, triggers and the enabled flag).
  [[nodiscard]] bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                             float maxDistance = geom::kInfinity) const noexcept;
  // Re-reads the pose, shape and attached body now (after moving a static collider,
  // re-parenting it or changing its centre or size).
  void SyncTransform();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend class TriggerFlag;
  void LayerChanged() noexcept override;
  Physics* physics_ = nullptr;  // set while registered
  int proxy_ = -1;              // slot in the physics world while registered
};

// A box: centre and size in the object's local space.
class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  [[nodiscard]] WorldShape worldShape() const noexcept override;
  [[nodiscard]] LocalShape localShape() const noexcept override { return {center, size, 0, 0, 0}; }
};

// A sphere: centre in local space; the radius grows with the largest scale axis.
class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  [[nodiscard]] WorldShape worldShape() const noexcept override;
  [[nodiscard]] LocalShape localShape() const noexcept override {
    return {center, Vec3{0, 0, 0}, radius, 0, 0};
  }
};

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height is the whole
// length including both caps (a height below twice the radius gives a sphere).
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  [[nodiscard]] WorldShape worldShape() const noexcept override;
  [[nodiscard]] LocalShape localShape() const noexcept override {
    return {center, Vec3{0, 0, 0}, radius, height, direction};
  }
};

}  // namespace gw
