#include "platform/physics/physics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/physics/aabb_tree.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

constexpr int kStatic = 0;
constexpr int kMoving = 1;
// Loose margin of the boxes of colliders on bodies, so that small moves need no
// re-insertion into the tree.
constexpr float kMovingMargin = 0.1f;
// How far beyond a moving collider its list of near static colliders reaches: it
// moves this far before the static tree is walked for it again.
constexpr float kNearMargin = 1.f;
// Penetration left alone by the push-out, so resting contacts do not jitter.
constexpr float kSlop = 1e-4f;

std::uint64_t PairKey(int a, int b) noexcept {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
}

// Marks a world whose fixed steps already drive its physics.
struct StepperMark {};

bool IsDynamic(const Rigidbody* b) noexcept {
  return b && !b->isKinematic;
}

// Zeroes the components of v along frozen world axes (position bits start at 1 << 1,
// rotation bits at 1 << 4).
Vec3 Constrain(Vec3 v, RigidbodyConstraints c, int firstBit) noexcept {
  for (int i = 0; i < 3; ++i)
    if (static_cast<int>(c) & (1 << (firstBit + i))) v[i] = 0.f;
  return v;
}

}  // namespace

struct Physics::Impl {
  // Aligned to a cache line with the shape first: a query's leaf test (box or sphere)
  // reads one line.
  struct alignas(64) Proxy {
    WorldShape shape;
    Collider* collider = nullptr;    // null while the slot is free
    Transform* transform = nullptr;  // the collider's, for hits
    Aabb aabb;
    Rigidbody* body = nullptr;
    int tree = kStatic;
    int leaf = -1;
    int movingIndex = -1;
    int order = 0;  // the collider's instance id: creation order, for stable results
    // The collider's layer and trigger flag as its tree leaf holds them (kept up to date
    // by the collider when either changes), so pair and query filters read no collider.
    int layer = 0;
    bool trigger = false;
    // A collider without a body that the game has moved (SyncTransform): it keeps a
    // loose box in the moving tree, so moving it again is cheap and leaves the static
    // tree alone.
    bool roams = false;
    // Its shape, filter or body changed since the last pair search: its pairs are
    // tested again; a pair of two unchanged colliders keeps last step's result.
    bool changed = false;
    // The transform's change count and the collider's own shape values when the shape
    // was last read: both the same, the shape (and its tree entry) still hold.
    std::uint64_t seenChange = 0;
    LocalShape local;
    // Watching its transform: a collider without a body learns that the game moved it
    // from the scene's moved list, with no SyncTransform() and no pass over all.
    bool watching = false;
  };
  struct Body {
    Rigidbody* rb = nullptr;
    std::vector<int> colliders;
    Vec3 impactVelocity{0, 0, 0};  // after integration, before contacts removed it
    bool moved = false;
    bool wasKinematic = false;  // at the last pair search
  };
  struct Pair {
    std::uint64_t key;
    int a, b;
  };
  struct ContactRec {
    std::uint64_t key;
    int a, b;
    ShapeContact contact;  // normal from b to a
    Vec3 va, vb;
  };
  enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
  // The colliders are named by slot and instance id: a slot that lost its collider, or
  // holds another one, by the time the event is sent (a handler destroyed or disabled
  // it) sends nothing, with no weak handle to make and copy per event.
  struct Event {
    EventKind kind;
    int a, b;
    int idA, idB;  // the colliders' instance ids
    ShapeContact contact;
    Vec3 va, vb;
  };

  std::vector<Proxy> proxies;
  std::vector<int> freeProxies;
  AabbTree trees[2];
  std::vector<int> moving;
  std::vector<Body> bodies;
  std::uint32_t ignore[32] = {};
  std::vector<Pair> triggers, newTriggers;
  std::vector<ContactRec> contacts, newContacts;
  std::vector<Event> events;
  std::vector<Event> dispatching;  // the events being sent (handlers cannot add to it)
  std::vector<int> candidates;
  // The static colliders near one collider: what a query of the static tree returns
  // for `box` (a little larger than the collider's own) with `filter`, each with its
  // tree box. It holds while the static tree's version stays the same, so a collider
  // that moves within it finds its static partners without a walk of the tree.
  struct NearEntry {
    int id;
    Aabb box;
  };
  struct NearList {
    Aabb box;
    std::uint64_t version = ~std::uint64_t{0};
    TreeFilter filter{0, 0};
    std::vector<NearEntry> entries;
  };
  // By place in the moving list. A list is the answer for its box, filter and version,
  // whoever asks: one left by a collider whose place another took is still right.
  std::vector<NearList> near;
  struct SolveEntry {
    int body;   // slot of the dynamic body
    int me;     // its collider
    int other;  // a solid collider it may touch
  };
  std::vector<SolveEntry> solvePairs;
  std::vector<int> overlapIds;  // scratch of the overlap queries (no game code runs inside)
  std::vector<Ref<Behaviour>> receivers;
  // Colliders registered since the last query or step: read again at the next one, so
  // that fields set right after AddComponent (size, centre, isTrigger, the pose of an
  // object placed after it was activated) are seen.
  std::vector<int> pending;
  // Collider pairs told to ignore each other (sorted pair keys of proxy slots).
  std::vector<std::uint64_t> ignoredPairs;
  std::size_t colliderCount = 0;
  // Colliders marked changed since the last pair search (may repeat a slot).
  std::vector<int> changedList;
  std::vector<int> changedStatics;  // scratch: the changed ones without a body
  // Every pair is tested again at the next search (the ignore rules or the contact
  // offset changed, or no search has run yet).
  bool rescanAll = true;
  float lastContactOffset = 0.f;
  std::uint64_t narrowPhaseTests = 0;

  std::vector<Ref<GameObject>> movedObjects;  // scratch of the moved list

  void SetWatch(int id, bool on) {
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    if (p.watching == on) return;
    p.watching = on;
    if (on) {
      p.transform->Watch();
    } else {
      p.transform->Unwatch();
    }
  }

  void MarkChanged(int id) {
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    if (p.changed) return;
    p.changed = true;
    changedList.push_back(id);
  }

  [[nodiscard]] static bool SameShape(const WorldShape& a, const WorldShape& b) noexcept {
    return a.kind == b.kind && a.center == b.center && a.rotation == b.rotation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius && a.p0 == b.p0 && a.p1 == b.p1;
  }

  // --- bookkeeping -------------------------------------------------------------

  static Rigidbody* FindBody(const Collider& c) noexcept {
    for (GameObject* g = &c.gameObject(); g;) {
      for (const auto& comp : g->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->physics_) return rb;
      Transform* p = g->transform().parent();
      g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
  }

  void PlaceInTree(int id) {
    Proxy& p = proxies[id];
    int want = p.body || p.roams ? kMoving : kStatic;
    if (p.leaf >= 0 && p.tree != want) {
      trees[p.tree].Remove(p.leaf);
      p.leaf = -1;
    }
    p.tree = want;
    if (p.leaf < 0) {
      Aabb box = p.aabb;
      if (want == kMoving) {
        Vec3 m{kMovingMargin, kMovingMargin, kMovingMargin};
        box = Aabb{box.min - m, box.max + m};
      }
      p.leaf = trees[want].Insert(box, id, FilterOf(p));
    } else if (want == kMoving) {
      trees[kMoving].Move(p.leaf, p.aabb, kMovingMargin);
    } else {
      trees[kStatic].Set(p.leaf, p.aabb);
    }
  }

  void Attach(int id, Rigidbody* body) {
    Proxy& p = proxies[id];
    if (p.body == body) return;
    MarkChanged(id);
    if (p.body) {
      auto& list = bodies[static_cast<std::size_t>(p.body->slot_)].colliders;
      list.erase(std::find(list.begin(), list.end(), id));
      int last = moving.back();
      moving[static_cast<std::size_t>(p.movingIndex)] = last;
      proxies[last].movingIndex = p.movingIndex;
      moving.pop_back();
      p.movingIndex = -1;
    }
    p.body = body;
    // The kept body's object goes with it (another body may later sit at the same address).
    if (static_cast<std::size_t>(id) < heard.size())
      heard[static_cast<std::size_t>(id)].body = nullptr;
    if (body) {
      bodies[static_cast<std::size_t>(body->slot_)].colliders.push_back(id);
      p.movingIndex = static_cast<int>(moving.size());
      moving.push_back(id);
    }
  }

  [[nodiscard]] static TreeFilter FilterOf(const Proxy& p) noexcept {
    return TreeFilter::Leaf(p.layer, p.trigger);
  }

  // Reads the collider's layer and trigger flag again; the tree leaf follows.
  void ReadFilter(int id) {
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    int layer = p.collider->gameObject().layer();
    bool trigger = p.collider->isTrigger;
    if (layer == p.layer && trigger == p.trigger) return;
    p.layer = layer;
    p.trigger = trigger;
    MarkChanged(id);
    if (p.leaf >= 0) trees[p.tree].SetFilter(p.leaf, FilterOf(p));
  }

  // The layers whose colliders may pair with one on `layer`.
  [[nodiscard]] std::uint32_t TouchingLayers(int layer) const noexcept { return ~ignore[layer]; }

  // The layers that may pair with one of a set of layers (a branch's union): a table
  // per byte of the set, rebuilt when the ignore rules change, so the pair walk asks
  // it of every branch it meets in four loads.
  std::uint32_t touchingByByte[4][256] = {};
  bool touchingStale = true;
  [[nodiscard]] std::uint32_t TouchingAny(std::uint32_t layers) noexcept {
    if (touchingStale) {
      for (int k = 0; k < 4; ++k) {
        touchingByByte[k][0] = 0;
        for (unsigned b = 1; b < 256; ++b)
          touchingByByte[k][b] =
              touchingByByte[k][b & (b - 1)] | TouchingLayers(8 * k + std::countr_zero(b));
      }
      touchingStale = false;
    }
    return touchingByByte[0][layers & 255u] | touchingByByte[1][(layers >> 8) & 255u] |
           touchingByByte[2][(layers >> 16) & 255u] | touchingByByte[3][layers >> 24];
  }

  void ReadShape(int id) {
    Proxy& p = proxies[id];
    p.local = p.collider->localShape();
    WorldShape shape = p.collider->worldShape();
    p.seenChange = p.transform->changeCount();
    if (SameShape(shape, p.shape)) return;
    p.shape = shape;
    p.aabb = p.shape.bounds();
    MarkChanged(id);
  }

  void Refresh(int id, bool rebind) {
    if (rebind) {
      Attach(id, FindBody(*proxies[id].collider));
      // A body's colliders are read at every step; only the others need watching.
      SetWatch(id, !proxies[id].body);
    }
    ReadFilter(id);
    ReadShape(id);
    PlaceInTree(id);
  }

  // Reads the shape again and places it in its tree, unless neither the collider's
  // transform nor its own shape values changed since it was last read.
  void RefreshIfMoved(int id) {
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    if (p.transform->changeCount() == p.seenChange && p.collider->localShape() == p.local) return;
    ReadShape(id);
    PlaceInTree(id);
  }

  void RefreshBody(const Body& b) {
    for (int id : b.colliders) {
      ReadShape(id);
      PlaceInTree(id);
    }
  }

  void WakeBody(Rigidbody* rb) noexcept {
    if (rb && rb->sleeping_) rb->WakeUp();
  }

  [[nodiscard]] bool Ignored(int a, int b) const noexcept {
    return !ignoredPairs.empty() &&
           std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b));
  }

  // Drops every pair of a collider that leaves; bodies resting on it wake up.
  void DropPairs(int id) {
    std::erase_if(ignoredPairs, [id](std::uint64_t k) {
      return static_cast<int>(k >> 32) == id || static_cast<int>(k & 0xFFFFFFFFu) == id;
    });
    std::erase_if(triggers, [id](const Pair& p) { return p.a == id || p.b == id; });
    for (const ContactRec& c : contacts)
      if (c.a == id || c.b == id) {
        WakeBody(proxies[c.a].body);
        WakeBody(proxies[c.b].body);
      }
    std::erase_if(contacts, [id](const ContactRec& c) { return c.a == id || c.b == id; });
  }

  [[nodiscard]] bool LayersTouch(int la, int lb) const noexcept {
    return ((ignore[la] >> lb) & 1u) == 0;
  }

  // The static tree is rebuilt once a quarter of it (and at least 256 leaves) has
  // changed one box at a time since the last build: after a level loads, and now and
  // then while props come and go. Amortised over those changes it costs little.
  void MaybeRebuildStatic() {
    AabbTree& t = trees[kStatic];
    if (t.changesSinceRebuild() >= std::max(256, t.leafCount() / 4)) t.Rebuild();
  }

  void FlushPending() {
    MaybeRebuildStatic();
    if (pending.empty()) return;
    for (int id : pending)
      if (proxies[static_cast<std::size_t>(id)].collider) Refresh(id, true);
    pending.clear();
  }

  // --- queries -----------------------------------------------------------------

  // What a query with this layer mask and trigger choice may hit: the trees skip every
  // other leaf (and every branch holding only such leaves).
  [[nodiscard]] static TreeFilter QueryFilter(int mask, bool hitTriggers) noexcept {
    return {static_cast<std::uint32_t>(mask),
            hitTriggers ? TreeFilter::kAnyKind : TreeFilter::kSolid};
  }

  RaycastHit MakeHit(int id, const ShapeHit& h) const noexcept {
    const Proxy& p = proxies[static_cast<std::size_t>(id)];
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.collider = p.collider;
    r.rigidbody = p.body;
    r.transform = p.transform;
    return r;
  }

  // Starts loading the shape of a leaf a ray has reached, before its turn comes.
  [[nodiscard]] auto Touch() const noexcept {
    return [this](int id) { __builtin_prefetch(&proxies[static_cast<std::size_t>(id)].shape); };
  }

  // First hit of a ray (radius 0) or swept sphere; -1 when nothing is hit.
  int Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance, int mask, bool hitTriggers,
           ShapeHit& best) const {
    return CastWith(origin, dir, radius, maxDistance, mask, hitTriggers, best,
                    [&](const WorldShape& s, float limit, ShapeHit& h) {
                      return radius > 0.f ? geom::SphereCastShape(origin, radius, dir, limit, s, h)
                                          : geom::RayShape(origin, dir, limit, s, h);
                    });
  }

  // First hit of a sweep whose shape stays within `grow` of the ray from origin.
  template <class Test>
  int CastWith(Vec3 origin, Vec3 dir, float grow, float maxDistance, int mask, bool hitTriggers,
               ShapeHit& best, Test&& test) const {
    int found = -1;
    float limit = maxDistance;
    for (int t = 0; t < 2; ++t) {
      trees[t].RayCast(origin, dir, limit, grow, QueryFilter(mask, hitTriggers), Touch(),
                       [&](int id) {
                         const Proxy& p = proxies[static_cast<std::size_t>(id)];
                         ShapeHit h;
                         if (test(p.shape, limit, h) &&
                             (h.distance < limit || found < 0 ||
                              (h.distance == limit &&
                               p.order < proxies[static_cast<std::size_t>(found)].order))) {
                           limit = h.distance;
                           found = id;
                           best = h;
                         }
                         return limit;
                       });
    }
    return found;
  }

  void CastAll(std::vector<RaycastHit>& out, Vec3 origin, Vec3 dir, float radius, float maxDistance,
               int mask, bool hitTriggers) const {
    out.clear();
    for (int t = 0; t < 2; ++t) {
      trees[t].RayCast(
          origin, dir, maxDistance, radius, QueryFilter(mask, hitTriggers), Touch(), [&](int id) {
            const Proxy& p = proxies[static_cast<std::size_t>(id)];
            ShapeHit h;
            bool hit = radius > 0.f
                           ? geom::SphereCastShape(origin, radius, dir, maxDistance, p.shape, h)
                           : geom::RayShape(origin, dir, maxDistance, p.shape, h);
            if (hit) out.push_back(MakeHit(id, h));
            return maxDistance;
          });
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
      if (a.distance != b.distance) return a.distance < b.distance;
      return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
  }

  template <class Test>
  void Overlap(const Aabb& box, int mask, bool hitTriggers, bool firstOnly, Test&& test,
               std::vector<int>& out) const {
    out.clear();
    for (int t = 0; t < 2 && !(firstOnly && !out.empty()); ++t) {
      trees[t].Query(box, QueryFilter(mask, hitTriggers), [&](int id) {
        const Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (test(p.shape)) {
          out.push_back(id);
          if (firstOnly) return false;
        }
        return true;
      });
    }
    std::sort(out.begin(), out.end(), [this](int a, int b) {
      return proxies[static_cast<std::size_t>(a)].order <
             proxies[static_cast<std::size_t>(b)].order;
    });
  }

  // Every proxy of tree `t` that passes the filter and whose tree box overlaps `box`,
  // added to the candidates.
  void AddCandidates(int t, const Aabb& box, TreeFilter filter) {
    trees[t].Query(box, filter, [this](int id) {
      candidates.push_back(id);
      return true;
    });
  }
  // The same of both trees, in place of the candidates.
  void Candidates(const Aabb& box, TreeFilter filter) {
    candidates.clear();
    for (int t = 0; t < 2; ++t) AddCandidates(t, box, filter);
  }

  // The static colliders that a query of the static tree with `box` and `filter` may
  // return (a superset: callers test each entry's box against their own), from the
  // collider's near list, found again when the static tree changed, the filter differs
  // or the box left it.
  const std::vector<NearEntry>& NearStatics(std::size_t movingIndex, const Aabb& box,
                                            TreeFilter filter) {
    if (near.size() < moving.size()) near.resize(moving.size());
    NearList& n = near[movingIndex];
    const AabbTree& t = trees[kStatic];
    if (n.version != t.version() || n.filter.layers != filter.layers ||
        n.filter.kinds != filter.kinds || !n.box.Contains(box)) {
      Vec3 m{kNearMargin, kNearMargin, kNearMargin};
      n.box = Aabb{box.min - m, box.max + m};
      n.version = t.version();
      n.filter = filter;
      n.entries.clear();
      t.Query(n.box, filter, [&](int q) {
        n.entries.push_back({q, t.box(proxies[static_cast<std::size_t>(q)].leaf)});
        return true;
      });
    }
    return n.entries;
  }

  // --- events ------------------------------------------------------------------

  // Which event hooks some behaviour of an object may still hear, as counted when its
  // components were last walked (a hook only ever stops being heard, so the count can
  // only be too wide, which costs a walk, never a missed event).
  struct Heard {
    std::uint64_t version[2] = {0, 0};  // the objects' componentsVersion when counted
    std::uint32_t hooks[2] = {0, 0};
    Rigidbody* body = nullptr;  // the body whose object bodyObject is
    GameObject* bodyObject = nullptr;
  };
  std::vector<Heard> heard;  // by proxy slot: the collider's object, then its body's
  static constexpr std::uint32_t kEventHooks =
      Behaviour::kHookTriggerEnter | Behaviour::kHookTriggerStay | Behaviour::kHookTriggerExit |
      Behaviour::kHookCollisionEnter;

  // Calls fn on every behaviour of the collider's object and, when it differs, of its
  // body's object, that overrides the hook; skips objects that are inactive or being
  // destroyed. An object whose components are unchanged since a walk found none that
  // hears the hook is skipped without reading them.
  template <class Fn>
  void Deliver(Collider& c, std::uint32_t hook, Fn&& fn) {
    const auto slot = static_cast<std::size_t>(c.proxy_);
    if (heard.size() < proxies.size()) heard.resize(proxies.size());
    GameObject* targets[2] = {&c.gameObject(), nullptr};
    if (Rigidbody* rb = proxies[slot].body) {
      Heard& h = heard[slot];
      if (h.body != rb) {
        h.body = rb;
        h.bodyObject = &rb->gameObject();
      }
      if (h.bodyObject != targets[0]) targets[1] = h.bodyObject;
    }
    for (int t = 0; t < 2; ++t) {
      GameObject* g = targets[t];
      if (!g) continue;
      if (const Heard& h = heard[slot];
          h.version[t] == g->componentsVersion() && (h.hooks[t] & hook) == 0)
        continue;
      if (!g->activeInHierarchy() || g->destroyPending()) continue;
      receivers.clear();
      std::uint32_t hooks = 0;
      for (const auto& comp : g->components())
        if (Behaviour* b = AsBehaviour(*comp)) {
          for (std::uint32_t bits = kEventHooks; bits != 0; bits &= bits - 1)
            if (b->Hears(bits & ~(bits - 1))) hooks |= bits & ~(bits - 1);
          if (b->Hears(hook)) receivers.emplace_back(b);
        }
      heard[slot].version[t] = g->componentsVersion();
      heard[slot].hooks[t] = hooks;
      if (receivers.empty()) continue;
      // A handler may destroy or deactivate things: re-check before each call.
      Ref<GameObject> owner(g);
      std::vector<Ref<Behaviour>> list;
      list.swap(receivers);
      for (auto& r : list) {
        if (!owner || !owner->activeInHierarchy() || owner->destroyPending()) break;
        if (r) fn(*r);
      }
      list.swap(receivers);
    }
  }

  [[nodiscard]] int InstanceOf(int id) const noexcept {
    return proxies[static_cast<std::size_t>(id)].order;
  }

  // The collider in slot `id` if it is still the one with instance id `instance`.
  [[nodiscard]] Collider* Live(int id, int instance) const noexcept {
    Collider* c = proxies[static_cast<std::size_t>(id)].collider;
    return c && c->GetInstanceID() == instance ? c : nullptr;
  }

  void Dispatch() {
    dispatching.swap(events);
    for (const Event& ev : dispatching) {
      auto live = [&] { return Live(ev.a, ev.idA) && Live(ev.b, ev.idB); };
      if (!live()) continue;
      if (ev.kind == EventKind::CollisionEnter) {
        for (int side = 0; side < 2; ++side) {
          if (!live()) break;
          Collider& self = *Live(side == 0 ? ev.a : ev.b, side == 0 ? ev.idA : ev.idB);
          Collider& other = *Live(side == 0 ? ev.b : ev.a, side == 0 ? ev.idB : ev.idA);
          Collision col;
          col.collider = &other;
          col.rigidbody = proxies[static_cast<std::size_t>(other.proxy_)].body;
          col.transform = &other.transform();
          col.gameObject = &other.gameObject();
          col.relativeVelocity = side == 0 ? ev.vb - ev.va : ev.va - ev.vb;
          col.contact.point = ev.contact.point;
          col.contact.normal = side == 0 ? ev.contact.normal : -ev.contact.normal;
          col.contact.separation = -ev.contact.depth;
          col.contact.thisCollider = &self;
          col.contact.otherCollider = &other;
          Deliver(self, Behaviour::kHookCollisionEnter,
                  [&col](Behaviour& b) { b.OnCollisionEnter(col); });
        }
        continue;
      }
      // The trigger's side hears first.
      bool bFirst = !Live(ev.a, ev.idA)->isTrigger && Live(ev.b, ev.idB)->isTrigger;
      for (int n = 0; n < 2; ++n) {
        if (!live()) break;
        bool sideA = (n == 0) != bFirst;
        Collider& self = *Live(sideA ? ev.a : ev.b, sideA ? ev.idA : ev.idB);
        Collider& other = *Live(sideA ? ev.b : ev.a, sideA ? ev.idB : ev.idA);
        switch (ev.kind) {
          case EventKind::TriggerEnter:
            Deliver(self, Behaviour::kHookTriggerEnter,
                    [&other](Behaviour& b) { b.OnTriggerEnter(other); });
            break;
          case EventKind::TriggerStay:
            Deliver(self, Behaviour::kHookTriggerStay,
                    [&other](Behaviour& b) { b.OnTriggerStay(other); });
            break;
          case EventKind::TriggerExit:
            Deliver(self, Behaviour::kHookTriggerExit,
                    [&other](Behaviour& b) { b.OnTriggerExit(other); });
            break;
          case EventKind::CollisionEnter:
            break;
        }
      }
    }
    dispatching.clear();
  }

  // --- the step ----------------------------------------------------------------

  void Integrate(Body& b, const Vec3& gravity, float dt) {
    Rigidbody& rb = *b.rb;
    Transform& tr = rb.transform();
    Vec3 pos = tr.position();
    Quat rot = tr.rotation();
    Vec3 startPos = pos;
    Quat startRot = rot;
    if (rb.isKinematic) {
      rb.sleeping_ = false;
      if (rb.hasMoveTarget_) pos = rb.moveTarget_;
      if (rb.hasRotateTarget_) rot = rb.rotateTarget_;
      // Moved by MovePosition or by the game since the last step: that is its velocity.
      rb.stepVelocity_ = (pos - rb.lastPosition_) / dt;
    } else if (rb.sleeping_) {
      rb.stepVelocity_ = Vec3{0, 0, 0};
    } else {
      if (rb.hasMoveTarget_) pos = rb.moveTarget_;
      if (rb.hasRotateTarget_) rot = rb.rotateTarget_;
      Vec3 acc = rb.force_;
      if (rb.useGravity) acc += gravity;
      Vec3 v = rb.velocity + acc * dt;
      v *= 1.f / (1.f + std::max(rb.drag, 0.f) * dt);
      v = Constrain(v, rb.constraints, 1);
      Vec3 w = Constrain(rb.angularVelocity, rb.constraints, 4);
      w *= 1.f / (1.f + std::max(rb.angularDrag, 0.f) * dt);
      rb.velocity = v;
      rb.angularVelocity = w;
      pos += v * dt;
      float angle = Magnitude(w) * dt;
      if (angle > 0.f) rot = glm::normalize(glm::angleAxis(angle, w / Magnitude(w)) * rot);
      rb.stepVelocity_ = v;
    }
    rb.force_ = Vec3{0, 0, 0};
    rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    b.impactVelocity = rb.stepVelocity_;
    if (pos == startPos && rot == startRot) return;
    if (pos != startPos) tr.SetPosition(pos);
    if (rot != startRot) tr.SetRotation(rot);
    RefreshBody(b);
  }

  // The solid colliders each awake dynamic body may touch this step, gathered once
  // (from the loose boxes of its colliders) for all the push-out passes.
  void GatherSolvePairs() {
    solvePairs.clear();
    for (std::size_t slot = 0; slot < bodies.size(); ++slot) {
      Rigidbody& rb = *bodies[slot].rb;
      if (rb.isKinematic || rb.sleeping_) continue;
      for (int id : bodies[slot].colliders) {
        const Proxy& me = proxies[static_cast<std::size_t>(id)];
        if (me.trigger) continue;
        Candidates(trees[kMoving].box(me.leaf), {TouchingLayers(me.layer), TreeFilter::kSolid});
        for (int q : candidates) {
          const Proxy& other = proxies[static_cast<std::size_t>(q)];
          if (q == id || other.body == &rb || Ignored(id, q)) continue;
          // A body nested in this one (or holding it) moves with it: pushing would chase.
          if (Rigidbody* ob = other.body; ob && (ob->transform().IsChildOf(rb.transform()) ||
                                                 rb.transform().IsChildOf(ob->transform())))
            continue;
          solvePairs.push_back({static_cast<int>(slot), id, q});
        }
      }
    }
  }

  // Pushes a dynamic body's collider out of one solid collider it overlaps.
  void SolvePair(const SolveEntry& e, float friction) {
    Body& b = bodies[static_cast<std::size_t>(e.body)];
    Rigidbody& rb = *b.rb;
    if (rb.sleeping_) return;
    const Proxy& me = proxies[static_cast<std::size_t>(e.me)];
    const Proxy& other = proxies[static_cast<std::size_t>(e.other)];
    if (!me.aabb.Overlaps(other.aabb)) return;
    ShapeContact c;
    if (!geom::Contact(me.shape, other.shape, 0.f, c) || c.depth <= kSlop) return;
    Rigidbody* ob = other.body;
    bool shared = ob && !ob->isKinematic && !ob->sleeping_;
    float wa = HasConstraint(rb.constraints, RigidbodyConstraints::FreezePosition)
                   ? 0.f
                   : 1.f / std::max(rb.mass, 1e-4f);
    float wb = shared && !HasConstraint(ob->constraints, RigidbodyConstraints::FreezePosition)
                   ? 1.f / std::max(ob->mass, 1e-4f)
                   : 0.f;
    if (wa + wb <= 0.f) return;
    float fa = wa / (wa + wb), fb = wb / (wa + wb);
    Vec3 push = c.normal * (c.depth - kSlop);
    Vec3 vOther = ob ? (ob->isKinematic ? ob->stepVelocity_ : ob->velocity) : Vec3{0, 0, 0};
    Vec3 rel = rb.velocity - vOther;
    float vn = Dot(rel, c.normal);
    if (vn < 0.f) {
      // The normal part of the approach goes (no bounce); sliding is slowed by
      // friction in proportion to it (Coulomb: at most friction × that change).
      Vec3 vt = rel - c.normal * vn;
      float slide = Magnitude(vt);
      Vec3 change = c.normal * vn;
      if (slide > 0.f) change += vt * (std::min(slide, friction * -vn) / slide);
      rb.velocity = Constrain(rb.velocity - change * fa, rb.constraints, 1);
      if (wb > 0.f) ob->velocity = Constrain(ob->velocity + change * fb, ob->constraints, 1);
    }
    if (fa > 0.f) {
      Transform& tr = rb.transform();
      tr.SetPosition(tr.position() + Constrain(push * fa, rb.constraints, 1));
      RefreshBody(b);
    }
    if (wb > 0.f) {
      Transform& tr = ob->transform();
      tr.SetPosition(tr.position() - Constrain(push * fb, ob->constraints, 1));
      RefreshBody(bodies[static_cast<std::size_t>(ob->slot_)]);
    }
  }

  void UpdateSleep(Body& b, float sleepDelay, float dt) {
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic || rb.sleeping_) return;
    float limit = std::max(rb.sleepThreshold, 0.f);
    if (Magnitude(rb.velocity) < limit && Magnitude(rb.angularVelocity) < limit) {
      rb.stillTime_ += dt;
      if (rb.stillTime_ >= sleepDelay) rb.Sleep();
    } else {
      rb.stillTime_ = 0.f;
    }
  }

  // Tests one pair: `first` is on a body and, when both are, the one earlier in the
  // moving list (so a pair is always computed the same way round, whichever side
  // found it).
  void TestPair(int first, int second, float contactOffset) {
    const Proxy& p = proxies[static_cast<std::size_t>(first)];
    const Proxy& o = proxies[static_cast<std::size_t>(second)];
    ShapeContact c;
    if (p.trigger || o.trigger) {
      if (!p.aabb.Overlaps(o.aabb)) return;
      ++narrowPhaseTests;
      if (geom::Overlaps(p.shape, o.shape))
        newTriggers.push_back(
            {PairKey(first, second), std::min(first, second), std::max(first, second)});
      return;
    }
    if (!IsDynamic(p.body) && !IsDynamic(o.body)) return;
    ++narrowPhaseTests;
    if (!geom::Contact(p.shape, o.shape, contactOffset, c)) return;
    Vec3 vp = bodies[static_cast<std::size_t>(p.body->slot_)].impactVelocity;
    Vec3 vo =
        o.body ? bodies[static_cast<std::size_t>(o.body->slot_)].impactVelocity : Vec3{0, 0, 0};
    if (first < second) {
      newContacts.push_back({PairKey(first, second), first, second, c, vp, vo});
    } else {
      c.normal = -c.normal;
      newContacts.push_back({PairKey(first, second), second, first, c, vo, vp});
    }
  }

  // Finds this step's trigger overlaps and solid contacts and queues their events.
  // A pair of two colliders that did not change since the last search keeps its
  // result (a resting body on the ground, a trigger that stays where it is): only the
  // colliders that changed look for partners.
  void FindPairs(float contactOffset) {
    newTriggers.clear();
    newContacts.clear();
    if (contactOffset != lastContactOffset) rescanAll = true;
    lastContactOffset = contactOffset;
    // A body switched between kinematic and dynamic changes which contacts count.
    for (Body& b : bodies)
      if (b.rb->isKinematic != b.wasKinematic) {
        b.wasKinematic = b.rb->isKinematic;
        for (int id : b.colliders) MarkChanged(id);
      }
    auto again = [this](const Proxy& p) { return rescanAll || p.changed; };
    if (!rescanAll) {
      for (const Pair& t : triggers)
        if (!proxies[static_cast<std::size_t>(t.a)].changed &&
            !proxies[static_cast<std::size_t>(t.b)].changed)
          newTriggers.push_back(t);
      for (const ContactRec& c : contacts)
        if (!proxies[static_cast<std::size_t>(c.a)].changed &&
            !proxies[static_cast<std::size_t>(c.b)].changed)
          newContacts.push_back(c);
    }
    Vec3 grow{contactOffset, contactOffset, contactOffset};
    // What a changed collider on a body would find querying both trees with its box
    // grown by the contact offset: the static colliders from its near list, the moving
    // ones from one walk over the moving tree's pairs (or, when few changed, a query
    // each). Which pairs are tested, and which way round, is the same either way; the
    // order of the tests is not, and needs not be: the results are sorted by key.
    int changedMoving = 0;
    for (std::size_t mi = 0; mi < moving.size(); ++mi) {
      int id = moving[mi];
      const Proxy& p = proxies[static_cast<std::size_t>(id)];
      if (!again(p)) continue;
      ++changedMoving;
      const Aabb box{p.aabb.min - grow, p.aabb.max + grow};
      for (const NearEntry& e :
           NearStatics(mi, box, {TouchingLayers(p.layer), TreeFilter::kAnyKind}))
        if (e.box.Overlaps(box) && !Ignored(id, e.id)) TestPair(id, e.id, contactOffset);
    }
    // A moving-tree leaf q found by the changed collider id on a body.
    auto consider = [&](int id, int q) {
      const Proxy& p = proxies[static_cast<std::size_t>(id)];
      if (!p.body || !again(p)) return;
      const Proxy& o = proxies[static_cast<std::size_t>(q)];
      if (o.body == p.body || (TouchingLayers(p.layer) & FilterOf(o).layers) == 0) return;
      if (!trees[kMoving].box(o.leaf).Overlaps({p.aabb.min - grow, p.aabb.max + grow})) return;
      bool earlier = o.body && o.movingIndex < p.movingIndex;
      // Two changed colliders on bodies see each other; the earlier one keeps the pair.
      if ((earlier && again(o)) || Ignored(id, q)) return;
      if (earlier) {
        TestPair(q, id, contactOffset);
      } else {
        TestPair(id, q, contactOffset);
      }
    };
    if (changedMoving * 8 < trees[kMoving].leafCount()) {
      for (int id : moving) {
        const Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (!again(p)) continue;
        candidates.clear();
        AddCandidates(kMoving, {p.aabb.min - grow, p.aabb.max + grow},
                      {TouchingLayers(p.layer), TreeFilter::kAnyKind});
        for (int q : candidates)
          if (q != id) consider(id, q);
      }
    } else {
      trees[kMoving].SelfPairs(
          contactOffset,
          [this](std::uint32_t a, std::uint32_t b) { return (TouchingAny(a) & b) != 0; },
          [&](int x, int y) {
            consider(x, y);
            consider(y, x);
          });
    }
    // Changed colliders without a body (placed, moved by SyncTransform, switched) find
    // the unchanged bodies' colliders they meet; changed ones found them above.
    if (!rescanAll) {
      changedStatics.clear();
      for (int id : changedList) {
        const Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (p.collider && !p.body && p.changed) changedStatics.push_back(id);
      }
      std::sort(changedStatics.begin(), changedStatics.end());
      changedStatics.erase(std::unique(changedStatics.begin(), changedStatics.end()),
                           changedStatics.end());
      for (int id : changedStatics) {
        const Proxy& p = proxies[static_cast<std::size_t>(id)];
        const Aabb box{p.aabb.min - grow, p.aabb.max + grow};
        candidates.clear();
        AddCandidates(kMoving, box, {TouchingLayers(p.layer), TreeFilter::kAnyKind});
        for (int q : candidates) {
          const Proxy& o = proxies[static_cast<std::size_t>(q)];
          if (!o.body || o.changed || Ignored(id, q)) continue;
          TestPair(q, id, contactOffset);
        }
      }
    }
    for (int id : changedList) proxies[static_cast<std::size_t>(id)].changed = false;
    changedList.clear();
    rescanAll = false;
    std::sort(newTriggers.begin(), newTriggers.end(),
              [](const Pair& a, const Pair& b) { return a.key < b.key; });
    std::sort(newContacts.begin(), newContacts.end(),
              [](const ContactRec& a, const ContactRec& b) { return a.key < b.key; });

    // Contacts: new ones report; a sleeping body touched by a moving one, or losing a
    // contact, wakes.
    std::size_t j = 0;
    for (const ContactRec& c : newContacts) {
      while (j < contacts.size() && contacts[j].key < c.key) {
        WakeBody(proxies[static_cast<std::size_t>(contacts[j].a)].body);
        WakeBody(proxies[static_cast<std::size_t>(contacts[j].b)].body);
        ++j;
      }
      bool known = j < contacts.size() && contacts[j].key == c.key;
      if (known) {
        ++j;
      } else {
        events.push_back({EventKind::CollisionEnter, c.a, c.b, InstanceOf(c.a), InstanceOf(c.b),
                          c.contact, c.va, c.vb});
      }
      Rigidbody* ra = proxies[static_cast<std::size_t>(c.a)].body;
      Rigidbody* rbb = proxies[static_cast<std::size_t>(c.b)].body;
      bool movedA = ra && bodies[static_cast<std::size_t>(ra->slot_)].moved && !ra->sleeping_;
      bool movedB = rbb && bodies[static_cast<std::size_t>(rbb->slot_)].moved && !rbb->sleeping_;
      if (movedA || (!known && ra && !ra->sleeping_)) WakeBody(rbb);
      if (movedB || (!known && rbb && !rbb->sleeping_)) WakeBody(ra);
    }
    for (; j < contacts.size(); ++j) {
      WakeBody(proxies[static_cast<std::size_t>(contacts[j].a)].body);
      WakeBody(proxies[static_cast<std::size_t>(contacts[j].b)].body);
    }
    contacts.swap(newContacts);

    // Triggers: enter, stay, exit by merging the sorted old and new pair lists.
    std::size_t i = 0;
    j = 0;
    auto push = [this](EventKind k, const Pair& p) {
      events.push_back({k, p.a, p.b, InstanceOf(p.a), InstanceOf(p.b), ShapeContact{},
                        Vec3{0, 0, 0}, Vec3{0, 0, 0}});
    };
    while (i < triggers.size() || j < newTriggers.size()) {
      if (j == newTriggers.size() ||
          (i < triggers.size() && triggers[i].key < newTriggers[j].key)) {
        const Pair& old = triggers[i++];
        // A pair that stopped being a trigger pair (isTrigger switched off) ends silently.
        if (proxies[static_cast<std::size_t>(old.a)].trigger ||
            proxies[static_cast<std::size_t>(old.b)].trigger)
          push(EventKind::TriggerExit, old);
      } else if (i == triggers.size() || newTriggers[j].key < triggers[i].key) {
        push(EventKind::TriggerEnter, newTriggers[j++]);
      } else {
        push(EventKind::TriggerStay, newTriggers[j++]);
        ++i;
      }
    }
    triggers.swap(newTriggers);
  }
};

Physics::Physics(World& world) : world_(&world), impl_(std::make_unique<Impl>()) {}
Physics::~Physics() {
  // Colliders and bodies still registered (there should be none once the scene is
  // gone) forget this world.
  for (auto& p : impl_->proxies)
    if (p.collider) {
      if (p.watching) p.transform->Unwatch();
      p.collider->physics_ = nullptr;
      p.collider->proxy_ = -1;
    }
  for (auto& b : impl_->bodies) {
    b.rb->physics_ = nullptr;
    b.rb->slot_ = -1;
  }
}

Physics& Physics::Of(World& world) {
  if (Physics* p = world.services().Get<Physics>()) return *p;
  Physics& p = world.services().Set(std::make_unique<Physics>(world));
  // One stepper per world, looking the physics up at each step: a physics removed from
  // the services is skipped, a replacement is stepped once.
  if (!world.services().Get<StepperMark>()) {
    world.services().Set(std::make_unique<StepperMark>());
    World* w = &world;
    world.AddFixedStepper([w](float dt) {
      if (Physics* ph = Find(*w)) ph->Simulate(dt);
    });
  }
  return p;
}

Physics* Physics::Find(World& world) noexcept {
  return world.services().Get<Physics>();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  auto set = [this, ignore](int a, int b) {
    if (ignore) {
      impl_->ignore[a] |= 1u << b;
    } else {
      impl_->ignore[a] &= ~(1u << b);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  impl_->rescanAll = true;
  impl_->touchingStale = true;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const noexcept {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !impl_->LayersTouch(layerA, layerB);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a.physics_ != this || b.physics_ != this || &a == &b) return;
  auto& v = impl_->ignoredPairs;
  std::uint64_t key = PairKey(a.proxy_, b.proxy_);
  auto it = std::lower_bound(v.begin(), v.end(), key);
  bool present = it != v.end() && *it == key;
  if (ignore && !present) v.insert(it, key);
  if (!ignore && present) v.erase(it);
  impl_->rescanAll = true;
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) const noexcept {
  if (a.physics_ != this || b.physics_ != this) return false;
  return impl_->Ignored(a.proxy_, b.proxy_);
}

std::size_t Physics::colliderCount() const noexcept {
  return impl_->colliderCount;
}
std::size_t Physics::bodyCount() const noexcept {
  return impl_->bodies.size();
}
std::uint64_t Physics::narrowPhaseTests() const noexcept {
  return impl_->narrowPhaseTests;
}

// --- registration ----------------------------------------------------------------

void Physics::Register(Collider& c) {
  if (c.physics_) return;
  Impl& m = *impl_;
  int id;
  if (!m.freeProxies.empty()) {
    id = m.freeProxies.back();
    m.freeProxies.pop_back();
  } else {
    id = static_cast<int>(m.proxies.size());
    m.proxies.emplace_back();
  }
  Impl::Proxy& p = m.proxies[static_cast<std::size_t>(id)];
  p = Impl::Proxy{};
  p.collider = &c;
  p.transform = &c.transform();
  p.order = c.GetInstanceID();
  c.physics_ = this;
  c.proxy_ = id;
  ++m.colliderCount;
  m.MarkChanged(id);
  m.Refresh(id, true);
  m.pending.push_back(id);
}

void Physics::Unregister(Collider& c) {
  if (c.physics_ != this) return;
  Impl& m = *impl_;
  int id = c.proxy_;
  m.Attach(id, nullptr);
  m.SetWatch(id, false);
  Impl::Proxy& p = m.proxies[static_cast<std::size_t>(id)];
  if (p.leaf >= 0) m.trees[p.tree].Remove(p.leaf);
  m.DropPairs(id);
  p = Impl::Proxy{};
  m.freeProxies.push_back(id);
  --m.colliderCount;
  c.physics_ = nullptr;
  c.proxy_ = -1;
}

void Physics::Resync(Collider& c) {
  if (c.physics_ != this) return;
  Impl& m = *impl_;
  Impl::Proxy& p = m.proxies[static_cast<std::size_t>(c.proxy_)];
  Aabb before = p.aabb;
  m.Attach(c.proxy_, Impl::FindBody(c));
  m.SetWatch(c.proxy_, !p.body);
  m.ReadShape(c.proxy_);
  if (!p.body && (p.aabb.min != before.min || p.aabb.max != before.max)) p.roams = true;
  m.PlaceInTree(c.proxy_);
}

void Physics::Refilter(Collider& c) {
  if (c.physics_ != this) return;
  impl_->ReadFilter(c.proxy_);
}

Rigidbody* Physics::AttachedBody(int proxy) const noexcept {
  return impl_->proxies[static_cast<std::size_t>(proxy)].body;
}

void Physics::Register(Rigidbody& b) {
  if (b.physics_) return;
  Impl& m = *impl_;
  b.physics_ = this;
  b.slot_ = static_cast<int>(m.bodies.size());
  m.bodies.push_back(Impl::Body{&b, {}, Vec3{0, 0, 0}, false});
  b.lastPosition_ = b.transform().position();
  b.lastRotation_ = b.transform().rotation();
  // Colliders on this object and below now move with it (unless a nearer body holds them).
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
    if (c->physics_ == this) m.Refresh(c->proxy_, true);
}

void Physics::Unregister(Rigidbody& b, bool fromDestructor) {
  if (b.physics_ != this) return;
  Impl& m = *impl_;
  std::vector<int> held = m.bodies[static_cast<std::size_t>(b.slot_)].colliders;
  for (int id : held) m.Attach(id, nullptr);
  std::size_t slot = static_cast<std::size_t>(b.slot_);
  if (slot + 1 != m.bodies.size()) {
    m.bodies[slot] = std::move(m.bodies.back());
    m.bodies[slot].rb->slot_ = static_cast<int>(slot);
  }
  m.bodies.pop_back();
  b.physics_ = nullptr;
  b.slot_ = -1;
  // Its colliders fall back to a body further up, or become static.
  for (int id : held) {
    if (fromDestructor) {
      m.PlaceInTree(id);
    } else {
      m.Refresh(id, true);
    }
  }
}

void Physics::SyncBody(Rigidbody& b) {
  if (b.physics_ != this) return;
  impl_->RefreshBody(impl_->bodies[static_cast<std::size_t>(b.slot_)]);
}

void Physics::SyncTransforms() {
  Impl& m = *impl_;
  m.pending.clear();
  for (std::size_t id = 0; id < m.proxies.size(); ++id)
    if (m.proxies[id].collider) m.Refresh(static_cast<int>(id), true);
  m.MaybeRebuildStatic();
}

// --- the step --------------------------------------------------------------------

void Physics::Simulate(float dt) {
  if (!(dt > 0.f)) return;
  Impl& m = *impl_;
  ReadMovedStatics();
  m.FlushPending();
  // 1. The game may have moved bodies (or their colliders) since the last step.
  for (Impl::Body& b : m.bodies) {
    Rigidbody& rb = *b.rb;
    if (rb.sleeping_) {
      Transform& tr = rb.transform();
      if (rb.velocity != Vec3{0, 0, 0} || rb.angularVelocity != Vec3{0, 0, 0} ||
          tr.position() != rb.lastPosition_ || tr.rotation() != rb.lastRotation_)
        rb.WakeUp();
    }
  }
  for (std::size_t i = 0; i < m.moving.size(); ++i) {
    m.RefreshIfMoved(m.moving[i]);
  }
  // 2. Integrate.
  for (Impl::Body& b : m.bodies) m.Integrate(b, gravity, dt);
  // 3. Push dynamic bodies out of what they overlap.
  m.GatherSolvePairs();
  for (int it = 0; it < std::max(solverIterations, 1); ++it)
    for (const Impl::SolveEntry& e : m.solvePairs) m.SolvePair(e, std::max(friction, 0.f));
  // 4. Sleep, and remember the pose this step leaves.
  for (Impl::Body& b : m.bodies) {
    m.UpdateSleep(b, sleepDelay, dt);
    Transform& tr = b.rb->transform();
    Vec3 p = tr.position();
    Quat q = tr.rotation();
    // Moved this step beyond rounding: what wakes sleeping bodies it touches.
    b.moved = SqrMagnitude(p - b.rb->lastPosition_) > 1e-8f ||
              std::fabs(glm::dot(q, b.rb->lastRotation_)) < 1.f - 1e-7f;
    b.rb->lastPosition_ = p;
    b.rb->lastRotation_ = q;
    // A body under a parent may have been carried by a body above it: read its
    // colliders again so that pairs and queries see where the step left them.
    if (tr.parent())
      for (int id : b.colliders) m.RefreshIfMoved(id);
  }
  // 5. Pairs and events.
  m.FindPairs(contactOffset);
  m.Dispatch();
}

// --- queries ---------------------------------------------------------------------

void Physics::Prepare() {
  if (autoSyncTransforms) {
    SyncTransforms();
  } else {
    ReadMovedStatics();
    impl_->FlushPending();
  }
}

void Physics::ReadMovedStatics() {
  Impl& m = *impl_;
  world_->scene().TakeMoved(m.movedObjects);
  for (const Ref<GameObject>& ref : m.movedObjects) {
    GameObject* g = ref.get();
    if (!g) continue;
    for (const auto& comp : g->components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (c && c->physics_ == this && !m.proxies[static_cast<std::size_t>(c->proxy_)].body)
        Resync(*c);
    }
  }
  m.movedObjects.clear();
}

namespace {
bool HitTriggers(QueryTriggerInteraction q, bool global) noexcept {
  return q == QueryTriggerInteraction::UseGlobal ? global : q == QueryTriggerInteraction::Collide;
}
// Unit direction, or false for a zero or invalid one or a negative length.
bool Direction(Vec3 d, float maxDistance, Vec3& out) noexcept {
  return maxDistance >= 0.f && geom::QueryDirection(d, out);
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  Prepare();
  Vec3 dir;
  if (!Direction(direction, maxDistance, dir)) return false;
  ShapeHit h;
  int id = impl_->Cast(origin, dir, 0.f, maxDistance, layerMask,
                       HitTriggers(triggers, queriesHitTriggers), h);
  if (id < 0) return false;
  hit = impl_->MakeHit(id, h);
  return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  RaycastAll(out, origin, direction, maxDistance, layerMask, triggers);
  return out;
}

void Physics::RaycastAll(std::vector<RaycastHit>& out, Vec3 origin, Vec3 direction,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  out.clear();
  Prepare();
  Vec3 dir;
  if (!Direction(direction, maxDistance, dir)) return;
  impl_->CastAll(out, origin, dir, 0.f, maxDistance, layerMask,
                 HitTriggers(triggers, queriesHitTriggers));
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Prepare();
  Vec3 dir;
  if (!Direction(direction, maxDistance, dir) || !(radius >= 0.f)) return false;
  ShapeHit h;
  int id = impl_->Cast(origin, dir, radius, maxDistance, layerMask,
                       HitTriggers(triggers, queriesHitTriggers), h);
  if (id < 0) return false;
  hit = impl_->MakeHit(id, h);
  return true;
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                      Quat orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  Prepare();
  Vec3 dir;
  if (!Direction(direction, maxDistance, dir)) return false;
  Vec3 h = glm::abs(halfExtents);
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = center;
  box.rotation = orientation;
  box.halfExtents = h;
  // The box stays within its own bounds' reach of the centre's ray.
  Vec3 reach = box.bounds().extents();
  float grow = std::max(reach.x, std::max(reach.y, reach.z));
  ShapeHit best;
  int id = impl_->CastWith(center, dir, grow, maxDistance, layerMask,
                           HitTriggers(triggers, queriesHitTriggers), best,
                           [&](const WorldShape& s, float limit, ShapeHit& out) {
                             return geom::BoxCastShape(center, h, orientation, dir, limit, s, out);
                           });
  if (id < 0) return false;
  hit = impl_->MakeHit(id, best);
  return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Prepare();
  Vec3 dir;
  if (!Direction(direction, maxDistance, dir) || !(radius >= 0.f)) return out;
  impl_->CastAll(out, origin, dir, radius, maxDistance, layerMask,
                 HitTriggers(triggers, queriesHitTriggers));
  return out;
}

const std::vector<int>& Physics::SphereOverlapIds(Vec3 position, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers,
                                                  bool firstOnly) {
  std::vector<int>& ids = impl_->overlapIds;
  ids.clear();
  if (!(radius >= 0.f)) return ids;
  Prepare();
  Vec3 r{radius, radius, radius};
  impl_->Overlap(
      Aabb{position - r, position + r}, layerMask, HitTriggers(triggers, queriesHitTriggers),
      firstOnly, [&](const WorldShape& s) { return geom::OverlapSphere(s, position, radius); },
      ids);
  return ids;
}

const std::vector<int>& Physics::BoxOverlapIds(Vec3 center, Vec3 halfExtents, Quat orientation,
                                               int layerMask, QueryTriggerInteraction triggers,
                                               bool firstOnly) {
  Prepare();
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = center;
  box.rotation = orientation;
  box.halfExtents = glm::abs(halfExtents);
  std::vector<int>& ids = impl_->overlapIds;
  impl_->Overlap(
      box.bounds(), layerMask, HitTriggers(triggers, queriesHitTriggers), firstOnly,
      [&](const WorldShape& s) {
        return geom::OverlapBox(s, center, box.halfExtents, orientation);
      },
      ids);
  return ids;
}

std::vector<Collider*> Physics::CollidersOf(const std::vector<int>& ids) const {
  std::vector<Collider*> out;
  out.reserve(ids.size());
  for (int id : ids) out.push_back(impl_->proxies[static_cast<std::size_t>(id)].collider);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return CollidersOf(SphereOverlapIds(position, radius, layerMask, triggers, false));
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
  return CollidersOf(BoxOverlapIds(center, halfExtents, orientation, layerMask, triggers, false));
}

bool Physics::CheckSphere(Vec3 position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  return !SphereOverlapIds(position, radius, layerMask, triggers, true).empty();
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
  return !BoxOverlapIds(center, halfExtents, orientation, layerMask, triggers, true).empty();
}

}  // namespace gw
