#pragma once

// The scene: owns every scene object and runs the behaviours' lifecycle hooks.
// Destroying is deferred to the end of the frame (FlushDestroys); the lists the
// frame iterates are never the lists being changed (new behaviours join the next
// pass, removed ones leave an empty slot that is compacted between passes).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"

namespace gw {

struct Tag {
  std::string_view name;
};
struct Layer {
  int index;
};

class Scene {
 public:
  explicit Scene(World& world);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] World& world() const noexcept { return *world_; }

  // A new empty active object, at the root or under parent.
  GameObject& Create(std::string_view name, Transform* parent = nullptr);
  GameObject& Create(std::string_view name, Tag tag, Layer layer = {0},
                     Transform* parent = nullptr);

  // A copy of the template's whole hierarchy with every component, named
  // "<name>(Clone)". Handles inside the copy that pointed into the template point
  // into the copy. Lifecycle runs once the copy is placed, if it is active.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);

  // Deferred to the end of the frame (children with their parent).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroy after delay seconds of game time.
  void Destroy(GameObject& object, float delay);

  // Lookups see objects whose destroy is pending until the end of the frame, as
  // game code written for a deferred destroy expects.
  // The first active object with this name, or null.
  [[nodiscard]] GameObject* Find(std::string_view name) const noexcept;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const noexcept;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const noexcept {
    for (GameObject* g : objects_)
      if (g && (includeInactive || g->activeInHierarchy()))
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* g : objects_)
      if (g && (includeInactive || g->activeInHierarchy()))
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
  }
  // Every live object in creation order (including inactive ones).
  [[nodiscard]] const std::vector<GameObject*>& objects() const noexcept { return objects_; }
  [[nodiscard]] std::size_t objectCount() const noexcept { return objects_.size(); }

  // Destroys at once every root object for which keep(object) is false, with their
  // children (scene unload). Call it between frames or at the end of one, never from
  // a hook of an object it may destroy.
  template <class Keep>
  void UnloadWhere(Keep&& keep) {
    std::vector<GameObject*> doomed;
    for (GameObject* g : objects_)
      if (g && !g->transform_.parent_ && !keep(*g)) doomed.push_back(g);
    DestroyNow(doomed);
    CompactObjects();
  }

  // How many rounds a pass repeats while its own hooks keep adding work to it (Starts
  // that make new behaviours, OnDestroy that destroys more): the bound against hooks
  // that feed each other for ever. Reaching it is logged.
  static constexpr int kCascadeLimit = 32;

  // Frame passes, called by World::Tick.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  // Application events to every active and enabled behaviour.
  void BroadcastQuit();
  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);
  [[nodiscard]] std::size_t updateListSize() const noexcept { return lists_[1].size(); }

  // The objects whose watched transform (Transform::Watch) moved since the last call,
  // in the order they moved, moved into out (cleared first). An object may appear
  // more than once; one destroyed since reads empty.
  void TakeMoved(std::vector<Ref<GameObject>>& out);
  // Called by a watched transform that starts moving.
  void NoteMoved(GameObject& object);

 private:
  friend class GameObject;
  friend class Behaviour;

  GameObject& NewObject(std::string_view name, Transform* parent);
  GameObject& CopyHierarchy(const GameObject& original, Transform* parent,
                            std::vector<std::pair<GameObject*, const GameObject*>>& pairs);
  void DestroyNow(std::vector<GameObject*>& roots);
  void FreeObject(GameObject* object);
  void CompactObjects();
  // Logs that a pass stopped at kCascadeLimit rounds with work left.
  void CascadeLimitHit(std::string_view what);

  // Lifecycle plumbing used by GameObject and Behaviour.
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void AddToLists(Behaviour& b);
  void RemoveFromLists(Behaviour& b);
  void RemoveFromList(Behaviour& b, int list);
  void CompactList(int list);
  template <class Fn>
  void RunList(int list, Fn&& fn);

  World* world_;
  std::vector<GameObject*> objects_;  // owned; freed in FreeObject; null = freed this frame
  // 0: FixedUpdate, 1: Update, 2: LateUpdate. Null entries are removed ones.
  std::vector<Behaviour*> lists_[3];
  std::size_t holes_[3] = {0, 0, 0};
  int iterating_ = -1;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<GameObject>> moved_;
};

}  // namespace gw
