/*
 * Builds small scenes, advances simulated time in chosen amounts and compares the result with
 * figures worked out by hand. The agent tests give a walker a destination, let a step plan the
 * path and later steps follow it, then read the pose back from the transform or through physics
 * queries. The remaining tests cover the small kit components: ammunition, a delayed destruction,
 * the order of hit and death events, and turning to a target. Outcomes depend on how much time has
 * run, so the order of setting values and ticking matters throughout.
 */
#include <gtest/gtest.h>

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/look_at.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/self_destruct.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class NavAgentTest : public WorldTest {
 protected:
  // The agent belongs to the scene object, so the returned reference is good only while that
  // object lives. Speed is in units per second.
  NavMeshAgent& MakeAgent(Vec3 at, float speed) {
    GameObject& go = scene().Create("Agent");
    go.transform().SetPosition(at);
    NavMeshAgent& a = go.AddComponent<NavMeshAgent>();
    a.speed = speed;
    return a;
  }
};

TEST_F(NavAgentTest, PlansOnTheNextStepThenWalksAndStopsShort) {
  NavMeshAgent& a = MakeAgent(Vec3{0, 0, 0}, 5);
  EXPECT_FALSE(a.hasPath());
  a.stoppingDistance = 2;
  a.SetDestination(Vec3{0, 0, 10});
  EXPECT_TRUE(a.pathPending());
  world.Tick(0.02f);
  EXPECT_FALSE(a.pathPending());
  EXPECT_FLOAT_EQ(a.remainingDistance(), 10.f);
  // The tick that clears the pending flag does not move the agent as well, so walking is measured
  // from the second tick.
  EXPECT_EQ(a.transform().position(), vec3::zero);  // planning took the step
  world.Tick(0.02f);
  // One step of 0.02 s at 5 units a second is 0.1 units.
  EXPECT_NEAR(a.transform().position().z, 0.1f, 1e-5f);
  EXPECT_NEAR(a.transform().forward().z, 1.f, 1e-5f);
  Seconds(5);
  // Five seconds at this speed would cover 25 units, so the halt at 8 comes from the stopping
  // distance: 10 - 2.
  EXPECT_NEAR(a.transform().position().z, 8.f, 1e-4f);
  EXPECT_NEAR(a.remainingDistance(), 2.f, 1e-4f);
  a.SetDestination(Vec3{0, 0, 10});  // the same point keeps the path
  EXPECT_FALSE(a.pathPending());
}

TEST_F(NavAgentTest, SpeedZeroOrStoppedHoldsStill) {
  NavMeshAgent& a = MakeAgent(Vec3{0, 0, 0}, 0);
  a.SetDestination(Vec3{10, 0, 0});
  Seconds(1);
  EXPECT_EQ(a.transform().position(), vec3::zero);
  // The destination is not set again in this test, so the walk at the end shows that the order
  // outlives both zero speed and the stop flag.
  a.speed = 3;
  a.isStopped = true;
  Seconds(1);
  EXPECT_EQ(a.transform().position(), vec3::zero);
  a.isStopped = false;
  Seconds(1);
  // A second at speed 3 gives about 3 units; the looser bound leaves room for steps spent on
  // planning.
  EXPECT_GT(a.transform().position().x, 2.f);
}

TEST_F(NavAgentTest, DestinationOffTheWalkableAreaEndsAtItsNearestPoint) {
  // The mesh is registered as a world service before the agent is made. The other agent tests
  // register none, and their agents walk straight to the point given.
  NavMesh& mesh = world.services().Set(std::make_unique<NavMesh>());
  mesh.AddArea({-10, -10}, {10, 10});
  NavMeshAgent& a = MakeAgent(Vec3{0, 0, 0}, 20);
  EXPECT_TRUE(a.isOnNavMesh());
  a.SetDestination(Vec3{50, 0, 0});
  // Three seconds at 20 units a second would reach past x = 50, so ending at 10 is due to the edge
  // of the area and not to lack of time. The remaining distance is zero because it counts to the
  // clamped end point.
  Seconds(3);
  EXPECT_NEAR(a.transform().position().x, 10.f, 1e-4f);
  EXPECT_NEAR(a.remainingDistance(), 0.f, 1e-4f);
  a.transform().SetPosition(Vec3{30, 0, 0});
  EXPECT_FALSE(a.isOnNavMesh());
}

TEST_F(NavAgentTest, CarriedCollidersFollowTheAgent) {
  NavMeshAgent& a = MakeAgent(Vec3{0, 0, 0}, 10);
  GameObject& child = scene().Create("Marker", &a.transform());
  child.AddComponent<BoxCollider>().isTrigger = true;
  a.SetDestination(Vec3{20, 0, 0});
  Seconds(3);
  Physics& physics = Physics::Of(world);
  // The collider sits on a child of the agent, so finding it at 20 shows that the physics was told
  // of the move. The second query makes sure that no copy stayed behind at the start.
  EXPECT_TRUE(physics.CheckSphere(Vec3{20, 0, 0}, 1.f, Physics::AllLayers));
  EXPECT_FALSE(physics.CheckSphere(Vec3{0, 0, 0}, 1.f, Physics::AllLayers));
}

// The carried colliders are re-read only when a step changed the agent's pose. The
// probe: the marker grows without a manual sync, so the physics sees the new size only
// if the agent re-read it. Far from the origin a slow agent's step is below the
// spacing of the coordinates and moves nothing.
TEST_F(NavAgentTest, AStepThatMovesNothingRereadsNoCollider) {
  struct Case {
    const char* name;
    Vec3 start;
    float speed;
    bool reread;
  };
  // At speed 1 a 0.02 s step is 0.02 units. Floats near 1e7 are a whole unit apart, so in the
  // second case the sum rounds back to the old coordinate.
  const Case cases[] = {
      {"a step that moves", {0, 0, 0}, 1.f, true},
      {"a step below the coordinates' spacing", {0, 0, 1e7f}, 1.f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NavMeshAgent& a = MakeAgent(k.start, k.speed);
    GameObject& marker = scene().Create("Marker", &a.transform());
    BoxCollider& box = marker.AddComponent<BoxCollider>();
    box.isTrigger = true;
    a.SetDestination(k.start + Vec3{0, 0, 100});
    world.Tick(0.02f);  // plans, and reads the new collider once more
    world.Tick(0.02f);
    // The new box reaches 10 units to each side, so it covers the probe 8 units out only if the
    // physics has read the new size.
    box.size = {20, 20, 20};
    world.Tick(0.02f);
    const Vec3 side = a.transform().position() + Vec3{8, 0, 0};
    EXPECT_EQ(Physics::Of(world).CheckSphere(side, 0.5f, Physics::AllLayers), k.reread);
    scene().Destroy(a.gameObject());
    scene().FlushDestroys();
  }
}

class AiKitTest : public WorldTest {};

TEST_F(AiKitTest, ShooterWeaponFiresOneShotPerCallAndTakesAmmoBack) {
  ShooterWeapon& w = scene().Create("Gun").AddComponent<ShooterWeapon>();
  w.ammo = 1;
  EXPECT_TRUE(w.Shoot());
  EXPECT_FALSE(w.Shoot());
  EXPECT_EQ(w.shotsFired, 1);
  w.AddAmmo(1);
  // A negative amount is ignored: the count stays at 1 and does not drop to -4.
  w.AddAmmo(-5);
  EXPECT_EQ(w.ammo, 1);
  w.ammo = INT_MAX - 1;
  // The sum would overflow an int, so the count stops at the largest value.
  w.AddAmmo(10);
  EXPECT_EQ(w.ammo, INT_MAX);
}

TEST_F(AiKitTest, SelfDestructCountsDownFromWhenItIsEnabled) {
  GameObject& car = scene().Create("Car");
  SelfDestruct& sd = car.AddComponent<SelfDestruct>();
  // Disabled before the first frame, so the ten seconds below must not count towards the delay.
  sd.SetEnabled(false);
  int raised = 0;
  sd.onDestroy.AddListener([&raised] { ++raised; });
  Ref<GameObject> ref(&car);
  Seconds(10);
  EXPECT_TRUE(ref);
  sd.delay = 5;
  sd.SetEnabled(true);
  // Checked at 4.9 s and again at 5.1 s after enabling, on both sides of the 5 s delay. From then
  // on the object is gone, and only the Ref and the local counter may be read.
  Seconds(4.9);
  EXPECT_TRUE(ref);
  Seconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(raised, 1);
}

// The hit event comes before the health changes, so a death listener knows the hit.
TEST_F(AiKitTest, HitEventPrecedesTheDeath) {
  GameObject& unit = scene().Create("Cop");
  MeleeAIController& ai = unit.AddComponent<MeleeAIController>();
  DestructibleHealth& dh = scene().Create("Car").AddComponent<DestructibleHealth>();
  for (HealthController* h :
       {static_cast<HealthController*>(&ai), static_cast<HealthController*>(&dh)}) {
    std::vector<std::string> order;
    h->onDead.push_back([&order](HealthController&) { order.push_back("dead"); });
    auto onHit = [&order](const Damage&) { order.push_back("hit"); };
    if (h == &ai)
      ai.onHit.AddListener(onHit);
    else
      dh.onHit.AddListener(onHit);
    // The first hit leaves the unit alive and the second kills it, which gives hit, hit, dead. The
    // third must add neither event.
    h->TakeDamage(40);
    h->TakeDamage(100);
    h->TakeDamage(100);  // dead: nothing more
    EXPECT_EQ(order, (std::vector<std::string>{"hit", "hit", "dead"}));
  }
}

TEST_F(AiKitTest, LookAtTurnsTowardsItsTarget) {
  GameObject& target = scene().Create("Hero");
  target.transform().SetPosition(Vec3{10, 0, 0});
  LookAt& l = scene().Create("Turret").AddComponent<LookAt>();
  l.SetTarget(&target);
  // A fresh object faces +z and the target lies along +x, so a single frame has to make the whole
  // quarter turn.
  Frame();
  EXPECT_NEAR(l.transform().forward().x, 1.f, 1e-5f);
}

}  // namespace
}  // namespace gw::test
