/*
 * Drives the special attack with its button and checks the three-second attack, the recharge and
 * the effects of each hero model. A press takes the charge from 120 to 0, makes the hero immune
 * and locks his input; the charge then climbs by one point per second. Both run in real time, so a
 * paused game does not hold them up. A new attack needs full charge, firm ground and no attack in
 * progress. The tests run a few frames before pressing, so that canSpecialAttack is up to date.
 */
#include "hero/hero_scene.hpp"

namespace gw::test {
namespace {

class SpecialAttackTest : public HeroScene {
 protected:
  void SetUp() override { Build(); }
  void Press() { Tap("Special"); }
  Slider& slider() { return *ui().specialAttackPanel.sld; }
  // Readiness is told by the panel's colour, so this holds only while the image has exactly
  // readyColor.
  bool PanelReady() {
    return ui().specialAttackPanel.img->color == ui().specialAttackPanel.readyColor;
  }
};

TEST_F(SpecialAttackTest, ChargeRefillsOnePointPerRealSecondWhilePaused) {
  ASSERT_EQ(special().curSpecialResource, 120);
  Frames(2);
  ASSERT_TRUE(special().canSpecialAttack);
  Press();
  ASSERT_TRUE(special().isAttacking);
  EXPECT_EQ(special().curSpecialResource, 0);
  world.SetTimeScale(0.f);  // the game is paused: the bar still refills in real time
  struct Row {
    double until;  // seconds of real time since the attack
    int charge;
    bool sliderEnabled;
    bool ready;
  };
  // Half seconds keep the samples away from the moment a point is added. At 59.5 s the charge is
  // 59 and the text shows 120 - 59 = 61. The last row stays at 120, so the charge stops when full.
  const Row rows[] = {
      {0.5, 0, true, false},     {1.5, 1, true, false},     {59.5, 59, true, false},
      {60.5, 60, true, false},   {119.5, 119, true, false}, {120.5, 120, false, true},
      {180.5, 120, false, true},
  };
  double elapsed = 0;
  for (const Row& r : rows) {
    Seconds(r.until - elapsed);
    elapsed = r.until;
    SCOPED_TRACE(r.until);
    EXPECT_EQ(special().curSpecialResource, r.charge);
    EXPECT_EQ(slider().value(), static_cast<float>(r.charge));
    EXPECT_EQ(slider().enabled(), r.sliderEnabled);
    EXPECT_EQ(PanelReady(), r.ready);
    EXPECT_EQ(ui().specialAttackPanel.cdTMP->text, r.ready ? "" : std::to_string(120 - r.charge));
  }
  world.SetTimeScale(1.f);
  Frames(2);
  EXPECT_TRUE(special().canSpecialAttack);
}

TEST_F(SpecialAttackTest, PressTheMomentThePanelTurnsReadyStartsOneCleanRecharge) {
  Frames(2);
  Press();
  Seconds(119.5);
  ASSERT_FALSE(PanelReady());
  int frames = 0;
  // Goes on frame by frame to stop right when the panel turns ready, with a limit in case it never
  // does.
  while (!PanelReady() && frames < 120) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(PanelReady());
  // The same frame the bar fills, the button is pressed.
  world.input().PressButton("Special");
  Frame();
  world.input().ReleaseButton("Special");
  Frame();
  Frame();
  ASSERT_TRUE(special().isAttacking);
  EXPECT_EQ(special().curSpecialResource, 0);
  Seconds(10.5);
  // One recharge only: one point per second, not two.
  EXPECT_EQ(special().curSpecialResource, 10);
}

TEST_F(SpecialAttackTest, ImmuneAndLockedForThreeRealSeconds) {
  Frames(2);
  Press();
  EXPECT_TRUE(cc().isImmortal);
  EXPECT_TRUE(rig.input->lockInput());
  // This hit must cost nothing, while the same hit after the attack takes health from 100 to 50.
  cc().TakeDamage(50);
  EXPECT_EQ(cc().currentHealth(), 100.f);
  world.SetTimeScale(0.f);
  // The two waits, 2.9 and then 3.1 s in total, lie on either side of the attack's end.
  Seconds(2.9);
  EXPECT_TRUE(special().isAttacking);
  Seconds(0.2);
  EXPECT_FALSE(special().isAttacking);
  EXPECT_FALSE(cc().isImmortal);
  EXPECT_FALSE(rig.input->lockInput());
  cc().TakeDamage(50);
  EXPECT_EQ(cc().currentHealth(), 50.f);
}

TEST_F(SpecialAttackTest, RefusedInTheAirWhileShortAndDuringAnAttack) {
  Frames(2);
  Tap("Jump");
  Frames(3);
  // The charge is still full here, so being in the air is the only reason for the refusal.
  EXPECT_FALSE(special().canSpecialAttack);
  Press();
  EXPECT_FALSE(special().isAttacking);
  Seconds(2);
  ASSERT_TRUE(cc().isGrounded());
  Press();
  ASSERT_TRUE(special().isAttacking);
  // A recharge finished at once during the attack does not allow a second one.
  special().InstaFinishWithAd();
  Frames(3);
  EXPECT_FALSE(special().canSpecialAttack);
  // The charge is already full, so the next attack is allowed as soon as this one ends.
  Seconds(3);
  EXPECT_TRUE(special().canSpecialAttack);
  EXPECT_TRUE(PanelReady());
  EXPECT_EQ(ui().specialAttackPanel.cdTMP->text, "");
  EXPECT_FALSE(slider().enabled());
}

TEST_F(SpecialAttackTest, ModelZeroDrawsTheHandLineAndDropsTheSmash) {
  Frames(2);
  // Position and direction are taken before the press, because the effect is placed 4 units ahead
  // of where he stood.
  const Vec3 start = pos();
  const Vec3 fwd = rig.hero->transform().forward();
  Press();
  GameObject* effect = scene().Find("SpecialTorvik(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(Distance(effect->transform().position(), start + fwd * 4.f), 0.f, 0.05f);
  LineRenderer* line = special().handLR.get();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->enabled());
  // The waits add up to 0.35, 1.05, 1.55, 3.15 and 6.65 s, so each check comes just after its
  // event. The smash appears at 1.0 and stays 5 s, so it is gone by the last one. Both effects are
  // only switched off, which is why their pointers can still be read.
  Seconds(0.35);  // ActivateLineRenderer 0.3
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->GetPosition(0), special().rock->transform().position());
  EXPECT_EQ(scene().Find("SmashEffect(Clone)"), nullptr);
  Seconds(0.7);  // smashEffectTime 1.0
  GameObject* smash = scene().Find("SmashEffect(Clone)");
  ASSERT_NE(smash, nullptr);
  EXPECT_EQ(smash->transform().position(), special().specialHitPos);
  Seconds(0.5);  // DeactivateLineRenderer 1.5
  EXPECT_FALSE(line->enabled());
  Seconds(1.6);  // 3 s real time: the effect goes back to the pool
  EXPECT_FALSE(effect->activeSelf());
  Seconds(3.5);  // the smash stays 5 s
  EXPECT_FALSE(smash->activeSelf());
}

TEST_F(SpecialAttackTest, ModelOnePlacesItsEffectFartherWithNoLineOrSmash) {
  inventory->curModel = 1;
  Frames(2);
  const Vec3 start = pos();
  const Vec3 fwd = rig.hero->transform().forward();
  Press();
  EXPECT_EQ(anim().GetCurrentAnimatorStateInfo(0).name, "specialZarvo");
  GameObject* effect = scene().Find("SpecialZarvo(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(Distance(effect->transform().position(), start + fwd * 6.f), 0.f, 0.05f);
  // The model is the one of the start: switching during the attack changes nothing.
  inventory->curModel = 0;
  // This is past the 1.0 s at which model zero drops its smash, so a late switch to that model
  // would have left one in the scene.
  Seconds(2);
  EXPECT_FALSE(special().handLR->enabled());
  EXPECT_EQ(scene().Find("SmashEffect(Clone)"), nullptr);
  Seconds(1.1);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(scene().Find("SpecialTorvik(Clone)"), nullptr);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(SpecialAttackTest, HidingTheHeroMidAttackEndsItAndTheRechargeGoesOnAfterwards) {
  Frames(2);
  Press();
  Seconds(1.5);
  ASSERT_TRUE(special().isAttacking);
  // Switching him off must lift the immunity and the input lock at once, with no frame in between,
  // or he could come back locked.
  rig.hero->SetActive(false);
  EXPECT_FALSE(special().isAttacking);
  EXPECT_FALSE(cc().isImmortal);
  EXPECT_FALSE(rig.input->lockInput());
  EXPECT_FALSE(scene().Find("SpecialTorvik(Clone)"));
  Seconds(5);
  rig.hero->SetActive(true);
  // Read after he is back, so only the pace from here on is checked: 10 more points in 10.5 s.
  const int charge = special().curSpecialResource;
  Seconds(10.5);
  EXPECT_EQ(special().curSpecialResource, charge + 10);
}

}  // namespace
}  // namespace gw::test
