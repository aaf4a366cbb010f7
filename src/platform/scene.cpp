/*
 * Owns the game objects of a world, copies and destroys them, and decides when the hooks of their
 * behaviours run. An enabled behaviour waits in the start queue until RunStarts calls its Start,
 * then joins the lists that RunFixedUpdate, RunUpdate and RunLateUpdate walk. Destroy marks and
 * queues its target; FlushDestroys later runs the last hooks and frees the memory. Freed objects
 * and unlisted behaviours leave null holes that are compacted later, so stored slot numbers stay
 * valid in between. Loops that hooks can feed with new work stop after kCascadeLimit rounds and
 * log it.
 */
#include "platform/scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/ref_fixups.hpp"
#include "platform/world.hpp"

namespace gw {

Scene::Scene(World& world) : world_(&world) {}

Scene::~Scene() {
  // Objects that hooks create while the scene is torn down are torn down too, so every
  // woken behaviour gets its OnDestroy (bounded, in case each round makes more).
  bool emptied = false;
  for (int round = 0; round < kCascadeLimit; ++round) {
    std::vector<GameObject*> roots;
    for (GameObject* g : objects_)
      if (g && !g->transform_.parent_) roots.push_back(g);
    if (roots.empty()) {
      emptied = true;
      break;
    }
    DestroyNow(roots);
    CompactObjects();
  }
  if (!emptied) CascadeLimitHit("the scene's tear-down");
  for (GameObject* g : objects_) delete g;  // anything left (should be none)
}

GameObject& Scene::NewObject(std::string_view name, Transform* parent) {
  auto* g = new GameObject(*this, name);
  // sceneSlot_ must equal the object's index in objects_, because FreeObject clears the entry
  // through it.
  g->sceneSlot_ = objects_.size();
  objects_.push_back(g);
  if (parent) {
    g->transform_.parent_ = &parent->gameObject();
    parent->children_.push_back(g);
    g->RefreshActiveInHierarchy();
  }
  return *g;
}

GameObject& Scene::Create(std::string_view name, Transform* parent) {
  return NewObject(name, parent);
}

GameObject& Scene::Create(std::string_view name, Tag tag, Layer layer, Transform* parent) {
  GameObject& g = NewObject(name, parent);
  g.tag = std::string(tag.name);
  g.SetLayer(layer.index);
  return g;
}

// Copies objects and their settings but no components. A parent is added to pairs before its
// children, so pairs.front() is the root copy throughout the recursion.
GameObject& Scene::CopyHierarchy(const GameObject& original, Transform* parent,
                                 std::vector<std::pair<GameObject*, const GameObject*>>& pairs) {
  GameObject& copy = NewObject(original.name, parent);
  copy.tag = original.tag;
  copy.isStatic = original.isStatic;
  copy.layer_ = original.layer_;
  copy.SetActiveSelf(original.activeSelf_);
  copy.sceneIndex = original.sceneIndex;
  copy.transform_.localPosition = original.transform_.localPosition;
  copy.transform_.localRotation = original.transform_.localRotation;
  copy.transform_.localScale = original.transform_.localScale;
  pairs.emplace_back(&copy, &original);
  // The root copy may sit inside the original (copied under itself): never copy it.
  for (GameObject* child : original.transform_.children_)
    if (!child->destroyPending_ && child != pairs.front().first)
      CopyHierarchy(*child, &copy.transform_, pairs);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<std::pair<GameObject*, const GameObject*>> pairs;
  // The copy stays inactive while it is put together, so no hook sees half a copy.
  const bool rootActive = original.activeSelf_;
  GameObject& root = CopyHierarchy(original, parent, pairs);
  root.SetActiveSelf(false);
  root.name = original.name + "(Clone)";
  // Without a parent, local and world pose are the same, so the original's world pose is used.
  // With a parent, the copied local pose is kept.
  if (!parent) {
    root.transform_.localPosition = original.transform_.position();
    root.transform_.localRotation = original.transform_.rotation();
  }

  // Maps the life token of each original to that of its copy; components join the map as they are
  // cloned.
  std::unordered_map<const LifeToken*, std::shared_ptr<LifeToken>> remap;
  for (auto& [copy, orig] : pairs) remap[orig->lifeToken().get()] = copy->lifeToken();

  detail::RefFixups fixups;
  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> copies;
  std::vector<Component::CloneFn> cloneFns;
  // While this is set, handles copied by the clone functions are recorded in fixups. It is cleared
  // straight after the loop so that later copies are not recorded.
  detail::activeRefFixups = &fixups;
  for (auto& [copy, orig] : pairs) {
    for (const auto& c : orig->components_) {
      if (c->destroyPending_) continue;
      if (!c->cloneFn_) {
        world_->log().Write("Instantiate: a component of '" + orig->name + "' can not be copied");
        continue;
      }
      auto cc = c->cloneFn_(*c);
      remap[c->lifeToken().get()] = cc->lifeToken();
      cloneFns.push_back(c->cloneFn_);
      copies.emplace_back(copy, std::move(cc));
    }
  }
  detail::activeRefFixups = nullptr;
  // Done once everything is cloned, since a handle may point to a component cloned after it. A
  // handle from the template's root to its child now leads to the copied child, while one to an
  // object outside the template is not in the map and stays as it was.
  for (auto* slot : fixups.slots) {
    if (!*slot) continue;
    auto it = remap.find(slot->get());
    if (it != remap.end()) *slot = it->second;
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    auto& [owner, comp] = copies[i];
    comp->gameObject_ = owner;
    // The copy keeps the clone function so that it can serve as a template itself.
    comp->cloneFn_ = cloneFns[i];
    owner->components_.push_back(std::move(comp));
    owner->ComponentsChanged();
  }
  if (rootActive) root.SetActive(true);
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  // Place before activating so that Awake and OnEnable see the final pose.
  bool active = original.activeSelf_;
  // The original is switched off for the duration of the call so that the inner Instantiate leaves
  // the copy inactive. Its own flag is restored before the copy is placed.
  auto& o = const_cast<GameObject&>(original);
  o.SetActiveSelf(false);
  GameObject& copy = Instantiate(original, parent);
  o.SetActiveSelf(active);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  if (active) copy.SetActive(true);
  return copy;
}

void Scene::Destroy(GameObject& object) {
  // A second Destroy of the same object is ignored, so it is queued once.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

void Scene::Destroy(GameObject& object, float delay) {
  World::DelayedCall call;
  call.owner = Ref<Object>(static_cast<Object*>(&object));
  call.ownerId = &object;
  call.name = "__destroy";
  // A negative delay counts as zero: at time 10, a delay of 2.5 is due at 12.5 and a delay of −1
  // at 10.
  call.due = world_->time().time + std::max(0.f, delay);
  Ref<GameObject> target(&object);
  // The handle is tested when the call comes due, as the object may have been destroyed by other
  // means before then.
  call.fn = [this, target] {
    if (target) Destroy(*target);
  };
  world_->AddDelayedCall(std::move(call));
}

GameObject* Scene::Find(std::string_view name) const noexcept {
  // The first match in creation order wins, because objects are appended and compaction keeps
  // their order. The cost grows with the number of objects in the scene.
  for (GameObject* g : objects_)
    if (g && g->name == name && g->activeInHierarchy()) return g;
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const noexcept {
  for (GameObject* g : objects_)
    if (g && g->tag == tag && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && g->tag == tag && g->activeInHierarchy()) out.push_back(g);
  return out;
}

void Scene::EnableBehaviour(Behaviour& b) {
  // Set before the hook runs, so that a behaviour disabling itself inside OnEnable is noticed
  // below and is neither queued nor listed.
  b.enabledState_ = true;
  b.OnEnable();
  if (!b.enabledState_) return;  // disabled again inside OnEnable
  if (!b.started_) {
    // Keeps a behaviour that is switched off and on before its Start from being queued twice.
    if (!b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.emplace_back(&b);
    }
  } else {
    AddToLists(b);
  }
}

void Scene::DisableBehaviour(Behaviour& b) {
  b.enabledState_ = false;
  // Taken off the lists before OnDisable, so the behaviour gets no more updates even if this
  // happens in the middle of a pass.
  RemoveFromLists(b);
  b.OnDisable();
}

void Scene::AddToLists(Behaviour& b) {
  static constexpr std::uint32_t bits[3] = {Behaviour::kHookFixedUpdate, Behaviour::kHookUpdate,
                                            Behaviour::kHookLateUpdate};
  for (int i = 0; i < 3; ++i) {
    // A slot of zero or more means the behaviour is already listed, which makes repeated calls
    // harmless. Behaviours without the hook are left out and cost nothing per frame.
    if (!(b.hookMask_ & bits[i]) || b.listSlot_[i] >= 0) continue;
    b.listSlot_[i] = static_cast<int>(lists_[i].size());
    lists_[i].push_back(&b);
  }
}

void Scene::RemoveFromList(Behaviour& b, int list) {
  int slot = b.listSlot_[list];
  if (slot < 0) return;
  // The entry is cleared rather than erased because RunList may be walking this list, and erasing
  // would shift the entries and slots behind it.
  lists_[list][static_cast<std::size_t>(slot)] = nullptr;
  b.listSlot_[list] = -1;
  ++holes_[list];
}

void Scene::RemoveFromLists(Behaviour& b) {
  for (int i = 0; i < 3; ++i) RemoveFromList(b, i);
}

void Scene::CompactList(int list) {
  auto& v = lists_[list];
  std::size_t out = 0;
  // The write position never passes the read position, so the list is packed in place and keeps
  // its order.
  for (Behaviour* b : v) {
    if (!b) continue;
    b->listSlot_[list] = static_cast<int>(out);
    v[out++] = b;
  }
  v.resize(out);
  holes_[list] = 0;
}

namespace {
constexpr std::size_t kPrefetchAhead = 8;
void PrefetchBehaviour(const Behaviour* b) noexcept {
  if (!b) return;
  __builtin_prefetch(b);
  __builtin_prefetch(reinterpret_cast<const char*>(b) + 64);
}
void PrefetchObjectOf(const Behaviour* b) noexcept {
  if (!b) return;
  const char* t = reinterpret_cast<const char*>(&b->transform());
  for (int line = 0; line < 4; ++line) __builtin_prefetch(t + 64 * line);
}
}  // namespace

template <class Fn>
void Scene::RunList(int list, Fn&& fn) {
  // Compacts once a quarter of the entries are holes: a list of 100 is packed at 25 holes but not
  // at 24. It happens before the walk, since moving entries during it would skip or repeat
  // behaviours.
  if (holes_[list] > 0 && holes_[list] * 4 >= lists_[list].size()) CompactList(list);
  // The length is fixed here, so behaviours added by a hook wait for the next pass.
  const std::size_t n = lists_[list].size();
  iterating_ = list;
  Behaviour* const* items = lists_[list].data();
  for (std::size_t i = 0; i < n; ++i) {
    // Hooks of a few behaviours ahead are asked for their memory now, so that the
    // behaviour, its object and the transform it reads first are in cache when their
    // turn comes (a city of walkers is larger than the cache). The list is only read
    // here: a hook that adds behaviours grows it past n, never before.
    if (i + kPrefetchAhead < n) PrefetchBehaviour(items[i + kPrefetchAhead]);
    // Finding the transform means reading the behaviour itself, so this runs at half the distance,
    // four ahead, after the behaviour was requested at eight ahead.
    if (i + kPrefetchAhead / 2 < n) PrefetchObjectOf(items[i + kPrefetchAhead / 2]);
    // Read again from the list, because an earlier hook may have cleared this entry.
    Behaviour* b = lists_[list][i];
    if (b) fn(*b);
    // A hook that added behaviours may have moved the vector's storage.
    items = lists_[list].data();
  }
  iterating_ = -1;
}

void Scene::NoteMoved(GameObject& object) {
  moved_.emplace_back(&object);
}

void Scene::TakeMoved(std::vector<Ref<GameObject>>& out) {
  // The swap hands over the batch and leaves moved_ with the caller's emptied buffer, so the
  // capacity of both is reused.
  out.clear();
  out.swap(moved_);
}

void Scene::RunStarts() {
  for (int round = 0; round < kCascadeLimit && !startQueue_.empty(); ++round) {
    // The queue is taken whole, so behaviours enabled by a Start go into the next round instead of
    // changing the one being walked.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      // A behaviour disabled in the meantime is dropped here. Its queued flag is already cleared,
      // so enabling it later queues it again.
      if (b->started_ || !b->enabledState_ || b->destroyPending_) continue;
      // Set before Start, so that a behaviour turning itself off and on inside Start goes straight
      // to the lists and is not started twice.
      b->started_ = true;
      b->Start();
      if (ref && b->enabledState_) AddToLists(*b);
    }
  }
  if (!startQueue_.empty()) CascadeLimitHit("Starts");
}

void Scene::CascadeLimitHit(std::string_view what) {
  world_->log().Write("Scene: " + std::string(what) + " still made more work after " +
                      std::to_string(kCascadeLimit) + " rounds; stopped there");
}

void Scene::RunFixedUpdate() {
  RunList(0, [](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::RunUpdate() {
  RunList(1, [](Behaviour& b) { b.Update(); });
}
void Scene::RunLateUpdate() {
  RunList(2, [](Behaviour& b) { b.LateUpdate(); });
}

namespace {
template <class Fn>
void ForEachActiveBehaviour(const std::vector<GameObject*>& objects, Fn&& fn) {
  // Targets are gathered before the first hook runs, because a hook may create or destroy objects.
  // The handles let those freed on the way be skipped.
  std::vector<Ref<Behaviour>> targets;
  for (GameObject* g : objects) {
    if (!g || g->destroyPending() || !g->activeInHierarchy()) continue;
    for (const auto& c : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled()) targets.emplace_back(b);
  }
  for (auto& t : targets)
    if (t) fn(*t);
}
}  // namespace

void Scene::BroadcastQuit() {
  ForEachActiveBehaviour(objects_, [](Behaviour& b) { b.OnApplicationQuit(); });
}
void Scene::BroadcastFocus(bool hasFocus) {
  ForEachActiveBehaviour(objects_, [hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void Scene::BroadcastPause(bool paused) {
  ForEachActiveBehaviour(objects_, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::DestroyNow(std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  // OnDisable, children first, for what is still active.
  for (auto& r : refs)
    if (r && r->activeInHierarchy()) r->PropagateDeactivate();
  // OnDestroy, children first, for every behaviour that woke.
  std::vector<GameObject*> order;
  // Adds the children before their parent, which gives the order of the OnDestroy calls.
  auto collect = [&order](auto& self, GameObject* g) -> void {
    for (GameObject* c : g->transform_.children_) self(self, c);
    order.push_back(g);
  };
  // Objects that these hooks put inside the doomed trees woke there: the walk is
  // repeated (bounded) until a pass runs no hook, so none is freed without OnDestroy.
  bool settled = false;
  for (int pass = 0; pass < kCascadeLimit && !settled; ++pass) {
    order.clear();
    for (auto& r : refs)
      if (r) collect(collect, r.get());
    bool hooksRan = false;
    for (GameObject* g : order) {
      g->destroyPending_ = true;
      // By index and with the size read each time, since a hook may add components to this object.
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
        if (!b) continue;
        if (b->enabledState_) {
          DisableBehaviour(*b);
          hooksRan = true;
        }
        b->StopAllSequences();
        if (b->awoken_) {
          // Cleared before the hook, so that a repeated pass does not call OnDestroy twice. If the
          // first pass runs hooks and they wake nothing new, the second finds no work and ends the
          // loop.
          b->awoken_ = false;
          b->OnDestroy();
          hooksRan = true;
        }
      }
    }
    settled = !hooksRan;
  }
  if (!settled) CascadeLimitHit("a destroy's OnDisable and OnDestroy");
  // Detach every root from its parent with one pass per parent, so destroying many
  // children of one object stays linear.
  std::vector<GameObject*> parents;
  for (auto& r : refs) {
    if (!r) continue;
    // The flag lets the sweep over a parent's children recognise doomed ones without searching the
    // list of roots.
    r->detaching_ = true;
    if (GameObject* p = r->transform_.parent_) parents.push_back(p);
  }
  // Sorting brings equal parents together so that unique can drop the repeats: three roots under
  // one parent lead to one sweep.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (GameObject* p : parents)
    std::erase_if(p->transform_.children_, [](GameObject* c) { return c->detaching_; });
  for (auto& r : refs) {
    if (!r) continue;
    GameObject* g = r.get();
    g->transform_.parent_ = nullptr;
    g->RefreshActiveInHierarchy();
    FreeObject(g);
  }
}

void Scene::FreeObject(GameObject* object) {
  // Works on a copy of the child list and frees the children before their parent.
  auto kids = object->transform_.children_;
  for (GameObject* c : kids) FreeObject(c);
  for (auto& c : object->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      RemoveFromLists(*b);
      b->StopAllSequences();
    }
    // Its delayed calls die with it: they only run while their owner's handle is alive.
    c->Expire();
  }
  // Expired before the delete, so that handles to the object already read as dead when its memory
  // goes.
  object->Expire();
  // Leaves a hole, so the other objects keep their slots until CompactObjects renumbers them.
  objects_[object->sceneSlot_] = nullptr;
  delete object;
}

void Scene::FlushDestroys() {
  for (int round = 0;
       round < kCascadeLimit && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++round) {
    // Destroys requested by the hooks below land in the emptied queue and are handled in the next
    // round.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject& owner = c->gameObject();
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enabledState_) DisableBehaviour(*b);
        b->StopAllSequences();
        if (b->awoken_) {
          b->awoken_ = false;
          b->OnDestroy();
        }
        RemoveFromLists(*b);
      }
      // The hooks above may have led to the component being freed, so its handle is tested again
      // before c is used.
      if (!ref) continue;
      // Looked up after the hooks, as they may have changed the owner's component list.
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) {
        (*it)->Expire();
        owner.components_.erase(it);
        owner.ComponentsChanged();
      }
    }
    // Taken after the components are done, so an object destroyed by one of their hooks still goes
    // in this round.
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    for (auto& ref : objs) {
      if (!ref) continue;
      // A child whose parent is also being destroyed goes with the parent.
      bool ancestorDoomed = false;
      // Walks the whole chain, not just the direct parent. If A holds B, B holds C, and both A and
      // C are queued, A alone becomes a root and C is freed with its tree.
      for (GameObject* p = ref->transform_.parent_; p; p = p->transform_.parent_)
        if (p->destroyPending_) ancestorDoomed = true;
      if (!ancestorDoomed) roots.push_back(ref.get());
    }
    DestroyNow(roots);
    // Hooks of the next round see only live objects.
    if (!roots.empty()) CompactObjects();
  }
  if (!destroyQueue_.empty() || !componentDestroyQueue_.empty())
    CascadeLimitHit("deferred destroys");
}

void Scene::CompactObjects() {
  std::size_t out = 0;
  for (GameObject* g : objects_) {
    if (!g) continue;
    // Renumbered as the objects move down, which keeps each slot equal to its index and the
    // creation order intact.
    g->sceneSlot_ = out;
    objects_[out++] = g;
  }
  objects_.resize(out);
}

}  // namespace gw
