/*
 * Links a collider on a scene object to the physics world and derives its world-space shape from
 * the transform. Enabling registers it; disabling, destroying and destruction unregister it, each
 * guarded by the physics pointer that is set while registered. Bounds, closest point and ray tests
 * build the shape afresh on each call, so they need no registration and do not read the spatial
 * index. Trigger and layer changes are passed on through Refilter.
 */
#include "platform/physics/collider.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

bool Bounds::Contains(Vec3 p) const noexcept {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// The flag is rebuilt with this object as owner, since it holds a pointer back to its collider.
// The physics pointer and slot keep their defaults (null, -1), so the copy starts unregistered.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(*this, other.isTrigger) {}

TriggerFlag& TriggerFlag::operator=(bool value) noexcept {
  if (value == value_) return *this;
  // Stored before Refilter, which is handed just the collider and so must find the new value
  // there.
  value_ = value;
  if (owner_->physics_) owner_->physics_->Refilter(*owner_);
  return *this;
}

void Collider::LayerChanged() noexcept {
  if (physics_) physics_->Refilter(*this);
}

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const noexcept {
  if (physics_) return physics_->AttachedBody(proxy_);
  // Not registered: the body it would attach to.
  for (GameObject* g = &gameObject(); g;) {
    if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

Bounds Collider::bounds() const noexcept {
  Aabb box = worldShape().bounds();
  return {box.center(), box.extents()};
}

Vec3 Collider::ClosestPoint(Vec3 p) const noexcept {
  return geom::ClosestPoint(worldShape(), p);
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                       float maxDistance) const noexcept {
  Vec3 dir;
  // The negated comparison also rejects a NaN distance. On a miss, or a ray starting inside the
  // shape, hit stays untouched.
  if (!geom::QueryDirection(direction, dir) || !(maxDistance >= 0.f)) return false;
  ShapeHit h;
  if (!geom::RayShape(origin, dir, maxDistance, worldShape(), h)) return false;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.transform = &transform();
  return true;
}

void Collider::SyncTransform() {
  if (physics_) physics_->Resync(*this);
}

void Collider::OnEnable() {
  Physics::Of(world()).Register(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->Unregister(*this);
}

namespace {
float MaxAbs(float a, float b) noexcept {
  return std::max(std::fabs(a), std::fabs(b));
}
}  // namespace

WorldShape BoxCollider::worldShape() const noexcept {
  const Transform& t = transform();
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = t.TransformPoint(center);
  s.rotation = t.rotation();
  // The absolute value keeps half extents non-negative under mirrored scale: size 2 at scale -3
  // gives 3.
  s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
  return s;
}

WorldShape SphereCollider::worldShape() const noexcept {
  const Transform& t = transform();
  Vec3 sc = t.lossyScale();
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = t.TransformPoint(center);
  s.radius = std::fabs(radius) * std::max(std::fabs(sc.x), MaxAbs(sc.y, sc.z));
  return s;
}

WorldShape CapsuleCollider::worldShape() const noexcept {
  const Transform& t = transform();
  Vec3 sc = t.lossyScale();
  // An out-of-range direction falls back to Y, which also keeps the indexing below within 0..2.
  int axis = direction < 0 || direction > 2 ? 1 : direction;
  float along = std::fabs(sc[axis]);
  float across = MaxAbs(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = t.TransformPoint(center);
  s.radius = std::fabs(radius) * across;
  // Half the segment between the cap centres. Height 2 and radius 0.5 at scale 1 give 0.5; with
  // the cross axes scaled by 3 the radius is 1.5, so 1 - 1.5 clamps to 0 and both ends meet.
  float half = std::max(0.f, std::fabs(height) * along * 0.5f - s.radius);
  Vec3 e{0, 0, 0};
  e[axis] = 1.f;
  Vec3 dir = t.rotation() * e;
  s.p0 = s.center - dir * half;
  s.p1 = s.center + dir * half;
  return s;
}

}  // namespace gw
