#pragma once

// A scene object: a name, a tag, a layer (0..31), an active flag, a transform in the
// hierarchy and the components attached to it. Created and destroyed through the
// Scene; keep Ref<GameObject> across frames, never a raw pointer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/transform.hpp"

namespace gw {

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string_view name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }
  [[nodiscard]] World& world() const noexcept;
  [[nodiscard]] Transform& transform() noexcept { return transform_; }
  [[nodiscard]] const Transform& transform() const noexcept { return transform_; }

  std::string tag = "Untagged";
  // Marked in the scene as a fixed part of the level (kerbs, buildings); a collision
  // handler reads it beside the other side's tag. Copied by Instantiate.
  bool isStatic = false;
  [[nodiscard]] int layer() const noexcept { return layer_; }
  // Layers outside 0..31 are refused with a log line.
  void SetLayer(int layer);
  [[nodiscard]] bool CompareTag(std::string_view t) const noexcept { return tag == t; }

  [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
  // Active itself and under active parents only. Kept up to date by SetActive and
  // re-parenting rather than walked up the parents on every call.
  [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  // Activating runs Awake/OnEnable parent first; deactivating runs OnDisable children
  // first and stops the sequences of every behaviour that leaves the hierarchy.
  void SetActive(bool value);

  // Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), CloneFnFor<T>());
    return ref;
  }

  // The first component that is a T, or null. The answer is kept per type until the
  // components change, so a lookup made every frame costs no dynamic_cast.
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) noexcept {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&found](GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&out](GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object, then its parents.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() noexcept {
    for (GameObject* g = this; g; g = g->transform_.parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
    return components_;
  }

  // Kept when another scene is loaded.
  bool dontDestroyOnLoad = false;
  // Index of the scene that created it.
  int sceneIndex = 0;
  [[nodiscard]] bool destroyPending() const noexcept { return destroyPending_; }
  // Changes whenever a component is added or removed; no two objects ever share a
  // value other than 0 (no component yet), so a cache keyed by it needs no owner.
  [[nodiscard]] std::uint64_t componentsVersion() const noexcept { return componentsVersion_; }

  // Visits this object and its descendants depth first; stops when fn returns false.
  template <class Fn>
  bool VisitHierarchy(bool includeInactive, Fn&& fn) {
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!fn(*this)) return false;
    for (GameObject* c : transform_.children_)
      if (!c->VisitHierarchy(includeInactive, fn)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class World;

  template <class T>
  static Component::CloneFn CloneFnFor() noexcept {
    if constexpr (std::is_copy_constructible_v<T>) {
      return [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    } else {
      return nullptr;
    }
  }
  void Attach(std::unique_ptr<Component> component, Component::CloneFn clone);
  // Lifecycle propagation, parent first for activation, children first for the rest.
  void PropagateActivate();
  void PropagateDeactivate();
  // Sets the own flag without running hooks (the scene's copies and templates).
  void SetActiveSelf(bool value) noexcept {
    activeSelf_ = value;
    RefreshActiveInHierarchy();
  }
  // Recomputes activeInHierarchy_ from the own flag and the parent's; where it
  // changes, the children's too. Called after every change of activeSelf_ or parent.
  void RefreshActiveInHierarchy() noexcept;

  // Forgets the kept GetComponent answers; called after every change of components_.
  void ComponentsChanged() noexcept {
    lookups_.clear();
    componentsVersion_ = ++componentsChanges_;
  }
  static inline std::uint64_t componentsChanges_ = 0;

  // A kept GetComponent answer: the type asked for and the component found (or null).
  struct Lookup {
    const std::type_info* type;
    void* found;
  };

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  std::uint64_t componentsVersion_ = 0;
  std::size_t sceneSlot_ = 0;  // index in the scene's object list
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool detaching_ = false;  // being freed; set just before leaving its parent
};

template <class T>
T* Component::GetComponent() const noexcept {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const noexcept {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const noexcept {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace gw
