#pragma once

// Position, rotation and scale of a scene object, local to its parent, with the
// parent/children links of the hierarchy. World values are computed from the chain
// of parents on demand.

#include <string_view>
#include <vector>

#include "platform/fwd.hpp"
#include "platform/math.hpp"

namespace gw {

class Transform {
 public:
  explicit Transform(GameObject& owner) noexcept : owner_(&owner) {}

  [[nodiscard]] GameObject& gameObject() const noexcept { return *owner_; }

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  [[nodiscard]] Vec3 position() const noexcept;
  void SetPosition(Vec3 world) noexcept;
  [[nodiscard]] Quat rotation() const noexcept;
  void SetRotation(Quat world) noexcept;
  // World rotation as Euler angles in degrees, each in [0, 360).
  [[nodiscard]] Vec3 eulerAngles() const noexcept { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) noexcept { SetRotation(Euler(degrees)); }
  [[nodiscard]] Vec3 localEulerAngles() const noexcept { return EulerAngles(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) noexcept { localRotation = Euler(degrees); }
  // Product of the scales down the chain (ignores rotation between them).
  [[nodiscard]] Vec3 lossyScale() const noexcept;

  [[nodiscard]] Vec3 forward() const noexcept { return rotation() * vec3::forward; }
  [[nodiscard]] Vec3 right() const noexcept { return rotation() * vec3::right; }
  [[nodiscard]] Vec3 up() const noexcept { return rotation() * vec3::up; }
  void SetForward(Vec3 dir) noexcept { SetRotation(LookRotation(dir)); }

  // Point from this transform's local space to world space, and back.
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const noexcept;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const noexcept;
  [[nodiscard]] Vec3 TransformDirection(Vec3 local) const noexcept { return rotation() * local; }
  [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const noexcept {
    return glm::inverse(rotation()) * world;
  }

  void Translate(Vec3 worldDelta) noexcept { SetPosition(position() + worldDelta); }
  // Rotates about the local axes by Euler degrees.
  void Rotate(Vec3 degrees) noexcept { localRotation = localRotation * Euler(degrees); }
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

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

}  // namespace gw
