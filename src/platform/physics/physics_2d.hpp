#pragma once

// 2D trigger areas: flat shapes in the world's x/y plane (interface elements such as
// the icons and sensors of a lock), each placed at its object's world position and
// scaled by its lossy x/y scale. Only overlaps are found, nothing is pushed.
//
// Access: Physics2D::Of(world), created on first use and stepped with the fixed step
// (after FixedUpdate, as the 3D physics). A collider registers when it becomes active
// and enabled and leaves when disabled, deactivated or destroyed.
//
// Events, once per step:
//  - a pair in which at least one side is a trigger gets OnTriggerEnter2D on both
//    sides in the first step its shapes overlap (edges touching count), and
//    OnTriggerExit2D in the first step they no longer do;
//  - a collider that becomes active (or enabled) while overlapping gets its Enter at
//    the next step, as a fresh overlap; one that leaves while overlapping sends no
//    Exit (its pairs are dropped silently);
//  - events go to every behaviour of both objects, the trigger's side first, pairs in
//    the order of the colliders' creation; no event reaches an object that has become
//    inactive during the step's delivery.
// Boxes keep their axes along x and y (rotation is ignored): the lock's shapes are
// circles, which need none. Cost: a sort and sweep along x over the registered
// colliders per step, so it follows the colliders plus the overlapping pairs.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class World;

class Collider2D : public Behaviour {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other)
      : Behaviour(other), isTrigger(other.isTrigger), offset(other.offset) {}
  ~Collider2D() override;

  bool isTrigger = false;
  // Shift of the shape from the object's position, in local units.
  Vec2 offset{0, 0};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The centre of the shape in world x/y.
  [[nodiscard]] Vec2 worldCenter() const noexcept;
  // Half width and half height of the shape's axis-aligned bounds.
  [[nodiscard]] virtual Vec2 halfExtents() const noexcept = 0;
  // Radius when the shape is a circle, else a negative value.
  [[nodiscard]] virtual float worldRadius() const noexcept { return -1.f; }

 private:
  friend class Physics2D;
  void Leave();
  bool registered_ = false;
  std::uint64_t order_ = 0;  // creation order of the registration, for a fixed pair order
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  [[nodiscard]] Vec2 halfExtents() const noexcept override;
  [[nodiscard]] float worldRadius() const noexcept override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  [[nodiscard]] Vec2 halfExtents() const noexcept override;
};

class Physics2D {
 public:
  explicit Physics2D(World& world) : world_(&world) {}
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The world's 2D physics, created (and registered as a fixed stepper) on first use.
  static Physics2D& Of(World& world);
  [[nodiscard]] static Physics2D* Find(World& world) noexcept;

  // One step: finds the overlaps and sends the events.
  void Simulate();
  // Whether two shapes overlap now (edges touching count).
  [[nodiscard]] static bool Overlap(const Collider2D& a, const Collider2D& b) noexcept;

 private:
  friend class Collider2D;
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);

  struct Entry {
    Collider2D* collider;
    float minX, maxX;
  };
  World* world_;
  std::uint64_t nextOrder_ = 1;
  std::vector<Collider2D*> colliders_;
  // Overlapping pairs, by creation order (lower first), sorted; one buffer per step.
  std::vector<std::pair<Collider2D*, Collider2D*>> pairs_, nextPairs_;
  std::vector<Entry> sweep_;
};

}  // namespace gw
