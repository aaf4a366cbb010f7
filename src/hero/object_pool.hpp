#pragma once

// Ready-made inactive copies of short-lived visual templates (landing smash, attack
// effects, healing visual, pickups and their notices), reused instead of created and
// destroyed each time. All operations are static; one scene component carries the
// pool and is its single instance.
//
// Per template (keyed by its instance id) the pool keeps a parent object named
// "<template name> Pool" and a first-in-first-out queue of inactive copies parented
// under it. The queues hold weak handles: a copy destroyed by someone else is skipped
// when its turn comes. Since the maps are static and their copies belong to one world,
// they are cleared when the pool's instance is destroyed (its world's teardown
// included), and a template whose parent object is gone is registered afresh.
//
// Sound choices where the game's callers could go wrong:
//  - PreLoad of a template already known adds copies to its queue;
//  - CreateObject, GetObject and RecicleObject register an unknown template (its
//    parent and queue) on first use instead of failing;
//  - giving back a copy that is already waiting in the queue only deactivates it, so
//    one copy is never handed to two users;
//  - a copy given back is put under its template's parent object again if a user
//    re-parented it while it was out.

#include <deque>
#include <map>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"

namespace gw {

class ObjectPool : public Behaviour {
 public:
  static inline ObjectPool* instance = nullptr;
  // Per template id, its inactive copies, oldest first.
  static inline std::map<int, std::deque<Ref<GameObject>>> pool;
  // Per template id, the empty object that parents its copies.
  static inline std::map<int, Ref<GameObject>> parents;

  // Registers the template (parent object and queue) if needed, then makes `amount`
  // copies.
  static void PreLoad(const GameObject& original, int amount);
  // One more inactive copy under the template's parent, appended to its queue.
  static GameObject* CreateObject(const GameObject& original);
  // The parent registered for a template id, or null.
  [[nodiscard]] static GameObject* GetParent(int id);
  // The oldest waiting copy (a new one when none waits), activated.
  static GameObject* GetObject(const GameObject& original);
  // Puts the copy back: under the template's parent, inactive, at the end of the queue.
  static void RecicleObject(const GameObject& original, GameObject& copy);

  // A second pool component destroys itself; the first becomes the instance.
  void Awake() override;
  // The instance clears both maps.
  void OnDestroy() override;

 private:
  // The template's parent, created (with an empty queue) when unknown or gone.
  static GameObject& Register(const GameObject& original);
};

}  // namespace gw
