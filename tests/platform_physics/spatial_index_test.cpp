// The spatial index against brute force: thousands of seeded random rays, sweeps and
// overlaps over a few thousand mixed colliders (rotated, scaled, nested, triggers,
// several layers, some on moving bodies), before and after churn. Any disagreement is
// a collider the trees lost, kept stale or pruned wrongly.

#include <algorithm>
#include <random>

#include "physics_scene.hpp"

namespace gw::test {
namespace {

class SpatialIndex : public PhysicsTest {
 protected:
  std::mt19937 rng{20261223u};
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  Quat RandomRotation() { return Euler(U(0, 360), U(0, 360), U(0, 360)); }
  Vec3 RandomDirection() {
    for (;;) {
      Vec3 v{U(-1, 1), U(-1, 1), U(-1, 1)};
      if (SqrMagnitude(v) > 0.01f && SqrMagnitude(v) <= 1.f) return Normalized(v);
    }
  }

  std::vector<Ref<GameObject>> objects;

  void AddRandom(int index) {
    GameObject* parent = nullptr;
    if (index % 7 == 0) {  // nested under a scaled, turned parent
      parent = &scene().Create("Parent");
      parent->transform().SetPosition({U(-200, 200), U(0, 40), U(-200, 200)});
      parent->transform().SetRotation(RandomRotation());
      parent->transform().localScale = {U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)};
    }
    GameObject& g = scene().Create("C" + std::to_string(index), Tag{"Untagged"}, Layer{I(0, 5)},
                                   parent ? &parent->transform() : nullptr);
    if (parent) {
      g.transform().localPosition = {U(-3, 3), U(-3, 3), U(-3, 3)};
    } else {
      g.transform().SetPosition({U(-200, 200), U(0, 50), U(-200, 200)});
    }
    g.transform().localRotation = RandomRotation();
    Collider* c = nullptr;
    switch (I(0, 2)) {
      case 0: {
        auto& b = g.AddComponent<BoxCollider>();
        b.size = {U(0.5f, 20), U(0.5f, 20), U(0.5f, 20)};
        b.center = {U(-1, 1), U(-1, 1), U(-1, 1)};
        if (I(0, 3) == 0) g.transform().localScale = {U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)};
        c = &b;
        break;
      }
      case 1: {
        auto& s = g.AddComponent<SphereCollider>();
        s.radius = U(0.5f, 5);
        c = &s;
        break;
      }
      default: {
        auto& k = g.AddComponent<CapsuleCollider>();
        k.radius = U(0.3f, 2);
        k.height = U(0.5f, 10);
        k.direction = I(0, 2);
        c = &k;
        break;
      }
    }
    c->isTrigger = I(0, 9) == 0;
    if (!parent && I(0, 14) == 0) {  // a moving body
      Rigidbody& rb = Body(g, false);
      rb.velocity = RandomDirection() * U(1, 20);
      rb.angularVelocity = RandomDirection() * U(0, 3);
    }
    objects.emplace_back(parent ? parent : &g);
  }

  static bool RayOnShape(Vec3 o, Vec3 d, float len, const WorldShape& s, RaycastHit& out) {
    ShapeHit h;
    if (!geom::RayShape(o, d, len, s, h)) return false;
    out.distance = h.distance;
    return true;
  }
  static bool Accept(const Collider& c, int mask, QueryTriggerInteraction q) {
    bool triggers = q != QueryTriggerInteraction::Ignore;  // queriesHitTriggers is true here
    if (c.isTrigger && !triggers) return false;
    return ((static_cast<unsigned>(mask) >> c.gameObject().layer()) & 1u) != 0;
  }
  std::vector<Collider*> Live() {
    std::vector<Collider*> out;
    for (Collider* c : scene().FindObjectsOfType<Collider>())
      if (c->enabled()) out.push_back(c);
    return out;
  }
  int RandomMask() {
    switch (I(0, 3)) {
      case 0:
        return Physics::AllLayers;
      case 1:
        return Physics::DefaultRaycastLayers;
      case 2:
        return LayerMask::GetMask({1, 3});
      default:
        return I(0, 63);
    }
  }
  QueryTriggerInteraction RandomTriggers() { return static_cast<QueryTriggerInteraction>(I(0, 2)); }
  float RandomLength() {
    int k = I(0, 2);
    return k == 0 ? geom::kInfinity : k == 1 ? 50.f : 200.f;
  }
  Vec3 RandomOrigin() { return {U(-250, 250), U(-10, 60), U(-250, 250)}; }

  // Compares every query kind against brute force; returns the number of rays that hit.
  int CompareAll(int rays) {
    Physics& ph = physics();
    std::vector<Collider*> live = Live();
    // Poses do not change during the comparison: read each shape once.
    std::vector<WorldShape> shapes;
    for (Collider* c : live) shapes.push_back(c->worldShape());
    int hits = 0;
    for (int r = 0; r < rays; ++r) {
      Vec3 o = RandomOrigin(), d = RandomDirection();
      d /= Magnitude(d);  // unit length, so the query uses these very bits
      float len = RandomLength();
      int mask = RandomMask();
      QueryTriggerInteraction q = RandomTriggers();
      // Brute force: the nearest hit over every live collider, ties by creation order.
      Collider* best = nullptr;
      float bestD = len;
      std::vector<int> all;
      for (std::size_t k = 0; k < live.size(); ++k) {
        Collider* c = live[k];
        if (!Accept(*c, mask, q)) continue;
        RaycastHit h;
        // The collider's own ray test for some rays, the cached shape for the rest.
        if (r < 200 ? !c->Raycast(o, d, h, len) : !RayOnShape(o, d, len, shapes[k], h)) continue;
        all.push_back(c->GetInstanceID());
        if (!best || h.distance < bestD ||
            (h.distance == bestD && c->GetInstanceID() < best->GetInstanceID())) {
          best = c;
          bestD = h.distance;
        }
      }
      RaycastHit hit;
      bool got = ph.Raycast(o, d, hit, len, mask, q);
      EXPECT_EQ(got, best != nullptr) << "ray " << r;
      if (got && best) {
        ++hits;
        EXPECT_EQ(hit.collider, best) << "ray " << r;
        EXPECT_FLOAT_EQ(hit.distance, bestD) << "ray " << r;
      }
      std::vector<int> indexed;
      for (const RaycastHit& h : ph.RaycastAll(o, d, len, mask, q))
        indexed.push_back(h.collider->GetInstanceID());
      std::sort(indexed.begin(), indexed.end());
      std::sort(all.begin(), all.end());
      EXPECT_EQ(indexed, all) << "ray " << r;

      if (r % 6 == 0) {  // sweeps and overlaps are dearer; a sixth of the rays
        float radius = U(0.1f, 3);
        Collider* sweepBest = nullptr;
        float sweepD = len;
        for (std::size_t k = 0; k < live.size(); ++k) {
          Collider* c = live[k];
          if (!Accept(*c, mask, q)) continue;
          ShapeHit h;
          if (!geom::SphereCastShape(o, radius, d, sweepD, shapes[k], h)) continue;
          if (!sweepBest || h.distance < sweepD ||
              (h.distance == sweepD && c->GetInstanceID() < sweepBest->GetInstanceID())) {
            sweepBest = c;
            sweepD = h.distance;
          }
        }
        got = ph.SphereCast(o, radius, d, hit, len, mask, q);
        EXPECT_EQ(got, sweepBest != nullptr) << "sweep " << r;
        if (got && sweepBest) {
          EXPECT_EQ(hit.collider, sweepBest) << "sweep " << r;
          EXPECT_FLOAT_EQ(hit.distance, sweepD) << "sweep " << r;
        }
        Vec3 boxHalf{U(0.2f, 2), U(0.2f, 2), U(0.2f, 2)};
        Quat boxRot = RandomRotation();
        Collider* boxBest = nullptr;
        float boxD = len;
        for (std::size_t k = 0; k < live.size(); ++k) {
          Collider* c = live[k];
          if (!Accept(*c, mask, q)) continue;
          ShapeHit h;
          if (!geom::BoxCastShape(o, boxHalf, boxRot, d, boxD, shapes[k], h)) continue;
          if (!boxBest || h.distance < boxD ||
              (h.distance == boxD && c->GetInstanceID() < boxBest->GetInstanceID())) {
            boxBest = c;
            boxD = h.distance;
          }
        }
        got = ph.BoxCast(o, boxHalf, d, hit, boxRot, len, mask, q);
        EXPECT_EQ(got, boxBest != nullptr) << "box sweep " << r;
        if (got && boxBest) {
          EXPECT_EQ(hit.collider, boxBest) << "box sweep " << r;
          EXPECT_FLOAT_EQ(hit.distance, boxD) << "box sweep " << r;
        }
        float big = U(1, 30);
        Vec3 half{U(1, 20), U(1, 20), U(1, 20)};
        Quat rot = RandomRotation();
        std::vector<Collider*> sphereBrute, boxBrute;
        for (std::size_t k = 0; k < live.size(); ++k) {
          Collider* c = live[k];
          if (!Accept(*c, mask, q)) continue;
          if (geom::OverlapSphere(shapes[k], o, big)) sphereBrute.push_back(c);
          if (geom::OverlapBox(shapes[k], o, half, rot)) boxBrute.push_back(c);
        }
        auto byId = [](Collider* a, Collider* b) {
          return a->GetInstanceID() < b->GetInstanceID();
        };
        std::sort(sphereBrute.begin(), sphereBrute.end(), byId);
        std::sort(boxBrute.begin(), boxBrute.end(), byId);
        EXPECT_EQ(ph.OverlapSphere(o, big, mask, q), sphereBrute) << "overlap " << r;
        EXPECT_EQ(ph.OverlapBox(o, half, rot, mask, q), boxBrute) << "box " << r;
        EXPECT_EQ(ph.CheckSphere(o, big, mask, q), !sphereBrute.empty()) << "check " << r;
      }
    }
    return hits;
  }
};

TEST_F(SpatialIndex, AgreesWithBruteForceBeforeAndAfterChurn) {
  for (int i = 0; i < 2000; ++i) AddRandom(i);
  Steps(1);
  int hits = CompareAll(1500);
  EXPECT_GT(hits, 250);  // the scene is dense enough for the comparison to mean something

  // Bodies fly about (leaving their loose boxes), a sixth of the objects go, some
  // colliders are switched off, new ones come.
  Steps(30);
  for (std::size_t i = 0; i < objects.size(); i += 6)
    if (objects[i]) scene().Destroy(*objects[i]);
  Frame();
  int n = 0;
  for (Collider* c : Live())
    if (++n % 9 == 0) c->SetEnabled(false);
  for (int i = 2000; i < 2500; ++i) AddRandom(i);
  // Some static colliders are moved by the game, twice (the second time they are
  // indexed as moving ones).
  for (int round = 0; round < 2; ++round) {
    int k = 0;
    for (Collider* c : Live())
      if (++k % 10 == 0 && !c->attachedRigidbody() && !c->transform().parent()) {
        c->transform().SetPosition({U(-200, 200), U(0, 50), U(-200, 200)});
        c->SyncTransform();
      }
  }
  Steps(5);
  hits = CompareAll(1500);
  EXPECT_GT(hits, 250);
}

}  // namespace
}  // namespace gw::test
