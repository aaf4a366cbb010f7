#pragma once

// Position, rotation and scale of a scene object, local to its parent, with the
// parent/children links of the hierarchy. The world position, rotation and scale are
// kept per transform and recomputed only after the transform or one of its parents
// changed; a change counter tells other systems whether a transform moved at all.

#include <cstdint>
#include <cstring>
#include <glm/mat3x3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fwd.hpp"
#include "platform/math.hpp"

namespace gw {

class Transform;

// A local value of a transform (position, rotation or scale). It reads as the value
// itself; every write that changes it tells its transform, so that the cached world
// values below it are recomputed and its change counter moves. There is no mutable
// access to the parts (`t.localPosition->x` reads; to write, assign a whole value).
template <class T>
class LocalValue {
 public:
  LocalValue(Transform& owner, T value) noexcept : owner_(&owner), value_(value) {}
  LocalValue(const LocalValue&) = delete;
  LocalValue& operator=(const LocalValue& other) noexcept {
    Set(other.value_);
    return *this;
  }
  LocalValue& operator=(const T& value) noexcept {
    Set(value);
    return *this;
  }
  LocalValue& operator+=(const T& d) noexcept {
    Set(value_ + d);
    return *this;
  }
  LocalValue& operator-=(const T& d) noexcept {
    Set(value_ - d);
    return *this;
  }
  LocalValue& operator*=(const T& f) noexcept {
    Set(value_ * f);
    return *this;
  }

  operator const T&() const noexcept { return value_; }  // NOLINT: reads as the value
  [[nodiscard]] const T& value() const noexcept { return value_; }
  const T* operator->() const noexcept { return &value_; }
  T operator-() const noexcept { return -value_; }

  // The vector and rotation operators are templates that do not see through the
  // conversion above; these forward the usual arithmetic to the value. (Their result
  // types name T, not this class, which is still incomplete where they are declared.)
  template <class U>
  friend auto operator*(const LocalValue& a, const U& b) noexcept
      -> decltype(std::declval<const T&>() * b) {
    return a.value() * b;
  }
  template <class U>
  friend auto operator*(const U& a, const LocalValue& b) noexcept
      -> decltype(a * std::declval<const T&>()) {
    return a * b.value();
  }
  template <class U>
  friend auto operator+(const LocalValue& a, const U& b) noexcept
      -> decltype(std::declval<const T&>() + b) {
    return a.value() + b;
  }
  template <class U>
  friend auto operator+(const U& a, const LocalValue& b) noexcept
      -> decltype(a + std::declval<const T&>()) {
    return a + b.value();
  }
  template <class U>
  friend auto operator-(const LocalValue& a, const U& b) noexcept
      -> decltype(std::declval<const T&>() - b) {
    return a.value() - b;
  }
  template <class U>
  friend auto operator-(const U& a, const LocalValue& b) noexcept
      -> decltype(a - std::declval<const T&>()) {
    return a - b.value();
  }
  friend bool operator==(const LocalValue& a, const T& b) noexcept { return a.value_ == b; }

 private:
  void Set(const T& value) noexcept;
  Transform* owner_;
  T value_;
};

class Transform {
  // What a moving object reads and writes on every step comes first, with the local
  // and world values right after it, so that one object's step touches few cache
  // lines (a city of walkers is larger than the cache).
  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::uint64_t changeCount_ = 0;
  mutable bool moved_ = true;              // the world values below are out of date
  mutable bool linearStale_ = true;        // worldLinear_ is out of date (its whole subtree too)
  mutable bool carriesOrigin_ = false;     // CarriesOriginExactly() when last resolved
  mutable bool inverseLocalStale_ = true;  // inverseLocalRotation_ is out of date
  mutable bool inverseWorldStale_ = true;  // inverseWorldRotation_ is out of date
  bool identity_ = true;                   // the local values are exactly zero, no rotation and one
  bool turnFinite_ = true;                 // the local rotation and scale are finite

 public:
  explicit Transform(GameObject& owner) noexcept : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const noexcept { return *owner_; }

  LocalValue<Vec3> localPosition{*this, Vec3{0, 0, 0}};
  LocalValue<Quat> localRotation{*this, Quat{1, 0, 0, 0}};
  LocalValue<Vec3> localScale{*this, Vec3{1, 1, 1}};

  // Moves on whenever the world position, rotation or scale of this transform may
  // have changed since it was last read: a changed local value of this transform or
  // of any parent, or a new parent. Two equal readings mean the transform did not
  // move in between (writing a value equal to the old one is no change). Reading it
  // costs at most one update of the cached world values.
  [[nodiscard]] std::uint64_t changeCount() const noexcept {
    Resolve();
    return changeCount_;
  }

  [[nodiscard]] Vec3 position() const noexcept {
    Resolve();
    return worldPosition_;
  }
  void SetPosition(Vec3 world) noexcept;
  [[nodiscard]] Quat rotation() const noexcept {
    Resolve();
    return worldRotation_;
  }
  void SetRotation(Quat world) noexcept;
  // World rotation as Euler angles in degrees, each in [0, 360).
  [[nodiscard]] Vec3 eulerAngles() const noexcept { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) noexcept { SetRotation(Euler(degrees)); }
  [[nodiscard]] Vec3 localEulerAngles() const noexcept {
    return EulerAngles(localRotation.value());
  }
  void SetLocalEulerAngles(Vec3 degrees) noexcept { localRotation = Euler(degrees); }
  // Product of the scales down the chain (ignores rotation between them).
  [[nodiscard]] Vec3 lossyScale() const noexcept {
    Resolve();
    return worldScale_;
  }

  [[nodiscard]] Vec3 forward() const noexcept { return rotation() * vec3::forward; }
  [[nodiscard]] Vec3 right() const noexcept { return rotation() * vec3::right; }
  [[nodiscard]] Vec3 up() const noexcept { return rotation() * vec3::up; }
  void SetForward(Vec3 dir) noexcept { SetRotation(LookRotation(dir)); }

  // Point from this transform's local space to world space, and back.
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const noexcept;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const noexcept;
  [[nodiscard]] Vec3 TransformDirection(Vec3 local) const noexcept { return rotation() * local; }
  [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const noexcept {
    return InverseWorldRotation() * world;
  }

  void Translate(Vec3 worldDelta) noexcept { SetPosition(position() + worldDelta); }
  // Rotates about the local axes by Euler degrees.
  void Rotate(Vec3 degrees) noexcept { localRotation = localRotation.value() * Euler(degrees); }
  // Turns the forward axis towards a world point.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = vec3::up) noexcept;

  [[nodiscard]] Transform* parent() const noexcept;
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform& GetChild(int index) const noexcept;
  [[nodiscard]] const std::vector<GameObject*>& children() const noexcept { return children_; }
  // A direct or deeper child by object name, or null.
  [[nodiscard]] Transform* Find(std::string_view name) const noexcept;
  [[nodiscard]] Transform& root() noexcept;
  [[nodiscard]] bool IsChildOf(const Transform& other) const noexcept;

  // A watched transform is listed in its scene's moved list (Scene::TakeMoved) each
  // time it moves after its world values were last read: how a system that indexes
  // things which rarely move (the physics world's static colliders) learns of a move
  // without visiting every transform. Watch and Unwatch pair up; several watchers
  // may watch one transform.
  void Watch() noexcept;
  void Unwatch() noexcept;

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend class LocalValue;

  // Marks this transform and everything below it as moved, and with linear their
  // world matrices as stale too (a rotation, scale or parent changed; a new position
  // leaves every matrix below as it was). A transform already marked has its whole
  // subtree marked (a cached transform always has cached parents), so the walk stops
  // there.
  void MarkMoved(bool linear) noexcept;
  // Called by a local value that changed.
  void LocalChanged(const void* value) noexcept;
  // Whether a point at this transform's local origin comes out of ChainPoint as this
  // transform's world position, bit for bit (kept in carriesOrigin_ by Resolve).
  [[nodiscard]] bool CarriesOriginExactly() const noexcept;
  // glm::inverse of the local and of the world rotation, made once per change.
  [[nodiscard]] const Quat& InverseLocalRotation() const noexcept;
  [[nodiscard]] const Quat& InverseWorldRotation() const noexcept;
  // Brings the cached world values up to date, parents first.
  void Resolve() const noexcept;
  // The world rotation and scale as one matrix (made when first asked for after a move).
  const glm::mat3& WorldLinear() const noexcept;
  // A local point through each parent in turn (how the world position is made).
  [[nodiscard]] Vec3 ChainPoint(Vec3 local) const noexcept;

  // Right after the local values (see the first members).
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  std::vector<GameObject*> children_;
  mutable glm::mat3 worldLinear_{1.f};
  mutable Quat inverseLocalRotation_{1, 0, 0, 0};
  mutable Quat inverseWorldRotation_{1, 0, 0, 0};
  int watchers_ = 0;
};

template <class T>
void LocalValue<T>::Set(const T& value) noexcept {
  // Compared bit for bit: writing back the same value is no move, while a changed
  // sign of zero or a NaN is stored as written.
  if (std::memcmp(&value_, &value, sizeof(T)) == 0) return;
  value_ = value;
  owner_->LocalChanged(this);
}

}  // namespace gw
