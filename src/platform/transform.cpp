#include "platform/transform.hpp"

#include <algorithm>

#include "platform/game_object.hpp"

namespace gw {

Transform* Transform::parent() const noexcept {
  return parent_ ? &parent_->transform() : nullptr;
}

Vec3 Transform::position() const noexcept {
  return parent_ ? parent_->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) noexcept {
  localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const noexcept {
  return parent_ ? parent_->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) noexcept {
  localRotation = parent_ ? glm::inverse(parent_->transform().rotation()) * world : world;
}

Vec3 Transform::lossyScale() const noexcept {
  return parent_ ? parent_->transform().lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const noexcept {
  Vec3 p = localRotation * (local * localScale) + localPosition;
  return parent_ ? parent_->transform().TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const noexcept {
  Vec3 p = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation) * (p - localPosition);
  auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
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
