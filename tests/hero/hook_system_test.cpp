/*
 * Drives the hero's zip hook through simulated frames and checks when a spot is offered, how a zip
 * runs and what its end leaves behind. The usual path is Wall to put up a target, Search to aim
 * and let frames pass, then StartZip, which needs the spot that Search found. The fixture's
 * driving flag is read through a callback, so a test can change the hero's situation in mid-zip.
 * Endings are judged by the state the hook shares with the rest of the hero: the body's
 * constraints, the input lock, the line and the Vertical axis.
 */
#include <cmath>

#include "core/contracts/driving.hpp"
#include "hero/hero_scene.hpp"

namespace gw::test {
namespace {

class HookTest : public HeroScene {
 protected:
  void SetUp() override {
    // The lambda reads the field at the moment of the call, so setting driving later in a test
    // takes effect without installing it again.
    Driving::Of(world).isDriving = [this] { return driving; };
    Build();
  }
  // A wall whose near face is at z = faceZ, in front of the hero at the origin.
  GameObject& Wall(float faceZ, int layer = kLayerClimbable, float height = 40) {
    // The box is 1 thick, so its centre sits half a unit behind faceZ; half the height as the
    // centre's y stands it on the street at y = 0.
    return Box("Wall", Vec3{0, height / 2, faceZ + 0.5f}, Vec3{30, height, 1}, layer);
  }
  void Search(float sensorHeight = 1.6f) {
    Look(0, 0, sensorHeight);
    Frames(3);
  }
  bool ZipButtonShown() { return Visible(hook().button); }
  void StartZip() {
    // A zip can't start without an offered spot, so a test calls Search first. These fatal checks
    // need a void function, because they leave it with a bare return.
    ASSERT_TRUE(hook().canHook);
    Tap("Hook");
    ASSERT_TRUE(hook().isHooking);
  }
  // The driving mode's answer.
  bool driving = false;
};

TEST_F(HookTest, SpotsNeedMoreThanTenUnitsAndAtMostTheRayLength) {
  // The sensor 6 units above the hero: a face at z = 8 is exactly 10 units away.
  struct Row {
    float faceZ;
    bool offered;
  };
  // The lower limit is strict: a face at 8 gives sqrt(36 + 64) = 10 and is refused, while 8.05
  // gives about 10.04 and is offered. At the far end 295 is within reach and 301 is not.
  const Row rows[] = {{8.f, false},  {5.f, false},  {8.05f, true},
                      {150.f, true}, {295.f, true}, {301.f, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.faceZ);
    GameObject& wall = Wall(r.faceZ);
    Search(6.f);
    EXPECT_EQ(hook().canHook, r.offered);
    EXPECT_EQ(ZipButtonShown(), r.offered);
    if (r.offered) {
      EXPECT_NEAR(hook().loc.z, r.faceZ, 1e-3f);
    }
    scene().Destroy(wall);
    // The frame lets the destruction finish; a leftover wall at 5 would otherwise stand in front
    // of the one at 8.05.
    Frame();
  }
}

TEST_F(HookTest, SpotsOnOtherLayersOrHiddenBehindSomethingAreRefused) {
  Wall(30.f, kLayerGround);
  Search();
  EXPECT_FALSE(hook().canHook);
  // The ground-layer wall at 30 is still standing, so this climbable one at 40 is a valid spot
  // that the ray can't reach.
  Wall(40.f);
  Search();
  EXPECT_FALSE(hook().canHook);  // the ground-layer wall in front hides it
  EXPECT_FALSE(ZipButtonShown());
}

TEST_F(HookTest, AMissedSecondRayKeepsTheFirstRaysPoint) {
  // The sensor 12 units up and a thin wall 1.5 units ahead: the second ray starts
  // inside the wall and sees nothing; the spot is the first ray's point.
  Box("Thin", Vec3{0, 14, 1.75f}, Vec3{30, 6, 0.5f}, kLayerClimbable);
  // The height keeps this spot past the ten-unit limit although the wall is so near: sqrt(12² +
  // 1.5²) is about 12.1. The wall spans y from 11 to 17, so a level ray at 12 meets it.
  Search(12.f);
  EXPECT_TRUE(hook().canHook);
  EXPECT_NEAR(hook().loc.z, 1.5f, 1e-3f);
  EXPECT_NEAR(hook().loc.y, pos().y + 12.f, 1e-3f);
}

TEST_F(HookTest, NoButtonInTheAirWhileSwingingAimingOrAttacking) {
  Wall(40.f);
  Search();
  ASSERT_TRUE(ZipButtonShown());
  // Each state is followed by a check that the button is back, so the next refusal can't be left
  // over from the one before.
  anim().SetBool("IsAiming", true);
  Frames(2);
  EXPECT_FALSE(ZipButtonShown());
  anim().SetBool("IsAiming", false);
  Frames(2);
  ASSERT_TRUE(ZipButtonShown());
  Tap("Jump");
  Frames(2);
  EXPECT_FALSE(ZipButtonShown());
  // Two seconds give the jump time to end; the button returns once he is down.
  Seconds(2);
  ASSERT_TRUE(ZipButtonShown());
  Tap("Special");
  Frames(2);
  EXPECT_FALSE(ZipButtonShown());
}

TEST_F(HookTest, AZipOfLengthLTakesAboutLOver45Seconds) {
  Wall(46.f);
  Search();
  // Measured before the zip starts, because the hero's position changes as soon as he flies.
  const float length = Distance(pos(), hook().loc);
  StartZip();
  EXPECT_TRUE(anim().GetBool("Hooking"));
  EXPECT_EQ(anim().GetCurrentAnimatorStateInfo(0).name, "Hook");
  EXPECT_TRUE(HasConstraint(body().constraints, RigidbodyConstraints::FreezeAll));
  EXPECT_TRUE(rig.input->lockInput());
  EXPECT_TRUE(rig.balanceo->LR_Left->enabled());
  EXPECT_EQ(rig.balanceo->LR_Left->GetPosition(1), hook().loc);
  // With the wall at 46 the length is about 46 units, or 1.02 s at 45 units a second. At 90% of
  // that he must still be flying, and at 105% he must have arrived.
  Seconds(0.9 * length / 45.f);
  EXPECT_TRUE(hook().isHooking);
  Seconds(0.15 * length / 45.f);
  EXPECT_FALSE(hook().isHooking);
  EXPECT_LT(Distance(pos(), hook().loc), 0.5f);
}

TEST_F(HookTest, TheZipEndsOnArrivalJumpDeathOrACar) {
  enum class End { Arrival, Jump, Death, Car, JumpStickHeld };
  struct Row {
    const char* name;
    End end;
    // The Vertical axis expected once the forward push after the zip has run out: 0 with the stick
    // at rest, 1 with it held half way.
    float verticalAfterPush;
  };
  const Row rows[] = {{"arrival", End::Arrival, 0.f},
                      {"jump", End::Jump, 0.f},
                      {"death", End::Death, 0.f},
                      {"car", End::Car, 0.f},
                      {"jump, stick held at half", End::JumpStickHeld, 1.f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    scene().Destroy(*rig.hero);
    // SetUp has already built a hero but no wall, so the search for "Wall" finds nothing on the
    // first row and the null check is needed.
    for (GameObject* g :
         {scene().Find("Main Camera"), scene().Find("ButtonsUI"), scene().Find("Wall")})
      if (g) scene().Destroy(*g);
    Frame();
    driving = false;
    Build();
    Wall(60.f);
    Search();
    StartZip();
    // At 45 units a second this covers about 13.5 of the 60 units, so the zip is well under way
    // and far from its natural end.
    Seconds(0.3);
    ASSERT_TRUE(hook().isHooking);
    switch (r.end) {
      case End::Arrival:
        // The bound of 200 frames turns a zip that never arrives into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 200 && hook().isHooking; ++i) Frame();
        EXPECT_LT(Distance(pos(), hook().loc), 0.5f);
        break;
      case End::Jump:
        Tap("Jump");
        break;
      case End::JumpStickHeld: {
        TouchJoystick& stick = *rig.moveJoystick;
        const Vec3 start = stick.m_StartPos;
        stick.OnPointerDown(Vec2{start.x, start.y});
        // Half the range is a deflection of 1, since a full push gives 2. The axis must keep this
        // value after the push instead of dropping to 0.
        stick.OnDrag(Vec2{start.x, start.y + stick.MovementRange / 2.f});
        Tap("Jump");
        break;
      }
      case End::Death:
        cc().TakeDamage(1000);
        Frames(2);
        break;
      case End::Car:
        driving = true;
        Frames(2);
        break;
    }
    // One set of checks serves all five endings, because whatever ends the zip has to give back
    // the body, the input and the line in the same way.
    EXPECT_FALSE(hook().isHooking);
    EXPECT_FALSE(anim().GetBool("Hooking"));
    EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(rig.input->lockInput());
    EXPECT_FALSE(rig.balanceo->LR_Left->enabled());
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1.f);
    // The push holds the axis at 1 for about half a second: it is still there at 0.45 s and gone
    // by 0.55 s.
    Seconds(0.45);
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1.f);
    Seconds(0.1);
    EXPECT_EQ(world.input().GetAxis("Vertical"), r.verticalAfterPush);
    driving = false;
  }
}

TEST_F(HookTest, EachJumpTapCancelsOneZipOnly) {
  Wall(60.f);
  Search();
  StartZip();
  Tap("Jump");
  ASSERT_FALSE(hook().isHooking);
  Frames(2);
  Search();
  StartZip();
  // About 9 of the 60 units, so the zip could be over by now only if something had cancelled it.
  Seconds(0.2);
  EXPECT_TRUE(hook().isHooking);  // the earlier tap is spent
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(HookTest, ALineTargetFollowsItsTwoEnds) {
  GameObject& from = scene().Create("From");
  GameObject& to = scene().Create("To");
  auto& line = from.AddComponent<LineRenderer>();
  auto& lt = from.AddComponent<Linerenderertarget>();
  lt.lineRenderer = &line;
  lt.target = &to;
  from.transform().SetPosition(Vec3{1, 2, 3});
  to.transform().SetPosition(Vec3{4, 5, 6});
  // The line's ends are updated as frames run, so the new positions show up after a frame and not
  // at the moment of the move.
  Frame();
  EXPECT_EQ(line.GetPosition(0), (Vec3{1, 2, 3}));
  EXPECT_EQ(line.GetPosition(1), (Vec3{4, 5, 6}));
  to.transform().SetPosition(Vec3{7, 8, 9});
  Frame();
  EXPECT_EQ(line.GetPosition(1), (Vec3{7, 8, 9}));
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(HookTest, HidingTheHeroMidZipLeavesNothingFrozenOrHeld) {
  Wall(60.f);
  Search();
  StartZip();
  Seconds(0.3);
  rig.hero->SetActive(false);
  // Checked with no frame in between: the clean-up has to happen inside SetActive itself, as a
  // hidden hero can't be relied on to do it later.
  EXPECT_FALSE(hook().isHooking);
  EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(rig.input->lockInput());
  EXPECT_EQ(world.input().GetAxis("Vertical"), 0.f);
  rig.hero->SetActive(true);
  // A second is longer than the half-second push, so neither a delayed push nor a stuck axis goes
  // unnoticed after he is shown again.
  Seconds(1);
  EXPECT_EQ(world.input().GetAxis("Vertical"), 0.f);
}

}  // namespace
}  // namespace gw::test
