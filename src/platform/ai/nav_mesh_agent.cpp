#include "platform/ai/nav_mesh_agent.hpp"

#include <cstring>

#include "platform/ai/nav_mesh.hpp"
#include "platform/world.hpp"

namespace gw {

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (hasPath_ && !pathPending_ && target == destination_) return true;
  destination_ = target;
  pathPending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() noexcept {
  hasPath_ = false;
  pathPending_ = false;
  velocity_ = vec3::zero;
  remaining_ = std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::isOnNavMesh() const noexcept {
  const NavMesh* mesh = world().services().Get<NavMesh>();
  return !mesh || mesh->Contains(transform().position());
}

void NavMeshAgent::FixedUpdate() {
  Transform& t = transform();
  Vec3 pos = t.position();
  if (pathPending_) {
    const NavMesh* mesh = world().services().Get<NavMesh>();
    target_ = mesh ? mesh->ClosestPoint(destination_) : destination_;
    pathPending_ = false;
    hasPath_ = true;
    remaining_ = Distance(pos, target_);
    velocity_ = vec3::zero;
    return;
  }
  if (!hasPath_) return;
  Vec3 d = target_ - pos;
  float dist = Magnitude(d);
  velocity_ = vec3::zero;
  if (!isStopped && speed > 0.f && dist > stoppingDistance) {
    float step = std::min(speed * world().time().fixedDeltaTime, dist - stoppingDistance);
    Vec3 dir = d / dist;
    pos += dir * step;
    const std::uint64_t before = t.changeCount();
    t.SetPosition(pos);
    velocity_ = dir * speed;
    Vec3 flat{dir.x, 0.f, dir.z};
    if (SqrMagnitude(flat) > 1e-6f) {
      // Walking straight on gives the same heading step after step: turn it into a
      // rotation only when it changes.
      if (!headingKnown_ || std::memcmp(&flat, &heading_, sizeof flat) != 0) {
        heading_ = flat;
        headingRotation_ = LookRotation(flat);
        headingKnown_ = true;
        rotationKept_ = false;
      }
      // SetRotation's local value depends only on the heading's rotation and the
      // parent's world rotation: with both as they were when it was last written,
      // and the local rotation still holding what it wrote, writing again changes
      // nothing.
      const Transform* parent = t.parent();
      const Quat parentRotation = parent ? parent->rotation() : kIdentity;
      if (!rotationKept_ || (parent != nullptr) != keptUnderParent_ ||
          std::memcmp(&parentRotation, &keptParentRotation_, sizeof(Quat)) != 0 ||
          std::memcmp(&t.localRotation.value(), &keptLocalRotation_, sizeof(Quat)) != 0) {
        t.SetRotation(headingRotation_);
        rotationKept_ = true;
        keptUnderParent_ = parent != nullptr;
        keptParentRotation_ = parentRotation;
        keptLocalRotation_ = t.localRotation.value();
      }
    }
    // A step too small to change the stored pose moved nothing the physics sees.
    if (t.changeCount() != before) SyncColliders();
    dist -= step;
  }
  remaining_ = dist;
}

}  // namespace gw

namespace gw {

void NavMeshAgent::SyncColliders() {
  if (!collidersFound_) {
    collidersFound_ = true;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
      colliders_.emplace_back(c);
  }
  // The body test first: it answers from the physics' own list, while the active
  // test reads the collider's object (the two tests answer independently).
  for (const Ref<Collider>& ref : colliders_)
    if (Collider* c = ref.get(); c && !c->attachedRigidbody() && c->isActiveAndEnabled())
      c->SyncTransform();
}

}  // namespace gw
