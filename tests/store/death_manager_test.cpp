/*
 * Plays defeats through to both ways out of the panel: the hospital, and a revival in place paid
 * for by a video. Die brings up the panel and freezes the game; Resurrect(false) goes to the
 * hospital, while Resurrect(true) waits for the video's answer and falls back to the hospital when
 * nothing is earned. The tests step time in small amounts around the delays, so the lengths of the
 * waits matter as much as their order.
 */
#include "hero/death_manager.hpp"

#include "core/startup/exit_game.hpp"
#include "hero/ragdoll_enemies.hpp"
#include "platform/ai/ragdoll.hpp"
#include "police/global_wanted.hpp"
#include "store/defeat_scene.hpp"
#include "text/translate.hpp"

namespace gw::test {
namespace {

class DeathTest : public DefeatScene {};

TEST_F(DeathTest, DefeatFreezesTheGameClearsTheWantedLevelAndShowsThePanel) {
  wanted->AddWantedValue(9);
  ASSERT_EQ(wanted->wantedLvl, 3);
  // Spanish is set just for the defeat itself: the texts are chosen then and stay Spanish after
  // the switch back. ID is static, so it has to be restored for whatever runs next.
  Translate::ID = kSpanish;
  Die();
  Translate::ID = kEnglish;
  EXPECT_EQ(wanted->wantedLvl, 0);
  EXPECT_EQ(wanted->wantedValue, 0.f);
  EXPECT_TRUE(PanelUp());
  EXPECT_EQ(death->titleTMP->text, Translate::_title[kSpanish]);
  EXPECT_EQ(death->healthText->text, Translate::_healthDead[kSpanish]);
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_TRUE(rig.input->lockInput());
  // The next defeat writes the language set before it.
  death->Resurrect(false);
  Seconds(0.5);
  Die();
  EXPECT_EQ(death->titleTMP->text, "YOU HAVE BEEN DEFEATED");
}

TEST_F(DeathTest, RestingInHospitalMovesTheHeroAndClosesThePanelAQuarterSecondLater) {
  const Vec3 fell = pos();
  Die();
  death->Resurrect(false);
  Frame();
  EXPECT_EQ(world.time().timeScale, 1.f);
  // Measured one frame after the move, before he has settled on the ground, hence the tight
  // tolerance.
  EXPECT_NEAR(Distance(pos(), kHospital), 0.f, 0.05f);
  EXPECT_EQ(rig.hero->transform().rotation(), (Quat{1, 0, 0, 0}));
  EXPECT_TRUE(cc().isFullHealth());
  EXPECT_FALSE(cc().isDead());
  EXPECT_TRUE(scene().Find("HospitalInterior")->activeSelf());
  // The two waits lie on either side of the quarter second: about 0.2 s leaves the panel up, 0.3 s
  // has closed it.
  Seconds(0.2);
  EXPECT_TRUE(PanelUp());
  Seconds(0.1);
  EXPECT_FALSE(PanelUp());
  EXPECT_FALSE(rig.input->lockInput());
  EXPECT_EQ(death->healthText->text, "");
  // He stands on the hospital's ground.
  Seconds(1);
  EXPECT_NEAR(pos().y, kHospital.y - 0.2f, 0.3f);
  EXPECT_GT(Distance(pos(), fell), 100.f);
}

TEST_F(DeathTest, AnEarnedVideoRevivesInPlaceWithAShockWaveOfOneSecond) {
  // One enemy stands inside the shock wave's reach and one outside, so the test sees both that it
  // hits and that it ends.
  GameObject& near = Enemy(pos() + Vec3{3, 1, 0});
  GameObject& far = Enemy(pos() + Vec3{20, 1, 0});
  Die();
  const Vec3 fell = pos();
  Ads("reward", 1);
  death->Resurrect(true);
  EXPECT_TRUE(death->waitingRewarded);
  EXPECT_TRUE(world.log().Contains("RewardType = resurrect"));
  // The video holds the focus: the game stays frozen across it.
  Seconds(0.5);
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_TRUE(PanelUp());
  // A press of the other button while the video plays does nothing.
  death->Resurrect(false);
  // Brings the total to 1.1 s, just past the end of the one-second video.
  Seconds(0.6);
  EXPECT_TRUE(world.log().Contains("RewardPlayer(True) => resurrect"));
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_LT(Distance(pos(), fell), 0.5f);
  EXPECT_TRUE(cc().isFullHealth());
  EXPECT_TRUE(near.GetComponent<Ragdoll>()->isActive());
  EXPECT_FALSE(far.GetComponent<Ragdoll>()->isActive());
  ASSERT_TRUE(death->instantiatedRagdollEnemies);
  EXPECT_TRUE(death->instantiatedRagdollEnemies->activeSelf());
  // "Rest in Hospital" pressed 0.1 s after the revival, while the panel still shows,
  // changes nothing: he stays where he was revived.
  Seconds(0.1);
  ASSERT_TRUE(PanelUp());
  death->Resurrect(false);
  Frames(3);
  EXPECT_LT(Distance(pos(), fell), 0.5f);
  // This wait ends shortly before the wave's second is over and the next one passes it. The object
  // is deactivated, not destroyed, so the reference can still be read.
  Seconds(0.75);
  EXPECT_TRUE(death->instantiatedRagdollEnemies->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(death->instantiatedRagdollEnemies->activeSelf());
  EXPECT_FALSE(PanelUp());
  EXPECT_LT(Distance(pos(), fell), 0.5f);
}

TEST_F(DeathTest, AVideoNotEarnedOrNoServiceGoesToHospital) {
  // "none" has to come last, since it destroys the manager that the other answers need.
  for (const char* answer : {"close", "fail", "nofill", "none"}) {
    SCOPED_TRACE(answer);
    Seconds(70);  // a retry after an earlier failure has loaded again
    // The row before left him in the hospital; without this the distance check below could pass
    // though he never moved.
    rig.hero->transform().SetPosition(Vec3{0, 0.1f, 0});
    Seconds(0.5);
    if (std::string(answer) == "none") {
      scene().Destroy(admob->gameObject());
      // The manager is gone, and instance cleared, once a frame has passed after Destroy.
      Frame();
      ASSERT_EQ(AdmobManager::instance, nullptr);
    } else {
      Ads(answer);
    }
    Die();
    death->Resurrect(true);
    Seconds(0.5);
    EXPECT_NEAR(Distance(pos(), kHospital), 0.f, 0.3f);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_FALSE(cc().isDead());
  }
}

}  // namespace
}  // namespace gw::test
