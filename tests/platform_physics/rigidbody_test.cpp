// Rigid bodies in the physics step: falling and resting, sleeping and waking, forces,
// drag, constraints, kinematic bodies and the collision event.

#include <cmath>
#include <random>

#include "physics_scene.hpp"

namespace gw::test {
namespace {

TEST_F(PhysicsTest, ABallFallsToRestOnTheGroundAndSleeps) {
  GameObject& ground = Ground();
  auto& groundEvents = ground.AddComponent<EventRecorder>();
  GameObject& ball = Sphere("Ball", {0, 5, 0}, 0.5f);
  Rigidbody& rb = Body(ball);
  auto& ballEvents = ball.AddComponent<EventRecorder>();

  // Falling 4.5 units takes n steps with 9.81 × 0.0004 × n(n+1)/2 >= 4.49: n = 48.
  Steps(47);
  EXPECT_EQ(ballEvents.collisions, 0);
  Steps(1);
  ASSERT_EQ(ballEvents.collisions, 1);
  ASSERT_EQ(groundEvents.collisions, 1);
  // The impact speed is the speed before the contact stopped the ball.
  const float impact = 48 * 9.81f * 0.02f;
  EXPECT_NEAR(ballEvents.last.relativeVelocity.y, impact, 1e-3f);  // the ground, seen from the ball
  EXPECT_NEAR(groundEvents.last.relativeVelocity.y, -impact, 1e-3f);
  EXPECT_EQ(ballEvents.last.collider, ground.GetComponent<Collider>());
  EXPECT_EQ(ballEvents.last.rigidbody, nullptr);
  EXPECT_EQ(groundEvents.last.rigidbody, &rb);
  EXPECT_EQ(groundEvents.last.gameObject, &ball);
  EXPECT_NEAR(ballEvents.last.contact.normal.y, 1.f, 1e-4f);  // from the ground to the ball
  EXPECT_NEAR(groundEvents.last.contact.normal.y, -1.f, 1e-4f);
  EXPECT_NEAR(ballEvents.last.contact.point.y, 0.f, 0.02f);

  // Resting: on the surface, still, asleep after half a second, and no new contact.
  Steps(10);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(Magnitude(rb.velocity), 0.f, 1e-4f);
  EXPECT_FALSE(rb.IsSleeping());
  Steps(30);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.01f);
  EXPECT_EQ(ballEvents.collisions, 1);

  // Taking the ground away wakes it and it falls.
  ground.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(rb.IsSleeping());
  Steps(20);
  EXPECT_LT(ball.transform().position().y, 0.f);
}

TEST_F(PhysicsTest, ABoxRestsOnABoxAndAStackSettles) {
  Box("Table", {0, 0.5f, 0}, {4, 1, 4});  // top at y = 1
  GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& a = Body(crate);
  GameObject& top = Box("Top", {0.2f, 5, 0}, {1, 1, 1});
  Rigidbody& b = Body(top);
  Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.01f);
  EXPECT_NEAR(top.transform().position().y, 2.5f, 0.02f);
  EXPECT_NEAR(top.transform().position().x, 0.2f, 1e-3f);
  EXPECT_TRUE(a.IsSleeping());
  EXPECT_TRUE(b.IsSleeping());
}

TEST_F(PhysicsTest, SleepAndWakeUpOnRequestAndOnAVelocityWrite) {
  GameObject& ball = Sphere("Ball", {0, 10, 0});
  Rigidbody& rb = Body(ball);
  rb.Sleep();
  Steps(5);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_FLOAT_EQ(ball.transform().position().y, 10.f);
  rb.velocity = {1, 0, 0};  // a write wakes it at the next step
  Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_GT(ball.transform().position().x, 0.f);
  rb.Sleep();
  rb.WakeUp();
  Steps(1);
  EXPECT_LT(ball.transform().position().y, 10.f);
  rb.Sleep();
  ball.transform().SetPosition({0, 20, 0});  // moved by the game
  Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity x after one step, mass 2, force 10
  } cases[] = {
      {ForceMode::Force, 10.f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.f * 0.02f},
      {ForceMode::Impulse, 10.f / 2},
      {ForceMode::VelocityChange, 10.f},
  };
  float x = 0;
  for (const Case& c : cases) {
    GameObject& g = Sphere("Ball", {x, 0, 0});
    x += 10;
    Rigidbody& rb = Body(g, false);
    rb.mass = 2;
    rb.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    Steps(1);  // continuous forces last one step only
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f) << static_cast<int>(c.mode);
  }
}

TEST_F(PhysicsTest, DragSlowsEachStepAndGravityIsSettable) {
  GameObject& g = Sphere("Ball", {0, 0, 0});
  Rigidbody& rb = Body(g);
  rb.drag = 2;
  rb.velocity = {10, 0, 0};
  physics().gravity = {0, 0, 0};
  Steps(1);
  EXPECT_NEAR(rb.velocity.x, 10.f / (1 + 2 * 0.02f), 1e-4f);
  physics().gravity = {0, -20, 0};
  rb.drag = 0;
  Steps(1);
  EXPECT_NEAR(rb.velocity.y, -20 * 0.02f, 1e-5f);
  rb.useGravity = false;
  Steps(1);
  EXPECT_NEAR(rb.velocity.y, -20 * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, FrictionStopsASlidingBoxAndZeroFrictionDoesNot) {
  struct Case {
    float friction;
    float speedAfter2s;  // a box sliding at 5 on the ground
    float distance;      // travelled in those 2 s
  } cases[] = {
      // Slows by friction × g per second: stops after 5 / 4.905 s, having slid
      // 5² / (2 × 4.905) units (discrete steps land within a few centimetres).
      {0.5f, 0.f, 25.f / (2 * 0.5f * 9.81f)},
      {0.f, 5.f, 10.f},
  };
  for (const Case& c : cases) {
    World w{WorldOptions{}};
    GameObject& ground = w.scene().Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};
    GameObject& box = w.scene().Create("Crate");
    box.transform().SetPosition({0, 0.5f, 0});
    box.AddComponent<BoxCollider>();
    Rigidbody& rb = box.AddComponent<Rigidbody>();
    Physics::Of(w).friction = c.friction;
    w.Tick(0.02f);  // settle onto the ground
    rb.velocity = {5, 0, 0};
    for (int i = 0; i < 100; ++i) w.Tick(0.02f);
    EXPECT_NEAR(rb.velocity.x, c.speedAfter2s, 1e-3f) << c.friction;
    EXPECT_NEAR(box.transform().position().x, c.distance, 0.1f) << c.friction;
  }
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
  struct Case {
    RigidbodyConstraints c;
    bool xMoves, yMoves, turnsY;
  } cases[] = {
      {RigidbodyConstraints::None, true, true, true},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, false, true,
       true},
      {RigidbodyConstraints::FreezeRotation, true, true, false},
      {RigidbodyConstraints::FreezeAll, false, false, false},
  };
  float z = 0;
  for (const Case& c : cases) {
    GameObject& g = Box("Crate", {0, 10, z});
    z += 10;
    Rigidbody& rb = Body(g);
    rb.constraints = c.c;
    rb.velocity = {3, 0, 0};
    rb.angularVelocity = {0, 2, 0};
    Steps(10);
    Vec3 p = g.transform().position();
    EXPECT_EQ(std::fabs(p.x) > 0.1f, c.xMoves) << static_cast<int>(c.c);
    EXPECT_EQ(p.y < 9.9f, c.yMoves) << static_cast<int>(c.c);
    EXPECT_EQ(std::fabs(EulerAngles(g.transform().rotation()).y) > 1.f, c.turnsY)
        << static_cast<int>(c.c);
  }
  EXPECT_TRUE(
      HasConstraint(RigidbodyConstraints::FreezeAll, RigidbodyConstraints::FreezeRotationY));
  EXPECT_FALSE(
      HasConstraint(RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezePositionY));
}

TEST_F(PhysicsTest, AFrozenBodyFollowsItsParent) {
  // The hero sits in a car: frozen body, parented, moved by the car.
  GameObject& car = Box("Car", {0, 0, 0}, {2, 1, 4});
  Rigidbody& carBody = Body(car, false);
  carBody.velocity = {0, 0, 5};
  GameObject& hero = Capsule("Hero", {0, 1, 0}, 0.3f, 1.8f);
  Rigidbody& heroBody = Body(hero);
  heroBody.constraints = RigidbodyConstraints::FreezeAll;
  hero.transform().SetParent(&car.transform());
  Steps(10);
  EXPECT_NEAR(car.transform().position().z, 1.f, 1e-4f);
  EXPECT_NEAR(hero.transform().position().z, 1.f, 1e-4f);
  EXPECT_NEAR(hero.transform().position().y, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityMoveByTargetAndPush) {
  Ground();
  GameObject& wall = Box("Wall", {-2, 1, 0}, {1, 2, 4});
  Rigidbody& k = Body(wall);
  k.isKinematic = true;
  Steps(5);
  EXPECT_FLOAT_EQ(wall.transform().position().y, 1.f);
  k.AddForce({0, 100, 0}, ForceMode::VelocityChange);  // no effect on a kinematic body
  Steps(1);
  EXPECT_FLOAT_EQ(wall.transform().position().y, 1.f);

  GameObject& ball = Sphere("Ball", {0, 0.5f, 0});
  Rigidbody& rb = Body(ball);
  auto& events = ball.AddComponent<EventRecorder>();
  Steps(5);
  // MovePosition takes effect at the next step; the wall sweeps the ball along.
  for (int i = 1; i <= 20; ++i) {
    k.MovePosition({-2 + 0.1f * static_cast<float>(i), 1, 0});
    Steps(1);
  }
  EXPECT_NEAR(wall.transform().position().x, 0.f, 1e-4f);
  EXPECT_GE(ball.transform().position().x, 0.99f);  // pushed ahead of the wall face
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_EQ(events.collisions, 2);  // the ground, then the wall
  EXPECT_EQ(events.last.rigidbody, &k);
  EXPECT_NEAR(events.last.relativeVelocity.x, 5.f, 1e-3f);  // 0.1 per step
}

TEST_F(PhysicsTest, TwoBodiesShareTheirPushByMass) {
  physics().gravity = {0, 0, 0};
  GameObject& heavy = Sphere("Heavy", {0, 0, 0}, 0.5f);
  Rigidbody& h = Body(heavy);
  h.mass = 3;
  GameObject& light = Sphere("Light", {0.8f, 0, 0}, 0.5f);
  Rigidbody& l = Body(light);
  l.mass = 1;
  Steps(1);
  float gap = light.transform().position().x - heavy.transform().position().x;
  EXPECT_NEAR(gap, 1.f, 1e-3f);
  // The light one moved three times as far.
  EXPECT_NEAR(-heavy.transform().position().x * 3, light.transform().position().x - 0.8f, 1e-3f);
}

TEST_F(PhysicsTest, IgnoredColliderPairsPassThroughUntilEitherLeaves) {
  GameObject& ground = Ground();
  GameObject& ball = Sphere("Ball", {0, 1, 0});
  Body(ball);
  auto& events = ball.AddComponent<EventRecorder>();
  Collider& g = *ground.GetComponent<Collider>();
  Collider& b = *ball.GetComponent<Collider>();
  physics().IgnoreCollision(b, g);
  EXPECT_TRUE(physics().GetIgnoreCollision(g, b));
  Steps(30);
  EXPECT_LT(ball.transform().position().y, 0.f);  // fell into the ground
  EXPECT_EQ(events.collisions, 0);
  // Queries still see both.
  EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
  // Switching the ground off and on forgets the pair: the ball is pushed back out.
  g.SetEnabled(false);
  g.SetEnabled(true);
  EXPECT_FALSE(physics().GetIgnoreCollision(g, b));
  ball.transform().SetPosition({0, 0.3f, 0});
  Steps(2);
  EXPECT_EQ(events.collisions, 1);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// Drops a seeded pile of mixed bodies on a ground with a few walls and returns their
// poses after a few seconds, with the events the pile heard.
std::vector<float> RunPile(std::vector<std::string>& log) {
  WorldOptions options;
  options.seed = 3;
  World w(std::move(options));
  std::mt19937 rng(99u);
  std::uniform_real_distribution<float> u(-3, 3);
  GameObject& ground = w.scene().Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {40, 1, 40};
  for (int i = 0; i < 4; ++i) {
    GameObject& wall = w.scene().Create("Wall");
    wall.transform().SetPosition(
        {i < 2 ? (i ? 4.f : -4.f) : 0.f, 2, i >= 2 ? (i == 3 ? 4.f : -4.f) : 0.f});
    wall.AddComponent<BoxCollider>().size = i < 2 ? Vec3{1, 40, 9} : Vec3{9, 40, 1};
  }
  std::vector<GameObject*> pile;
  for (int i = 0; i < 30; ++i) {
    GameObject& g = w.scene().Create("Body" + std::to_string(i));
    g.transform().SetPosition({u(rng), 2 + static_cast<float>(i) * 0.7f, u(rng)});
    if (i % 3 == 0) {
      g.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    } else if (i % 3 == 1) {
      g.AddComponent<SphereCollider>().radius = 0.4f;
    } else {
      auto& c = g.AddComponent<CapsuleCollider>();
      c.radius = 0.3f;
      c.height = 1.2f;
    }
    auto& rb = g.AddComponent<Rigidbody>();
    rb.mass = 1 + static_cast<float>(i % 4);
    rb.velocity = {u(rng), 0, u(rng)};
    g.AddComponent<EventRecorder>(&log);
    pile.push_back(&g);
  }
  for (int i = 0; i < 250; ++i) w.Tick(0.02f);
  std::vector<float> out;
  for (GameObject* g : pile) {
    Vec3 p = g->transform().position();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameResultBitForBit) {
  std::vector<std::string> logA, logB;
  std::vector<float> a = RunPile(logA), b = RunPile(logB);
  EXPECT_EQ(a, b);
  EXPECT_EQ(logA, logB);
  EXPECT_FALSE(logA.empty());
  // The pile stays on the ground and inside the walls.
  for (std::size_t i = 0; i < a.size(); i += 3) {
    EXPECT_GT(a[i + 1], 0.f) << i / 3;
    EXPECT_LT(std::fabs(a[i]), 3.6f) << i / 3;
    EXPECT_LT(std::fabs(a[i + 2]), 3.6f) << i / 3;
  }
}

}  // namespace
}  // namespace gw::test
