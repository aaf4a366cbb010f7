/*
 * Plays the hero's swing, fast fall and landing through virtual buttons and frame steps, then
 * reads the outcome from the swing system, controller, animator, sound and buttons. SetUp has to
 * build the rig first, because the accessors dereference it. Tests that need a running swing go
 * through SwingFromJump, since a press on the ground switches the swing on and straight off again.
 */
#include "hero/hero_scene.hpp"

namespace gw::test {
namespace {

class SwingTest : public HeroScene {
 protected:
  void SetUp() override { Build(); }
  // Jumps and starts a swing near the top of the jump.
  void SwingFromJump() {
    // Tap runs two frames, so with the 14 after it the swing button comes 16 frames into the jump.
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    Tap("Jump");
    Frames(14);
    ASSERT_FALSE(cc().isGrounded());
    Tap("Balanceo");
    ASSERT_TRUE(swing().balanceando);
  }
  std::string BaseState() { return anim().GetCurrentAnimatorStateInfo(0).name; }
  // Counts copies that are active together with their parents. A finished effect may stay in the
  // scene switched off under the same name, so finding the name alone would not do.
  int ActiveCopies(const std::string& name) {
    int n = 0;
    for (GameObject* g : scene().objects())
      if (g->name == name && g->activeInHierarchy()) ++n;
    return n;
  }
  // Wind, smash and climb sounds share this one source, so the playing clip tells which of them
  // started last.
  AudioSource& fx() { return *swing().audioSource; }
};

TEST_F(SwingTest, AToggleOnTheGroundIsOnAndOffInOneFrame) {
  ASSERT_TRUE(cc().isGrounded());
  Tap("Balanceo");
  EXPECT_FALSE(swing().balanceando);
  EXPECT_EQ(BaseState(), "Recoilbalanceo");
  EXPECT_TRUE(body().useGravity);
  // A running swing holds these at 100 and 0, so an end that skipped the restore would show here.
  EXPECT_EQ(cc().airSpeed, swing().curAirSpeed);
  EXPECT_EQ(cc().extraGravity, -30.f);
  EXPECT_EQ(anim().GetInteger("telas"), 0);
  EXPECT_FALSE(rig.input->lockBasicInput());
}

TEST_F(SwingTest, SwingingFliesStraightAheadWithoutGravity) {
  SwingFromJump();
  EXPECT_FALSE(body().useGravity);
  EXPECT_EQ(cc().extraGravity, 0.f);
  EXPECT_EQ(cc().airSpeed, 100.f);
  EXPECT_EQ(anim().GetInteger("telas"), 1);
  EXPECT_TRUE(rig.input->lockBasicInput());
  EXPECT_TRUE(rig.input->lockShooterInput());
  EXPECT_EQ(cc().input, (Vec3{0, 0, 1}));
  EXPECT_TRUE(Visible(ui().balanceo));
  EXPECT_FALSE(Visible(ui().jump));
  EXPECT_FALSE(Visible(ui().cameraJoystickCanvasGroup));
  EXPECT_TRUE(Visible(ui().cameraJoystickHideCanvasGroup));
  // With gravity off, a second of flight must cover more than 40 units forward while the height
  // changes by less than one.
  const float y = pos().y;
  const float z = pos().z;
  Seconds(1);
  EXPECT_GT(pos().z - z, 40.f);
  EXPECT_NEAR(pos().y, y, 1.f);
}

TEST_F(SwingTest, LinesAttachAndReleaseAtTheirMomentsOfTheSwingCycle) {
  SwingFromJump();
  BalanceoSystem& s = swing();
  // balanceo lasts 0.6 s, each later cycle 1 s: the right line attaches at 70 % of
  // swing2h (1.3 s), the left lets go at 83 % (1.43 s) and attaches again at 70 % of
  // swing2h 0 (2.3 s), before its hide (2.43 s) would have fired.
  struct Row {
    double t;
    bool drawedLeft, drawedRight, leftShown, rightShown;
  };
  // Times sit on both sides of a change: 1.25 and 1.36 around the right line's attachment at 1.3,
  // 2.25 and 2.36 around the left one's at 2.3. At 1.5 the left line has let go but is still
  // shown, as its hide is due a second after 1.43. At 2.5 it is still shown, so the new attachment
  // cancelled that hide.
  const Row rows[] = {{0.1, true, false, true, false}, {1.25, true, false, true, false},
                      {1.36, true, true, true, true},  {1.5, false, true, true, true},
                      {2.25, false, true, true, true}, {2.36, true, true, true, true},
                      {2.5, true, false, true, true},  {3.5, false, true, true, true}};
  double elapsed = 0;
  Vec3 leftAnchor{0, 0, 0};
  for (const Row& r : rows) {
    Seconds(r.t - elapsed);
    elapsed = r.t;
    SCOPED_TRACE(r.t);
    EXPECT_EQ(s.drawedLeft, r.drawedLeft);
    EXPECT_EQ(s.drawedRight, r.drawedRight);
    EXPECT_EQ(s.LR_Left->enabled(), r.leftShown);
    EXPECT_EQ(s.LR_Right->enabled(), r.rightShown);
    if (r.t == 0.1) {
      leftAnchor = s.LR_Left->GetPosition(1);
      EXPECT_EQ(leftAnchor, s.lineTargetLeft);
      EXPECT_EQ(s.LR_Left->GetPosition(0), s.Hand_Left->transform().position());
    }
    if (r.t == 1.25) {
      // The anchor stays where it was attached while the start follows the hand.
      EXPECT_EQ(s.LR_Left->GetPosition(1), leftAnchor);
      EXPECT_EQ(s.LR_Left->GetPosition(0), s.Hand_Left->transform().position());
      // The target has moved on by more than 10 units, so an anchor that followed it would have
      // failed the check above.
      EXPECT_GT(Distance(s.target->transform().position(), leftAnchor), 10.f);
    }
  }
}

TEST_F(SwingTest, LandingEndsTheSwingOnTheGroundAndTheButtonInTheAir) {
  SwingFromJump();
  // A swing keeps its height, so he is pushed down to make him land.
  body().velocity.y = -6.f;
  Seconds(1);
  EXPECT_FALSE(swing().balanceando);
  EXPECT_TRUE(cc().isGrounded());
  EXPECT_TRUE(body().useGravity);
  EXPECT_FALSE(Visible(ui().balanceo));
  EXPECT_TRUE(Visible(ui().jump));

  SwingFromJump();
  Tap("Balanceo");
  EXPECT_FALSE(swing().balanceando);
  EXPECT_EQ(BaseState(), "Balanceoff");
  EXPECT_TRUE(body().useGravity);
  EXPECT_EQ(cc().airSpeed, swing().curAirSpeed);
}

TEST_F(SwingTest, GrabbingAWallEndsTheSwingAndSilencesTheWind) {
  // The near face is at z 40, far enough for the first line and the wind to start before he
  // reaches it.
  Box("Tower", Vec3{0, 20, 40.5f}, Vec3{40, 40, 1}, kLayerClimbable);
  SwingFromJump();
  Frames(3);
  ASSERT_TRUE(swing().drawedLeft);
  ASSERT_TRUE(fx().isPlaying());  // the wind of the speed effect
  for (int i = 0; i < 120 && !rig.climb->isClimbing; ++i) Frame();
  ASSERT_TRUE(rig.climb->isClimbing);
  Frame();
  EXPECT_FALSE(swing().balanceando);
  EXPECT_FALSE(swing().drawedLeft);
  // Let go but still shown: the line is hidden about a second later, which the 1.05 s wait below
  // covers.
  EXPECT_TRUE(swing().LR_Left->enabled());
  EXPECT_FALSE(rig.balanceo->speedEffect->activeSelf());
  EXPECT_EQ(fx().playingClip().name(), "climb");
  EXPECT_FALSE(Visible(ui().balanceo));
  Seconds(1.05);
  EXPECT_FALSE(swing().LR_Left->enabled());
  EXPECT_FALSE(fx().isPlaying());
  // The source is shared, so it must end at full volume or later sounds would be too quiet.
  EXPECT_EQ(static_cast<float>(fx().volume), 1.f);
}

TEST_F(SwingTest, AFastFallShowsTheSpeedEffectAndSmashesOnceOnLanding) {
  // From 40 units up he is still too slow after 0.6 s and fast enough after 1.1 s, before he
  // reaches the ground.
  rig.hero->GetComponent<Rigidbody>()->SetPosition(Vec3{0, 40, 0});
  Seconds(0.6);
  EXPECT_FALSE(rig.balanceo->speedEffect->activeSelf());
  Seconds(0.5);  // past 35 units per second downwards
  EXPECT_TRUE(rig.balanceo->speedEffect->activeSelf());
  EXPECT_TRUE(cc().canSmash);
  EXPECT_EQ(fx().playingClip().name(), "wind");
  for (int i = 0; i < 200 && !cc().isGrounded(); ++i) Frame();
  Frame();
  EXPECT_EQ(ActiveCopies("SmashEffect(Clone)"), 1);
  EXPECT_EQ(fx().playingClip().name(), "smash");
  EXPECT_EQ(anim().GetFloat("VerticalVelocity"), 0.f);
  EXPECT_FALSE(rig.balanceo->speedEffect->activeSelf());
  EXPECT_FALSE(cc().canSmash);
  // Standing on the ground must not add a second smash. The next wait brings the total to 5.1 s,
  // past the 5 s the effect stays.
  Seconds(1);
  EXPECT_EQ(ActiveCopies("SmashEffect(Clone)"), 1);
  Seconds(4.1);
  EXPECT_EQ(ActiveCopies("SmashEffect(Clone)"), 0);
}

TEST_F(SwingTest, AJumpShowsNoSpeedEffectAndNoSmash) {
  Tap("Jump");
  // Checked in every frame, so that even a brief flash of the effect is caught.
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_FALSE(rig.balanceo->speedEffect->activeSelf());
  }
  Seconds(2);
  ASSERT_TRUE(cc().isGrounded());
  EXPECT_EQ(ActiveCopies("SmashEffect(Clone)"), 0);
}

TEST_F(SwingTest, AimingHidesTheSwingButtonInTheAir) {
  Tap("Jump");
  Frames(3);
  EXPECT_TRUE(Visible(ui().balanceo));
  EXPECT_FALSE(Visible(ui().jump));
  // Only the animator's flag is set, with no weapon involved, which shows that the buttons follow
  // that flag.
  anim().SetBool("IsAiming", true);
  Frame();
  EXPECT_FALSE(Visible(ui().balanceo));
  EXPECT_TRUE(Visible(ui().jump));
}

}  // namespace
}  // namespace gw::test
