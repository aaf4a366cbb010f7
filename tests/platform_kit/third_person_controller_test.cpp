/*
 * Runs a hero with controller, input and climbing components on a real physics floor, and checks
 * the outcome of whole movements: walking, jumping, shooting, falling and climbing. Tests set axes
 * and buttons on the world's input, let frames pass, then read the position, grounded state or
 * climbing flag. Fixture and hero are new for each test, but rows within one test share them, so
 * each row has to end back on the ground.
 */
#include "platform/kit/third_person_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class ControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    // The box is 1 thick and centred at -0.5, which puts the floor's top at y = 0.
    Box(Vec3{0, -0.5f, 0}, Vec3{200, 1, 200}, 0);
    GameObject& hero = scene().Create("Hero", Tag{"Player"}, Layer{8});
    auto& rb = hero.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    auto& capsule = hero.AddComponent<CapsuleCollider>();
    capsule.center = Vec3{0, 1, 0};
    capsule.radius = 0.4f;
    cc = &hero.AddComponent<ThirdPersonController>();
    // The floor is on 0 and the walls on 9, so the top of a wall counts as ground too. The hero's
    // own layer 8 is left out.
    cc->groundLayer = LayerMask::GetMask({0, 9});
    input = &hero.AddComponent<ThirdPersonInput>();
    climb = &hero.AddComponent<FreeClimb>();
    Frames(5);
  }
  void Box(Vec3 c, Vec3 size, int layer) {
    GameObject& g = scene().Create("Box", Tag{"Untagged"}, Layer{layer});
    g.transform().SetPosition(c);
    g.AddComponent<BoxCollider>().size = size;
  }
  Vec3 pos() { return cc->transform().position(); }
  // The second frame lets the release be seen, so that a later tap is a new press.
  void Tap(const char* b) {
    world.input().PressButton(b);
    Frame();
    world.input().ReleaseButton(b);
    Frame();
  }
  ThirdPersonController* cc = nullptr;
  ThirdPersonInput* input = nullptr;
  FreeClimb* climb = nullptr;
};

TEST_F(ControllerTest, LocksStopWhatTheyLock) {
  ASSERT_TRUE(cc->isGrounded());
  struct Row {
    const char* name;
    bool all, basic, shooter;
    bool moves, jumps, shoots;
  };
  const Row rows[] = {{"free", false, false, false, true, true, true},
                      {"all", true, false, false, false, false, false},
                      {"basic", false, true, false, false, false, true},
                      {"shooting", false, false, true, true, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    input->SetLockAllInput(r.all);
    input->SetLockBasicInput(r.basic);
    input->SetLockShooterInput(r.shooter);
    const Vec3 start = pos();
    // The count runs on from row to row, so only its growth within this row matters.
    const int shots = input->shotsFired;
    world.input().SetAxis("Vertical", 1);
    world.input().PressButton("RT");
    Seconds(0.5);
    world.input().SetAxis("Vertical", 0);
    world.input().ReleaseButton("RT");
    EXPECT_EQ(Distance(pos(), start) > 1.f, r.moves);
    EXPECT_EQ(input->shotsFired > shots, r.shoots);
    Tap("Jump");
    EXPECT_EQ(!cc->isGrounded(), r.jumps);
    // Time to land, since the next row's walk and jump must start from the ground.
    Seconds(2);
    ASSERT_TRUE(cc->isGrounded());
  }
}

TEST_F(ControllerTest, ExtraGravityAddsToTheFall) {
  cc->rigidbody()->SetPosition(Vec3{0, 50, 0});
  Seconds(0.5);
  // Half a second from rest at 9.81 + 30 gives about -19.9; from y = 50 the drop is some 5 units,
  // well clear of the floor.
  EXPECT_NEAR(cc->verticalVelocity(), -(9.81f + 30.f) * 0.5f, 1.5f);
  cc->extraGravity = 0;
  // Without this reset the second fall would start at about -19.9 instead of from rest.
  cc->rigidbody()->velocity = Vec3{0, 0, 0};
  Seconds(0.5);
  EXPECT_NEAR(cc->verticalVelocity(), -9.81f * 0.5f, 0.5f);
}

TEST_F(ControllerTest, AWallInFrontInTheAirIsClimbedToItsLedge) {
  Box(Vec3{0, 5, 3.5f}, Vec3{10, 10, 1}, 9);  // face at z = 3, top at y = 10
  // With radius 0.4 the capsule reaches z = 2.6, leaving a gap of 0.4 to the wall's face.
  cc->rigidbody()->SetPosition(Vec3{0, 4, 2.2f});
  Frames(3);
  ASSERT_TRUE(climb->isClimbing);
  world.input().SetAxis("Vertical", 1);
  // The frame limit ends the loop if the climb never does; the check below then fails.
  for (int i = 0; i < 600 && climb->isClimbing; ++i) Frame();
  world.input().SetAxis("Vertical", 0);
  EXPECT_FALSE(climb->isClimbing);
  Seconds(1);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(pos().y, 10.f, 0.1f);
  EXPECT_GT(pos().z, 3.f);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(ControllerTest, JumpingOffAWallLetsGoUntilTheHeroHasLanded) {
  Box(Vec3{0, 10, 3.5f}, Vec3{10, 20, 1}, 9);
  cc->rigidbody()->SetPosition(Vec3{0, 6, 2.2f});
  Frames(3);
  ASSERT_TRUE(climb->isClimbing);
  Tap("Jump");
  Frames(2);
  EXPECT_FALSE(climb->isClimbing);
  // Being airborne near the wall is what began the climb, so every frame of the drop is checked
  // for a new grab.
  for (int i = 0; i < 300 && !cc->isGrounded(); ++i) {
    Frame();
    ASSERT_FALSE(climb->isClimbing);
  }
  EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
}  // namespace gw::test
