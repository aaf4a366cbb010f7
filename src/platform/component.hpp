#pragma once

// A component: a piece of data or behaviour attached to one scene object. Plain data
// components derive from Component; components with lifecycle hooks from Behaviour.

#include <memory>
#include <string_view>

#include "platform/fwd.hpp"
#include "platform/object.hpp"

namespace gw {

class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no object until the scene attaches it.
  Component(const Component& other) : Object(other) {}
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const noexcept { return *gameObject_; }
  [[nodiscard]] Transform& transform() const noexcept;
  [[nodiscard]] World& world() const noexcept;
  [[nodiscard]] Scene& scene() const noexcept;
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept;
  // Whether this is a Behaviour (see AsBehaviour in behaviour.hpp).
  [[nodiscard]] bool isBehaviour() const noexcept { return isBehaviour_; }

  // Sibling component lookups, as on the owning object.
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const noexcept;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const noexcept;

 protected:
  // Writes one line to the world's log.
  void Log(std::string_view line) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Behaviour;
  // Called when the owning object's layer changes (components that index it by layer
  // keep their copy current).
  virtual void LayerChanged() noexcept {}
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  GameObject* gameObject_ = nullptr;
  CloneFn cloneFn_ = nullptr;
  bool destroyPending_ = false;
  bool isBehaviour_ = false;
};

}  // namespace gw
