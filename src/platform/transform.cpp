#include "platform/transform.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace gw {

void Transform::Watch() noexcept {
  // Read first, so that the next change is a move after a reading (and is listed).
  Resolve();
  ++watchers_;
}

void Transform::Unwatch() noexcept {
  if (watchers_ > 0) --watchers_;
}

Transform* Transform::parent() const noexcept {
  return parent_ ? &parent_->transform() : nullptr;
}

void Transform::MarkMoved() noexcept {
  if (moved_) return;
  moved_ = true;
  ++changeCount_;
  if (watchers_ > 0) owner_->scene().NoteMoved(*owner_);
  for (GameObject* c : children_) c->transform().MarkMoved();
}

void Transform::Resolve() const noexcept {
  if (!moved_) return;
  // The same arithmetic, in the same order, as walking the parents on every call.
  if (parent_) {
    const Transform& p = parent_->transform();
    p.Resolve();
    worldPosition_ = p.ChainPoint(localPosition);
    worldRotation_ = p.worldRotation_ * localRotation.value();
    worldScale_ = p.worldScale_ * localScale.value();
  } else {
    worldPosition_ = localPosition;
    worldRotation_ = localRotation;
    worldScale_ = localScale;
  }
  moved_ = false;
  linearStale_ = true;
}

const glm::mat3& Transform::WorldLinear() const noexcept {
  Resolve();
  if (linearStale_) {
    glm::mat3 m = glm::mat3_cast(localRotation.value());
    const Vec3& s = localScale;
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    worldLinear_ = parent_ ? parent_->transform().WorldLinear() * m : m;
    linearStale_ = false;
  }
  return worldLinear_;
}

void Transform::SetPosition(Vec3 world) noexcept {
  localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) noexcept {
  localRotation = parent_ ? glm::inverse(parent_->transform().rotation()) * world : world;
}

Vec3 Transform::ChainPoint(Vec3 local) const noexcept {
  Vec3 p = localRotation.value() * (local * localScale.value()) + localPosition.value();
  return parent_ ? parent_->transform().ChainPoint(p) : p;
}

Vec3 Transform::TransformPoint(Vec3 local) const noexcept {
  // The origin is the cached position itself, so a point at the origin lands exactly
  // where position() says.
  return position() + WorldLinear() * local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const noexcept {
  Vec3 p = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation.value()) * (p - localPosition.value());
  auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  const Vec3& s = localScale;
  return {safeDiv(p.x, s.x), safeDiv(p.y, s.y), safeDiv(p.z, s.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) noexcept {
  Vec3 dir = worldPoint - position();
  if (SqrMagnitude(dir) > 1e-12f) SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent ? &parent->gameObject() : nullptr;
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->transform().parent_)
    if (p == owner_) return;  // would make a cycle
  bool wasActive = owner_->activeInHierarchy();
  Vec3 pos = position();
  Quat rot = rotation();
  if (parent_) std::erase(parent_->transform().children_, owner_);
  parent_ = newParent;
  if (parent_) parent_->transform().children_.push_back(owner_);
  MarkMoved();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
  }
  bool nowActive = owner_->activeInHierarchy();
  if (wasActive && !nowActive) owner_->PropagateDeactivate();
  if (!wasActive && nowActive) owner_->PropagateActivate();
}

Transform& Transform::GetChild(int index) const noexcept {
  return children_[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const noexcept {
  for (GameObject* c : children_)
    if (c->name == name) return &c->transform();
  for (GameObject* c : children_)
    if (Transform* t = c->transform().Find(name)) return t;
  return nullptr;
}

Transform& Transform::root() noexcept {
  Transform* t = this;
  while (t->parent_) t = &t->parent_->transform();
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const noexcept {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

}  // namespace gw
