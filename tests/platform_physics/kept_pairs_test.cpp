// Pairs kept across steps: a pair of colliders that did not change keeps last step's
// result without a new narrow-phase test, and still reports exactly as a pair tested
// again would; events reach only the behaviours that override their hook; and the
// pairs reported each step match a brute-force loop over every pair of a seeded
// scene in which things move, stop, change layer and switch between trigger and solid.

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "physics_scene.hpp"

namespace gw::test {
namespace {

class KeptPairs : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// A kinematic body's box inside a trigger zone for 1,000 steps, then out. Still, the
// pair is kept; moving about inside the zone, it is tested at every step.
TEST_P(KeptPairs, ATriggerThatStaysSendsOneEnterOneStayPerStepAndOneExit) {
  const bool moving = GetParam();
  std::vector<std::string> log;
  GameObject& zone = Box("Zone", {0, 0, 0}, {10, 10, 10});
  zone.GetComponent<Collider>()->isTrigger = true;
  GameObject& visitor = Box("Visitor", {0, 0, 0});
  Body(visitor, false).isKinematic = true;
  visitor.AddComponent<EventRecorder>(&log);
  Steps(1);
  ASSERT_EQ(log, (std::vector<std::string>{"Enter Visitor Zone"}));
  std::uint64_t tests = physics().narrowPhaseTests();
  for (int i = 1; i < 1000; ++i) {
    if (moving) visitor.transform().SetPosition({std::sin(i * 0.1f), 0, std::cos(i * 0.1f)});
    Steps(1);
  }
  if (moving) {
    EXPECT_GE(physics().narrowPhaseTests() - tests, 999u);
  } else {
    EXPECT_EQ(physics().narrowPhaseTests(), tests) << "a pair that did not change is kept";
  }
  visitor.transform().SetPosition({20, 0, 0});
  Steps(3);
  ASSERT_EQ(log.size(), 1001u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Stay Visitor Zone"), 999);
  EXPECT_EQ(log.back(), "Exit Visitor Zone");
}

// A body that does not move keeps its shape from the step before; its collider grown
// in place, or its object carried by a parent, is read again.
TEST_F(PhysicsTest, AStillBodysColliderChangedInPlaceOrCarriedIsReadAgain) {
  std::vector<std::string> log;
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->isTrigger = true;
  GameObject& holder = scene().Create("Holder");
  GameObject& visitor = scene().Create("Visitor", &holder.transform());
  visitor.transform().SetPosition({3, 0, 0});
  auto& box = visitor.AddComponent<BoxCollider>();
  Body(visitor, false).isKinematic = true;
  visitor.AddComponent<EventRecorder>(&log);
  Steps(3);
  EXPECT_TRUE(log.empty());
  box.size = {5, 1, 1};  // now reaches x = 0.5, inside the zone
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Enter Visitor Zone"}));
  EXPECT_TRUE(physics().CheckSphere({0.8f, 0, 0}, 0.1f, LayerMask::GetMask({0}),
                                    QueryTriggerInteraction::Ignore));
  log.clear();
  holder.transform().SetPosition({10, 0, 0});  // carries the visitor away
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Exit Visitor Zone"}));
  EXPECT_FALSE(physics().CheckSphere({0.8f, 0, 0}, 0.1f, LayerMask::GetMask({0}),
                                     QueryTriggerInteraction::Ignore));
}

INSTANTIATE_TEST_SUITE_P(StillAndMoving, KeptPairs, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Moving" : "Still"; });

// Counts what reaches it; each overrides a different set of hooks.
struct Counts {
  int enter = 0, stay = 0, exit = 0;
};
class StayOnly : public Behaviour {
 public:
  Counts n;
  void OnTriggerStay(Collider&) override { ++n.stay; }
};
class EnterAndExit : public Behaviour {
 public:
  Counts n;
  void OnTriggerEnter(Collider&) override { ++n.enter; }
  void OnTriggerExit(Collider&) override { ++n.exit; }
};
class NoHooks : public Behaviour {};
// Overrides one hook a class above it left alone.
class LateStay : public NoHooks {
 public:
  Counts n;
  void OnTriggerStay(Collider&) override { ++n.stay; }
};

TEST_F(PhysicsTest, TriggerEventsReachOnlyTheBehavioursThatOverrideTheirHook) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.GetComponent<Collider>()->isTrigger = true;
  GameObject& visitor = Box("Visitor", {0, 0, 0});
  Body(visitor, false).isKinematic = true;
  auto& stay = visitor.AddComponent<StayOnly>();
  auto& enterExit = visitor.AddComponent<EnterAndExit>();
  auto& none = visitor.AddComponent<NoHooks>();
  auto& late = visitor.AddComponent<LateStay>();
  Steps(20);
  visitor.transform().SetPosition({10, 0, 0});
  Steps(2);
  EXPECT_EQ(stay.n.stay, 19);
  EXPECT_EQ(late.n.stay, 19);
  EXPECT_EQ(enterExit.n.enter, 1);
  EXPECT_EQ(enterExit.n.exit, 1);
  // Those that do not override a hook are no longer sent it.
  using B = Behaviour;
  EXPECT_TRUE(stay.Hears(B::kHookTriggerStay));
  EXPECT_FALSE(stay.Hears(B::kHookTriggerEnter) || stay.Hears(B::kHookTriggerExit));
  EXPECT_TRUE(enterExit.Hears(B::kHookTriggerEnter) && enterExit.Hears(B::kHookTriggerExit));
  EXPECT_FALSE(enterExit.Hears(B::kHookTriggerStay));
  EXPECT_FALSE(none.Hears(B::kHookTriggerEnter) || none.Hears(B::kHookTriggerStay) ||
               none.Hears(B::kHookTriggerExit));
  EXPECT_TRUE(late.Hears(B::kHookTriggerStay));
  // A copy starts out hearing everything again and learns the same.
  GameObject& copy = scene().Instantiate(visitor);
  copy.transform().SetPosition({0, 0, 0});
  Steps(3);
  EXPECT_EQ(copy.GetComponent<StayOnly>()->n.stay, 19 + 2);  // counts copied, then two more
  EXPECT_EQ(copy.GetComponent<EnterAndExit>()->n.enter, 1 + 1);
}

TEST_F(PhysicsTest, ABehaviourAddedWhereNobodyHeardAnEventHearsTheNextOnes) {
  // A zone and a visitor whose body sits on the parent of its collider: three objects
  // told of each stay, none of which hears it at first.
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.GetComponent<Collider>()->isTrigger = true;
  GameObject& visitor = scene().Create("Visitor");
  Body(visitor, false).isKinematic = true;
  GameObject& foot = Box("Foot", {0, 0, 0});
  foot.transform().SetParent(&visitor.transform());
  foot.GetComponent<Collider>()->SyncTransform();
  for (GameObject* g : {&zone, &visitor, &foot}) g->AddComponent<NoHooks>();
  Steps(5);
  for (GameObject* g : {&zone, &visitor, &foot}) {
    auto& late = g->AddComponent<StayOnly>();
    Steps(3);
    EXPECT_EQ(late.n.stay, 3) << g->name;
  }
  // One removed and another added in the same frame.
  scene().Destroy(*zone.GetComponent<StayOnly>());
  Steps(1);
  auto& next = zone.AddComponent<StayOnly>();
  Steps(2);
  EXPECT_EQ(next.n.stay, 2);
}

TEST_F(PhysicsTest, AMovingBodyMeetsStaticCollidersPlacedRelayeredAndMovedNearIt) {
  // A ball creeping along x (0.01 a step): it stays well within the reach of the static
  // colliders it last looked for, while those change around it.
  std::vector<std::string> log;
  GameObject& ball = Sphere("Ball", {0, 0, 0}, 0.25f);
  Body(ball, false).velocity = {0.5f, 0, 0};
  ball.AddComponent<EventRecorder>(&log);
  Ground();
  physics().IgnoreLayerCollision(0, 9);
  Steps(3);
  GameObject& zone = Box("Zone", {0.4f, 0, 0}, {0.5f, 0.5f, 0.5f});
  zone.GetComponent<Collider>()->isTrigger = true;
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> heard;
  };
  const Change changes[] = {
      {"placed", [] {}, {"Enter Ball Zone"}},
      {"on a layer the ball ignores", [&] { zone.SetLayer(9); }, {"Exit Ball Zone"}},
      {"back on the ball's layer", [&] { zone.SetLayer(0); }, {"Enter Ball Zone"}},
      {"moved away",
       [&] {
         zone.transform().SetPosition({5, 0, 0});
       },
       {"Exit Ball Zone"}},
      {"moved back",
       [&] {
         zone.transform().SetPosition({0.4f, 0, 0});
       },
       {"Enter Ball Zone"}},
  };
  for (const Change& c : changes) {
    c.apply();
    log.clear();
    Steps(1);
    EXPECT_EQ(log, c.heard) << c.what;
  }
}

// Records the trigger pairs reported in a step (Enter or Stay), as instance id pairs.
class PairLog : public Behaviour {
 public:
  std::set<std::pair<int, int>>* now = nullptr;
  std::set<std::pair<int, int>>* entered = nullptr;
  void OnTriggerEnter(Collider& other) override {
    entered->insert(Key(other));
    now->insert(Key(other));
  }
  void OnTriggerStay(Collider& other) override { now->insert(Key(other)); }

 private:
  std::pair<int, int> Key(Collider& other) const {
    int a = GetComponent<Collider>()->GetInstanceID(), b = other.GetInstanceID();
    return {std::min(a, b), std::max(a, b)};
  }
};

class PairsAgainstBruteForce : public PhysicsTest {
 protected:
  std::mt19937 rng{20261225u};
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  std::set<std::pair<int, int>> now, entered;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;

  void Add() {
    GameObject& g = scene().Create("C", Tag{"Untagged"}, Layer{I(0, 3)});
    g.transform().SetPosition({U(-20, 20), U(-3, 3), U(-20, 20)});
    g.transform().SetRotation(Euler(U(0, 360), U(0, 360), U(0, 360)));
    Collider* c;
    if (I(0, 1) == 0) {
      auto& b = g.AddComponent<BoxCollider>();
      b.size = {U(0.5f, 4), U(0.5f, 4), U(0.5f, 4)};
      c = &b;
    } else {
      auto& s = g.AddComponent<SphereCollider>();
      s.radius = U(0.3f, 2);
      c = &s;
    }
    c->isTrigger = I(0, 2) == 0;
    if (I(0, 1) == 0) {
      Rigidbody& rb = Body(g, false);
      rb.isKinematic = I(0, 1) == 0;
      if (I(0, 1) == 0) rb.velocity = {U(-3, 3), 0, U(-3, 3)};
      bodies.push_back(&rb);
    }
    auto& log = g.AddComponent<PairLog>();
    log.now = &now;
    log.entered = &entered;
    colliders.push_back(c);
  }

  // Whether physics must report the pair as overlapping triggers after this step, or
  // -1 where the test computed one way round disagrees with the other (grazing within
  // rounding: left out of the comparison).
  int Overlapping(Collider& a, Collider& b, const WorldShape& sa, const WorldShape& sb) {
    Rigidbody* ra = a.attachedRigidbody();
    Rigidbody* rb = b.attachedRigidbody();
    if ((!ra && !rb) || ra == rb || (!a.isTrigger && !b.isTrigger)) return 0;
    if (physics().GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return 0;
    if (!sa.bounds().Overlaps(sb.bounds())) return 0;
    ShapeContact c1, c2;
    bool one = geom::Contact(sa, sb, 0.f, c1) && c1.depth >= 0.f;
    bool two = geom::Contact(sb, sa, 0.f, c2) && c2.depth >= 0.f;
    return one != two ? -1 : one ? 1 : 0;
  }
};

TEST_F(PairsAgainstBruteForce, ReportedTriggerPairsMatchEveryPairTestedEachStep) {
  physics().IgnoreLayerCollision(1, 2);
  physics().IgnoreLayerCollision(3, 3);
  for (int i = 0; i < 300; ++i) Add();
  std::set<std::pair<int, int>> before;
  int compared = 0, kept = 0;
  for (int step = 0; step < 120; ++step) {
    // The game's changes between steps.
    for (int k = 0; k < 6; ++k) {
      Collider& c = *colliders[static_cast<std::size_t>(I(0, 299))];
      switch (I(0, 4)) {
        case 0:
          c.gameObject().SetLayer(I(0, 3));
          break;
        case 1:
          c.isTrigger = !c.isTrigger;
          break;
        case 2:  // a static collider moved by the game, told to the physics world
          if (!c.attachedRigidbody()) {
            c.transform().SetPosition({U(-20, 20), U(-3, 3), U(-20, 20)});
            c.SyncTransform();
          }
          break;
        case 3: {
          Rigidbody& rb =
              *bodies[static_cast<std::size_t>(I(0, static_cast<int>(bodies.size()) - 1))];
          rb.velocity = I(0, 1) ? Vec3{0, 0, 0} : Vec3{U(-3, 3), 0, U(-3, 3)};
          break;
        }
        default:
          break;
      }
    }
    if (step == 60) physics().IgnoreLayerCollision(1, 2, false);
    now.clear();
    entered.clear();
    Steps(1);
    // Enter exactly for the pairs that were not reported the step before.
    for (const auto& p : now) {
      EXPECT_EQ(entered.count(p) == 1, before.count(p) == 0) << "step " << step;
      if (before.count(p)) ++kept;
    }
    before = now;
    std::vector<WorldShape> shapes;
    for (Collider* c : colliders) shapes.push_back(c->worldShape());
    std::set<std::pair<int, int>> expected;
    for (std::size_t i = 0; i < colliders.size(); ++i)
      for (std::size_t j = i + 1; j < colliders.size(); ++j) {
        Collider& a = *colliders[i];
        Collider& b = *colliders[j];
        auto key = std::make_pair(std::min(a.GetInstanceID(), b.GetInstanceID()),
                                  std::max(a.GetInstanceID(), b.GetInstanceID()));
        int overlap = Overlapping(a, b, shapes[i], shapes[j]);
        if (overlap < 0) now.erase(key);
        if (overlap > 0) expected.insert(key);
      }
    EXPECT_EQ(now, expected) << "step " << step;
    compared += static_cast<int>(expected.size());
  }
  EXPECT_GT(compared, 1000) << "the scene is dense enough for the comparison to mean something";
  EXPECT_GT(kept, 500);
}

}  // namespace
}  // namespace gw::test
