/*
 * Keeps a scene object's active state and drives its behaviours' lifecycle hooks from it.
 * SetActive first updates the cached flags down the hierarchy, then walks it to deliver the hooks,
 * parents first when activating and children first when deactivating. Hooks can change the very
 * objects being walked, so the activation walk tests after each one whether this object still
 * exists and is active.
 */
#include "platform/game_object.hpp"

#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

GameObject::GameObject(Scene& scene, std::string_view n) : scene_(&scene), transform_(*this) {
  name = std::string(n);
}

GameObject::~GameObject() = default;

World& GameObject::world() const noexcept {
  return scene_->world();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    world().log().Write(
        "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  if (layer_ == layer) return;
  // Set before the notices, so that components read the new layer.
  layer_ = layer;
  for (const auto& c : components_) c->LayerChanged();
}

void GameObject::RefreshActiveInHierarchy() noexcept {
  const GameObject* p = transform_.parent_;
  const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
  // Unchanged here means unchanged below: every child's flag already follows this one.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* c : transform_.children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  if (value) {
    SetActiveSelf(true);
    // Under an inactive parent only the own flag changes; the hooks wait until the parent is
    // activated and its walk comes down here.
    if (activeInHierarchy()) PropagateActivate();
  } else {
    bool was = activeInHierarchy();
    SetActiveSelf(false);
    if (!was) return;
    PropagateDeactivate();
    // An OnDisable that re-activated the object left the behaviours after it disabled.
    if (activeInHierarchy()) PropagateActivate();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::CloneFn clone) {
  component->gameObject_ = this;
  component->cloneFn_ = clone;
  Component* c = component.get();
  components_.push_back(std::move(component));
  ComponentsChanged();
  // On an inactive object Awake is left to PropagateActivate.
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (activeInHierarchy() && !destroyPending_) {
      b->awoken_ = true;
      b->Awake();
      // Tested again because Awake may have deactivated the object, or enabled or disabled the
      // component itself.
      if (b->enabled_ && !b->enabledState_ && activeInHierarchy() && !b->destroyPending_)
        scene_->EnableBehaviour(*b);
    }
  }
}

void GameObject::PropagateActivate() {
  if (!activeInHierarchy() || destroyPending_) return;
  Ref<GameObject> self(this);
  // Walked by index because a hook may add components, which can move the vector's storage;
  // additions are reached too, and awoken_ and enabledState_ keep their hooks from running twice.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->destroyPending_) continue;
    if (!b->awoken_) {
      // Set before the call, so an activation started inside Awake doesn't run it again.
      b->awoken_ = true;
      b->Awake();
      if (!self || !activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->enabledState_) {
      scene_->EnableBehaviour(*b);
      if (!self || !activeInHierarchy()) return;
    }
  }
  // A copy, since hooks may re-parent children and change the original list during the loop.
  auto kids = transform_.children_;
  for (GameObject* c : kids) {
    Ref<GameObject> child(c);
    if (child && child->activeSelf_) child->PropagateActivate();
    if (!self || !activeInHierarchy()) return;
  }
}

void GameObject::PropagateDeactivate() {
  auto kids = transform_.children_;
  for (GameObject* c : kids) {
    Ref<GameObject> child(c);
    // A child moved out by an earlier OnDisable no longer goes down with this object.
    if (child && child->transform_.parent_ == this) child->PropagateDeactivate();
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b) continue;
    if (b->enabledState_) scene_->DisableBehaviour(*b);
    // Outside the test above, so the sequences of a disabled behaviour stop too.
    b->StopAllSequences();
  }
}

}  // namespace gw
