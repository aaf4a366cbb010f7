#include "platform/transform.hpp"

#include <algorithm>
#include <cmath>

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

void Transform::MarkMoved(bool linear) noexcept {
  const bool move = !moved_;
  const bool stale = linear && !linearStale_;
  if (!move && !stale) return;
  if (move) {
    moved_ = true;
    ++changeCount_;
    if (watchers_ > 0) owner_->scene().NoteMoved(*owner_);
  }
  if (stale) linearStale_ = true;
  for (GameObject* c : children_) c->transform().MarkMoved(linear);
}

namespace {
bool Finite(Vec3 v) noexcept {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool NegativeZero(float f) noexcept {
  return f == 0.f && std::signbit(f);
}
// A float's exponent bits all set: infinite or not a number.
constexpr std::uint32_t kExponentBits = 0x7f800000u;
}  // namespace

void Transform::LocalChanged(const void* value) noexcept {
  if (value == &localRotation) inverseLocalStale_ = true;
  if (value != &localPosition) {
    std::uint32_t bits[7];
    std::memcpy(bits, &localRotation.value(), 16);
    std::memcpy(bits + 4, &localScale.value(), 12);
    turnFinite_ = true;
    for (std::uint32_t b : bits) turnFinite_ &= (b & kExponentBits) != kExponentBits;
  }
  static const Vec3 kZero{0, 0, 0};
  static const Vec3 kOne{1, 1, 1};
  static const Quat kNone{1, 0, 0, 0};
  identity_ = std::memcmp(&localPosition.value(), &kZero, sizeof kZero) == 0 &&
              std::memcmp(&localRotation.value(), &kNone, sizeof kNone) == 0 &&
              std::memcmp(&localScale.value(), &kOne, sizeof kOne) == 0;
  MarkMoved(value != &localPosition);
}

bool Transform::CarriesOriginExactly() const noexcept {
  // Its rotation of a zero vector is a vector of zeros when rotation and scale are
  // finite; adding the local position to zeros gives that position bit for bit, as
  // long as no part of it is a negative zero (zero plus negative zero is zero).
  // Tested on the bits, as every resolved transform answers it; the rotation and
  // scale part is kept from their last change.
  std::uint32_t bits[3];
  std::memcpy(bits, &localPosition.value(), sizeof bits);
  bool exact = turnFinite_;
  for (std::uint32_t b : bits) exact &= (b & kExponentBits) != kExponentBits && b != 0x80000000u;
  return exact;
}

const Quat& Transform::InverseLocalRotation() const noexcept {
  if (inverseLocalStale_) {
    inverseLocalRotation_ = glm::inverse(localRotation.value());
    inverseLocalStale_ = false;
  }
  return inverseLocalRotation_;
}

const Quat& Transform::InverseWorldRotation() const noexcept {
  Resolve();
  if (inverseWorldStale_) {
    inverseWorldRotation_ = glm::inverse(worldRotation_);
    inverseWorldStale_ = false;
  }
  return inverseWorldRotation_;
}

void Transform::Resolve() const noexcept {
  if (!moved_) return;
  // The same arithmetic, in the same order, as walking the parents on every call.
  if (parent_) {
    const Transform& p = parent_->transform();
    p.Resolve();
    const Vec3& local = localPosition;
    // A child at its parent's origin (a marker or trigger box on a walker) lands on
    // the parent's own world position, bit for bit, when the parent carries its
    // origin exactly: the walk up the parents would repeat the parent's own.
    if (local.x == 0.f && local.y == 0.f && local.z == 0.f && p.carriesOrigin_)
      worldPosition_ = p.worldPosition_;
    else
      worldPosition_ = p.ChainPoint(local);
    worldRotation_ = p.worldRotation_ * localRotation.value();
    worldScale_ = p.worldScale_ * localScale.value();
  } else {
    worldPosition_ = localPosition;
    worldRotation_ = localRotation;
    worldScale_ = localScale;
  }
  carriesOrigin_ = CarriesOriginExactly();
  inverseWorldStale_ = true;
  moved_ = false;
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
  localRotation = parent_ ? parent_->transform().InverseWorldRotation() * world : world;
}

Vec3 Transform::ChainPoint(Vec3 local) const noexcept {
  Vec3 p;
  if (identity_ && Finite(local)) {
    // Through an identity pose (a walker's area) a finite point comes out as it went
    // in, bit for bit, except that a zero of either sign comes out as plus zero:
    // scaled by one, turned by adding zeros, then plus the zero position.
    auto plusZero = [](float f) { return f == 0.f ? 0.f : f; };
    p = Vec3{plusZero(local.x), plusZero(local.y), plusZero(local.z)};
  } else {
    p = localRotation.value() * (local * localScale.value()) + localPosition.value();
  }
  return parent_ ? parent_->transform().ChainPoint(p) : p;
}

Vec3 Transform::TransformPoint(Vec3 local) const noexcept {
  // The origin is the cached position itself, so a point at the origin lands exactly
  // where position() says.
  return position() + WorldLinear() * local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const noexcept {
  Vec3 p = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  // Through an identity pose (a walker's area, a folder object) a finite point with
  // no negative zero comes out bit for bit as it went in: minus zero, turned by the
  // identity's inverse (which only adds zeros), divided by one.
  if (identity_ && Finite(p) && !NegativeZero(p.x) && !NegativeZero(p.y) && !NegativeZero(p.z))
    return p;
  p = InverseLocalRotation() * (p - localPosition.value());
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
  owner_->RefreshActiveInHierarchy();
  MarkMoved(true);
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
