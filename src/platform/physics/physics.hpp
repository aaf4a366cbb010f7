#pragma once

// The physics world of one game World: colliders, rigid bodies, the fixed step that
// moves bodies and resolves their contacts, trigger and collision events, and ray,
// sphere-cast and overlap queries against layer masks.
//
// Access: Physics::Of(world) gets (or creates) the world's physics, kept in
// world.services() and stepped by world.AddFixedStepper after FixedUpdate. From a
// behaviour: Physics::Of(world()).Raycast(...).
//
// One physics step (Simulate, every 0.02 s of game time):
//  1. read again the colliders registered since the last step or query, and the poses
//     of every collider attached to a body (the game may have moved them); a sleeping
//     body moved or given a velocity by the game wakes;
//  2. integrate awake dynamic bodies (gravity, forces, drag, constraints), apply
//     MovePosition / MoveRotation targets; a kinematic body's velocity for contacts is
//     how far it moved since the last step;
//  3. push dynamic bodies out of the solid colliders they overlap, along the axis of
//     least penetration (shared by mass between two dynamic bodies), remove the
//     velocity into the contact and slow sliding by friction (solverIterations passes
//     in body order, so stacks and corners settle deterministically; a body never
//     pushes bodies nested in it);
//  4. put bodies that stayed still for sleepDelay to sleep; read again the colliders
//     of bodies under a parent (a body above may have carried them);
//  5. find trigger overlaps and solid contacts, then send, on both sides,
//     OnCollisionEnter for every new contact, then OnTriggerEnter / OnTriggerStay /
//     OnTriggerExit, each group in a fixed pair order. A pair of colliders neither of
//     which changed (shape, layer, trigger flag, body) since the last step keeps its
//     result without a new narrow-phase test: a sleeping body on the ground, a
//     trigger that stays where it is.
// The step's cost follows the bodies and their colliders; static colliders are not
// visited (they are only looked up from moving ones), and layers that ignore each
// other are skipped inside the trees, branch by branch.
//
// Events:
//  - Trigger events go to every Behaviour that overrides the hook (also disabled ones,
//    so a handler can enable itself) of the trigger's object and of the other
//    collider's object, and to the objects of their attached rigid bodies when those
//    differ. `other` is the collider on the opposite side. A behaviour that does not
//    override a hook is left out of it after the first event (as the update hooks
//    are), found by a flag, not a cast.
//  - A pair needs a rigid body (dynamic or kinematic) on at least one side; two
//    colliders without bodies never report (they cannot move into each other).
//    Colliders of the same body never pair, nor do pairs left out by
//    IgnoreLayerCollision or IgnoreCollision.
//  - Enter is sent in the first step a pair overlaps, Stay in every later step while
//    it overlaps (also while its bodies sleep), Exit in the first step it no longer
//    overlaps.
//  - A collider that is disabled, deactivated or destroyed while overlapping sends no
//    Exit (its pairs are dropped silently); enabled again while overlapping it sends a
//    new Enter. No event is ever sent to an object being destroyed or inactive.
//    Switching isTrigger ends the old pair silently and starts the new kind.
//  - OnCollisionEnter is sent when a dynamic body's solid collider first touches
//    another solid collider (static, kinematic or dynamic).
//
// Queries:
//  - Only registered colliders (active and enabled) are seen; layerMask selects the
//    layers of the colliders' objects; triggers are hit according to
//    QueryTriggerInteraction (UseGlobal = queriesHitTriggers, default true).
//  - A ray, sphere or box cast that starts inside (or overlapping) a collider does not
//    hit that collider.
//  - RaycastAll and SphereCastAll return hits sorted by distance, nearest first
//    (ties by collider creation order).
//  - Hits hold raw pointers valid for the current frame; keep Refs for longer.
//  - Cost: colliders sit in two bounding-volume trees, one for static colliders and
//    one with loose boxes (0.1 larger on every side) for those attached to bodies and
//    those the game moves with SyncTransform(), so
//    a query visits only the branches its ray or volume crosses and whose layers and
//    kinds (solid, trigger) it asks for. The static tree is rebuilt top-down once a
//    quarter of it has changed one box at a time (after a level loads, the first query
//    or step pays for it once).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gw {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  [[nodiscard]] Vec3 GetPoint(float distance) const noexcept {
    return origin + Normalized(direction) * distance;
  }
};

enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers decides
  Ignore,     // triggers are never hit
  Collide,    // triggers are hit
};

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null
  Transform* transform = nullptr;  // the collider's transform (not the body's)
};

struct ContactPoint {
  Vec3 point{0, 0, 0};
  // Points from the other collider towards this one.
  Vec3 normal{0, 1, 0};
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its attached body, or null
  Transform* transform = nullptr;  // the other collider's transform
  GameObject* gameObject = nullptr;
  // Velocity of the other side relative to this one at the moment of impact (before
  // the contact removed it): other velocity − this velocity.
  Vec3 relativeVelocity{0, 0, 0};
  ContactPoint contact;
  int contactCount = 1;
  [[nodiscard]] ContactPoint GetContact(int index) const noexcept {
    (void)index;
    return contact;
  }
};

class Physics {
 public:
  // Every layer except 2 ("Ignore Raycast").
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;

  explicit Physics(World& world);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The world's physics, created (and registered as a fixed stepper) on first use.
  static Physics& Of(World& world);
  // The world's physics if it exists, else null.
  [[nodiscard]] static Physics* Find(World& world) noexcept;

  Vec3 gravity{0, -9.81f, 0};
  // Whether queries hit triggers when they pass QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers = true;
  // When set, every query first runs SyncTransforms() (simple, but costs a pass over
  // all colliders per query; meant for set-up code and tools).
  bool autoSyncTransforms = false;
  // Seconds a body must stay below its sleep threshold before it sleeps.
  float sleepDelay = 0.5f;
  // Gap under which two solid colliders count as touching.
  float contactOffset = 0.01f;
  // Sliding friction of every solid contact: each step a sliding body loses at most
  // friction × the speed its contact stopped along the normal (about friction × g × dt
  // for a body resting under gravity). 0 lets bodies slide freely.
  float friction = 0.5f;
  // Push-out passes per step.
  int solverIterations = 4;

  // Layers whose colliders do not touch or trigger each other.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const noexcept;

  // Two colliders that do not touch or trigger each other (contacts and trigger events;
  // queries still see both). Forgotten when either leaves the physics world (disabled,
  // deactivated or destroyed), as a fresh collider starts touching everything.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  [[nodiscard]] bool GetIgnoreCollision(const Collider& a, const Collider& b) const noexcept;

  // --- Queries. direction need not be unit length; a zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = geom::kInfinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = geom::kInfinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = geom::kInfinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray crosses, nearest first.
  [[nodiscard]] std::vector<RaycastHit> RaycastAll(
      Vec3 origin, Vec3 direction, float maxDistance = geom::kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a caller's buffer (cleared first), to avoid allocating each call.
  void RaycastAll(std::vector<RaycastHit>& out, Vec3 origin, Vec3 direction,
                  float maxDistance = geom::kInfinity, int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps a sphere of radius from origin along direction; the first collider it touches.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                  float maxDistance = geom::kInfinity, int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                  float maxDistance = geom::kInfinity, int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] std::vector<RaycastHit> SphereCastAll(
      Vec3 origin, float radius, Vec3 direction, float maxDistance = geom::kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps an oriented box (half extents, orientation) from center along direction;
  // the first collider it touches. distance is how far the box travelled.
  bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
               Quat orientation = Quat{1, 0, 0, 0}, float maxDistance = geom::kInfinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere / oriented box, in collider creation order.
  [[nodiscard]] std::vector<Collider*> OverlapSphere(
      Vec3 position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] std::vector<Collider*> OverlapBox(
      Vec3 center, Vec3 halfExtents, Quat orientation = Quat{1, 0, 0, 0}, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether any collider touches the sphere / box.
  [[nodiscard]] bool CheckSphere(
      Vec3 position, float radius, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] bool CheckBox(
      Vec3 center, Vec3 halfExtents, Quat orientation = Quat{1, 0, 0, 0},
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Re-reads the pose of every registered collider from its transform (and its
  // attached body). Costs a pass over all colliders; only moved ones are re-indexed.
  void SyncTransforms();

  // One physics step of dt seconds (called by the world's fixed step).
  void Simulate(float dt);

  // Registered colliders and bodies, for tools and tests.
  [[nodiscard]] std::size_t colliderCount() const noexcept;
  [[nodiscard]] std::size_t bodyCount() const noexcept;
  // Narrow-phase tests the pair searches have made so far (pairs of colliders that
  // did not change keep their result without one), for tools and tests.
  [[nodiscard]] std::uint64_t narrowPhaseTests() const noexcept;

  struct Impl;

 private:
  friend class Collider;
  friend class TriggerFlag;
  friend class Rigidbody;
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Resync(Collider& c);
  // The collider's layer or trigger flag changed.
  void Refilter(Collider& c);
  void Register(Rigidbody& b);
  // fromDestructor: the body's object may be half torn down; do not walk it.
  void Unregister(Rigidbody& b, bool fromDestructor);
  void SyncBody(Rigidbody& b);
  [[nodiscard]] Rigidbody* AttachedBody(int proxy) const noexcept;
  // Brings the index up to date before a query.
  void Prepare();
  // Reads again the colliders without a body whose transform the game moved.
  void ReadMovedStatics();
  // The proxies a sphere or an oriented box overlaps (only the first with firstOnly),
  // shared by the Overlap and Check queries.
  const std::vector<int>& SphereOverlapIds(Vec3 position, float radius, int layerMask,
                                           QueryTriggerInteraction triggers, bool firstOnly);
  const std::vector<int>& BoxOverlapIds(Vec3 center, Vec3 halfExtents, Quat orientation,
                                        int layerMask, QueryTriggerInteraction triggers,
                                        bool firstOnly);
  [[nodiscard]] std::vector<Collider*> CollidersOf(const std::vector<int>& ids) const;

  World* world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
