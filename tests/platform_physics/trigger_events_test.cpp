// Trigger enter / stay / exit across physics steps, on both objects and on the body's
// object, and what happens when a side is disabled, destroyed or switched to solid.

#include "physics_scene.hpp"

namespace gw::test {
namespace {

class TriggerEvents : public PhysicsTest {
 protected:
  std::vector<std::string> log;

  // A trigger box at x = 0 (1 wide) and a ball on a body moving along +X from x = -2 at
  // 10 units per second (0.2 per step): it overlaps from step 7 to step 13.
  void Build() {
    GameObject& zone = Box("Zone", {0, 0, 0});
    zone.GetComponent<Collider>()->isTrigger = true;
    zone.AddComponent<EventRecorder>(&log);
    GameObject& ball = Sphere("Ball", {-2, 0, 0}, 0.25f);
    Body(ball, false).velocity = {10, 0, 0};
    ball.AddComponent<EventRecorder>(&log);
  }
  // Events of one step, then cleared.
  std::vector<std::string> Step() {
    log.clear();
    Steps(1);
    return log;
  }
  using V = std::vector<std::string>;
};

TEST_F(TriggerEvents, EnterStayExitReachBothObjectsInTheirSteps) {
  Build();
  std::vector<V> perStep;
  for (int i = 0; i < 16; ++i) perStep.push_back(Step());
  // Ball centre after step n: -2 + 0.2 n; it overlaps while |x| <= 0.75.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(perStep[static_cast<std::size_t>(i)].empty()) << i;
  EXPECT_EQ(perStep[6], (V{"Enter Zone Ball", "Enter Ball Zone"}));  // x = -0.6
  for (int i = 7; i < 13; ++i)
    EXPECT_EQ(perStep[static_cast<std::size_t>(i)], (V{"Stay Zone Ball", "Stay Ball Zone"})) << i;
  EXPECT_EQ(perStep[13], (V{"Exit Zone Ball", "Exit Ball Zone"}));  // x = 0.8
  EXPECT_TRUE(perStep[14].empty());
}

TEST_F(TriggerEvents, TheBodysObjectHearsAboutItsChildColliders) {
  GameObject& zone = Box("Zone", {0, 0, 0});
  zone.GetComponent<Collider>()->isTrigger = true;
  zone.AddComponent<EventRecorder>(&log);
  GameObject& hero = scene().Create("Hero");
  hero.transform().SetPosition({-2, 0, 0});
  Body(hero, false).velocity = {10, 0, 0};
  hero.AddComponent<EventRecorder>(&log);
  GameObject& foot = Sphere("Foot", {-2, 0, 0}, 0.25f);
  foot.transform().SetParent(&hero.transform());
  foot.GetComponent<Collider>()->SyncTransform();
  foot.AddComponent<EventRecorder>(&log);
  Steps(7);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "Enter Zone Foot");
  // The collider's object, then its body's object; both are told the zone.
  EXPECT_EQ(log[1], "Enter Foot Zone");
  EXPECT_EQ(log[2], "Enter Hero Zone");
}

TEST_F(TriggerEvents, PairsWithoutAnyBodyNeverReport) {
  GameObject& zone = Box("Zone", {0, 0, 0});
  zone.GetComponent<Collider>()->isTrigger = true;
  zone.AddComponent<EventRecorder>(&log);
  GameObject& post = Sphere("Post", {0, 0, 0});
  post.AddComponent<EventRecorder>(&log);
  Steps(3);
  EXPECT_TRUE(log.empty());
  // A kinematic body is enough.
  Body(post, false).isKinematic = true;
  Steps(1);
  EXPECT_EQ(log, (V{"Enter Zone Post", "Enter Post Zone"}));
}

TEST_F(TriggerEvents, DisabledBehavioursStillHearAndInactiveObjectsDoNot) {
  Build();
  auto* zoneRecorder = scene().Find("Zone")->GetComponent<EventRecorder>();
  zoneRecorder->SetEnabled(false);
  Steps(7);
  EXPECT_EQ(log, (V{"Enter Zone Ball", "Enter Ball Zone"}));
}

TEST_F(TriggerEvents, ADisabledColliderSendsNoExitAndEntersAgainWhenEnabled) {
  Build();
  Steps(8);  // inside
  log.clear();
  Collider* ball = scene().Find("Ball")->GetComponent<Collider>();
  ball->SetEnabled(false);
  EXPECT_EQ(Step(), V{});
  // Back on while still inside: a fresh Enter.
  scene().Find("Ball")->GetComponent<Rigidbody>()->velocity = {0, 0, 0};
  ball->SetEnabled(true);
  EXPECT_EQ(Step(), (V{"Enter Zone Ball", "Enter Ball Zone"}));
  // The same for deactivating the zone's object.
  GameObject& zone = *scene().Find("Zone");
  zone.SetActive(false);
  EXPECT_EQ(Step(), V{});
  zone.SetActive(true);
  EXPECT_EQ(Step(), (V{"Enter Zone Ball", "Enter Ball Zone"}));
}

TEST_F(TriggerEvents, NoEventReachesAnObjectBeingDestroyed) {
  Build();
  Steps(8);  // inside
  scene().Destroy(*scene().Find("Ball"));
  // Destroyed at the end of this frame: until then the ball hears nothing while the
  // zone still sees it; afterwards the zone gets no Exit.
  EXPECT_EQ(Step(), (V{"Stay Zone Ball"}));
  EXPECT_EQ(scene().Find("Ball"), nullptr);
  EXPECT_EQ(Step(), V{});
  EXPECT_EQ(Step(), V{});
}

// Destroys the other side when a trigger fires, like a despawn or pickup volume.
class DestroyOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { scene().Destroy(other.gameObject()); }
};

TEST_F(TriggerEvents, AnObjectDestroyedByTheFirstHandlerHearsNothingMore) {
  Build();
  scene().Find("Zone")->AddComponent<DestroyOnEnter>();
  Steps(7);
  // The zone heard the Enter; the ball, destroyed in that handler, did not.
  EXPECT_EQ(log, (V{"Enter Zone Ball"}));
  log.clear();
  Steps(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene().Find("Ball"), nullptr);
}

// On its first Enter, switches off another ball and makes a new collider, which takes
// the slot the switched-off ball left in the physics world.
class SwapOnEnter : public Behaviour {
 public:
  GameObject* off = nullptr;
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider&) override {
    if (!off) return;
    off->SetActive(false);
    off = nullptr;
    GameObject& g = scene().Create("Newcomer");
    g.transform().SetPosition({50, 0, 0});
    g.AddComponent<SphereCollider>();
    g.AddComponent<EventRecorder>(log);
  }
};

TEST_F(TriggerEvents, AnEventOfAColliderSwitchedOffByAnEarlierHandlerReachesNobody) {
  GameObject& zone = Box("Zone", {0, 0, 0});
  zone.GetComponent<Collider>()->isTrigger = true;
  zone.AddComponent<EventRecorder>(&log);
  for (float z : {0.f, 0.6f}) {
    GameObject& ball = Sphere(z == 0.f ? "BallA" : "BallB", {-2, 0, z}, 0.25f);
    Body(ball, false).velocity = {10, 0, 0};
    ball.AddComponent<EventRecorder>(&log);
  }
  auto& swap = zone.AddComponent<SwapOnEnter>();
  swap.off = scene().Find("BallB");
  swap.log = &log;
  Steps(7);
  // Both balls entered in the same step; the handler of the first Enter switched BallB
  // off, so its Enter, queued with it, is sent to neither side nor to the collider that
  // now holds its place.
  EXPECT_EQ(log, (V{"Enter Zone BallA", "Enter BallA Zone"}));
  ASSERT_NE(scene().Find("Newcomer"), nullptr);
}

TEST_F(TriggerEvents, TriggerToTriggerPairsReportAndSwitchingToSolidEndsThemSilently) {
  Build();
  scene().Find("Ball")->GetComponent<Collider>()->isTrigger = true;
  Steps(7);
  EXPECT_EQ(log, (V{"Enter Zone Ball", "Enter Ball Zone"}));
  log.clear();
  // Both solid now: no Exit, and the ball's body touching the box reports a contact.
  scene().Find("Ball")->GetComponent<Collider>()->isTrigger = false;
  scene().Find("Zone")->GetComponent<Collider>()->isTrigger = false;
  EXPECT_EQ(Step(), (V{"Collision Zone Ball", "Collision Ball Zone"}));
}

TEST_F(TriggerEvents, APooledVolumePlacedRightAfterActivationTriggersWhereItWasPlaced) {
  // Like a pooled effect: taken from the pool (activated), then placed on the target.
  GameObject& ball = Sphere("Ball", {30, 0, 0}, 0.25f);
  Body(ball, false);
  ball.AddComponent<EventRecorder>(&log);
  GameObject& effect = Box("Effect", {0, 0, 0}, {2, 2, 2});
  effect.GetComponent<Collider>()->isTrigger = true;
  effect.SetActive(false);
  Steps(1);
  effect.SetActive(true);
  effect.transform().SetPosition({30, 0, 0});
  EXPECT_EQ(Step(), (V{"Enter Ball Effect"}));
}

TEST_F(TriggerEvents, IgnoredLayerPairsDoNotReport) {
  Build();
  scene().Find("Ball")->SetLayer(9);
  physics().IgnoreLayerCollision(9, 0);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(0, 9));
  Steps(10);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace gw::test
