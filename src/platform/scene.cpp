#include "platform/scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/ref_fixups.hpp"
#include "platform/world.hpp"

namespace gw {

// ---------------------------------------------------------------- Transform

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

// ---------------------------------------------------------------- Component

Transform& Component::transform() const noexcept {
  return gameObject_->transform();
}
World& Component::world() const noexcept {
  return gameObject_->world();
}
Scene& Component::scene() const noexcept {
  return gameObject_->scene();
}
bool Component::CompareTag(std::string_view tag) const noexcept {
  return gameObject_->CompareTag(tag);
}
void Component::Log(std::string_view line) const {
  world().log().Write(line);
}

// ---------------------------------------------------------------- Behaviour

Behaviour::~Behaviour() = default;

void Behaviour::FixedUpdate() {
  hookMask_ &= ~kHookFixedUpdate;
  scene().RemoveFromList(*this, 0);
}
void Behaviour::Update() {
  hookMask_ &= ~kHookUpdate;
  scene().RemoveFromList(*this, 1);
}
void Behaviour::LateUpdate() {
  hookMask_ &= ~kHookLateUpdate;
  scene().RemoveFromList(*this, 2);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
  return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject().activeInHierarchy() || !awoken_) return;
  if (value && !enabledState_)
    scene().EnableBehaviour(*this);
  else if (!value && enabledState_)
    scene().DisableBehaviour(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  SequenceHandle h = world().sequences().Start(this, std::move(sequence));
  return h;
}

void Behaviour::StopSequence(SequenceHandle handle) {
  world().sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
  auto list = std::move(sequences_);
  sequences_.clear();
  for (SequenceHandle h : list) world().sequences().Stop(h);
}

bool Behaviour::IsRunning(SequenceHandle handle) const noexcept {
  return gameObject_ && world().sequences().IsRunning(handle);
}

void Behaviour::Invoke(std::string_view name, float delay, std::function<void()> fn,
                       bool realtime) {
  InvokeRepeating(name, delay, -1.f, std::move(fn), realtime);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate,
                                std::function<void()> fn, bool realtime) {
  World& w = world();
  World::DelayedCall call;
  call.owner = Ref<Object>(static_cast<Object*>(this));
  call.ownerId = this;
  call.name = std::string(name);
  call.due = (realtime ? w.time().unscaledTime : w.time().time) + std::max(0.f, delay);
  call.repeat = repeatRate;
  call.realtime = realtime;
  call.fn = std::move(fn);
  w.AddDelayedCall(std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) {
  world().CancelDelayedCalls(this, name, false);
}
void Behaviour::CancelInvoke() {
  world().CancelDelayedCalls(this, {}, true);
}
bool Behaviour::IsInvoking(std::string_view name) const noexcept {
  return gameObject_ && world().HasDelayedCall(this, name);
}

// ---------------------------------------------------------------- GameObject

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
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const noexcept {
  for (const GameObject* g = this; g; g = g->transform_.parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  if (value) {
    activeSelf_ = true;
    if (activeInHierarchy()) PropagateActivate();
  } else {
    bool was = activeInHierarchy();
    activeSelf_ = false;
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
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (activeInHierarchy() && !destroyPending_) {
      b->awoken_ = true;
      b->Awake();
      if (b->enabled_ && !b->enabledState_ && activeInHierarchy() && !b->destroyPending_)
        scene_->EnableBehaviour(*b);
    }
  }
}

void GameObject::PropagateActivate() {
  if (!activeInHierarchy() || destroyPending_) return;
  Ref<GameObject> self(this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->destroyPending_) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
      if (!self || !activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->enabledState_) {
      scene_->EnableBehaviour(*b);
      if (!self || !activeInHierarchy()) return;
    }
  }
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
    b->StopAllSequences();
  }
}

// ---------------------------------------------------------------- Scene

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
  g->sceneSlot_ = objects_.size();
  objects_.push_back(g);
  if (parent) {
    g->transform_.parent_ = &parent->gameObject();
    parent->children_.push_back(g);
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

GameObject& Scene::CopyHierarchy(const GameObject& original, Transform* parent,
                                 std::vector<std::pair<GameObject*, const GameObject*>>& pairs) {
  GameObject& copy = NewObject(original.name, parent);
  copy.tag = original.tag;
  copy.isStatic = original.isStatic;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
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
  root.activeSelf_ = false;
  root.name = original.name + "(Clone)";
  if (!parent) {
    root.transform_.localPosition = original.transform_.position();
    root.transform_.localRotation = original.transform_.rotation();
  }

  std::unordered_map<const LifeToken*, std::shared_ptr<LifeToken>> remap;
  for (auto& [copy, orig] : pairs) remap[orig->lifeToken().get()] = copy->lifeToken();

  detail::RefFixups fixups;
  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> copies;
  std::vector<Component::CloneFn> cloneFns;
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
  for (auto* slot : fixups.slots) {
    if (!*slot) continue;
    auto it = remap.find(slot->get());
    if (it != remap.end()) *slot = it->second;
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    auto& [owner, comp] = copies[i];
    comp->gameObject_ = owner;
    comp->cloneFn_ = cloneFns[i];
    owner->components_.push_back(std::move(comp));
  }
  if (rootActive) root.SetActive(true);
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  // Place before activating so that Awake and OnEnable see the final pose.
  bool active = original.activeSelf_;
  auto& o = const_cast<GameObject&>(original);
  o.activeSelf_ = false;
  GameObject& copy = Instantiate(original, parent);
  o.activeSelf_ = active;
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  if (active) copy.SetActive(true);
  return copy;
}

void Scene::Destroy(GameObject& object) {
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
  call.due = world_->time().time + std::max(0.f, delay);
  Ref<GameObject> target(&object);
  call.fn = [this, target] {
    if (target) Destroy(*target);
  };
  world_->AddDelayedCall(std::move(call));
}

GameObject* Scene::Find(std::string_view name) const noexcept {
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
  b.enabledState_ = true;
  b.OnEnable();
  if (!b.enabledState_) return;  // disabled again inside OnEnable
  if (!b.started_) {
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
  RemoveFromLists(b);
  b.OnDisable();
}

void Scene::AddToLists(Behaviour& b) {
  static constexpr std::uint32_t bits[3] = {Behaviour::kHookFixedUpdate, Behaviour::kHookUpdate,
                                            Behaviour::kHookLateUpdate};
  for (int i = 0; i < 3; ++i) {
    if (!(b.hookMask_ & bits[i]) || b.listSlot_[i] >= 0) continue;
    b.listSlot_[i] = static_cast<int>(lists_[i].size());
    lists_[i].push_back(&b);
  }
}

void Scene::RemoveFromList(Behaviour& b, int list) {
  int slot = b.listSlot_[list];
  if (slot < 0) return;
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
  for (Behaviour* b : v) {
    if (!b) continue;
    b->listSlot_[list] = static_cast<int>(out);
    v[out++] = b;
  }
  v.resize(out);
  holes_[list] = 0;
}

template <class Fn>
void Scene::RunList(int list, Fn&& fn) {
  if (holes_[list] > 0 && holes_[list] * 4 >= lists_[list].size()) CompactList(list);
  const std::size_t n = lists_[list].size();
  iterating_ = list;
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = lists_[list][i];
    if (b) fn(*b);
  }
  iterating_ = -1;
}

void Scene::RunStarts() {
  for (int round = 0; round < kCascadeLimit && !startQueue_.empty(); ++round) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->enabledState_ || b->destroyPending_) continue;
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
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
        if (!b) continue;
        if (b->enabledState_) {
          DisableBehaviour(*b);
          hooksRan = true;
        }
        b->StopAllSequences();
        if (b->awoken_) {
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
    r->detaching_ = true;
    if (GameObject* p = r->transform_.parent_) parents.push_back(p);
  }
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (GameObject* p : parents)
    std::erase_if(p->transform_.children_, [](GameObject* c) { return c->detaching_; });
  for (auto& r : refs) {
    if (!r) continue;
    GameObject* g = r.get();
    g->transform_.parent_ = nullptr;
    FreeObject(g);
  }
}

void Scene::FreeObject(GameObject* object) {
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
  object->Expire();
  objects_[object->sceneSlot_] = nullptr;
  delete object;
}

void Scene::FlushDestroys() {
  for (int round = 0;
       round < kCascadeLimit && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++round) {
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
      if (!ref) continue;
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) {
        (*it)->Expire();
        owner.components_.erase(it);
      }
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    for (auto& ref : objs) {
      if (!ref) continue;
      // A child whose parent is also being destroyed goes with the parent.
      bool ancestorDoomed = false;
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
    g->sceneSlot_ = out;
    objects_[out++] = g;
  }
  objects_.resize(out);
}

}  // namespace gw
