// Quest givers, the offer and alert panels, the completion and its reward, and the
// ways a mission ends (each giving its giver back without a crash).

#include <gtest/gtest.h>

#include "missions/mission_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Each test gets a fresh fixture. The scene is built from world, which the base class has to
// construct first.
class QuestGiverTest : public WorldTest {
 protected:
  MissionScene s{world};
  QuestSystem& qs() { return *s.qs; }
  std::string Offer(const Ref<Text>& t) { return MissionScene::TextOf(t); }
  // Kills the units placed for the running mission, then waits for the completion panel. It needs
  // a spawnPoint and the whole group in place: a bandit placed later would survive, so callers let
  // 10 s pass after accepting.
  void KillAll() {
    for (auto* e : qs().spawnPoint->GetComponentsInChildren<MeleeAIController>())
      e->TakeDamage(1000.f);
    Seconds(1.1);
  }
  // The frames let the exit register. Without them a following EnterGiver would move the hero out
  // and in again between two physics steps, and no new visit would be seen.
  void Leave() {
    s.MoveHero({0, 0, 0});
    Frames(2);
  }
};

// Follows one giver through offer, refusal and second visit: refusing closes the panel but keeps
// SelectedQuest, so the player cannot reroll a mission by declining it.
TEST_F(QuestGiverTest, OfferTextsAndTheSameOfferAfterDeclining) {
  s.EnterGiver(world, *s.eliminarGiver);
  const QuestGiverPanel& o = qs().questGiverPanel;
  ASSERT_TRUE(s.Shown(o.Panel));
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_EQ(Offer(o.QuestTypeText), "Eliminate");
  EXPECT_EQ(o.QuestTypeText->color, qs().questColor.Eliminar);
  EXPECT_EQ(Offer(o.QuestDescriptionText), "Kill 5 Bandits");
  EXPECT_EQ(Offer(o.RewardText), "Reward");
  EXPECT_EQ(Offer(o.RewardAmountText), "1,500");
  EXPECT_EQ(Offer(o.AcceptText), "Accept");
  EXPECT_EQ(Offer(o.DeclineText), "Decline");
  EXPECT_TRUE(world.log().Contains("(Quest):Bandits"));

  // Declined: the panel closes, the game runs; standing on, nothing reopens it.
  qs().QuestGiverButtons(false);
  EXPECT_FALSE(s.Shown(o.Panel));
  EXPECT_EQ(world.time().timeScale, 1.f);
  Frames(5);
  EXPECT_FALSE(s.Shown(o.Panel));
  EXPECT_EQ(s.eliminarGiver->SelectedQuest, s.eliminar);
  // Leaving and coming back offers the same mission.
  Leave();
  EXPECT_EQ(qs().curQuestGiver.get(), nullptr);
  s.EnterGiver(world, *s.eliminarGiver);
  EXPECT_TRUE(s.Shown(o.Panel));
  EXPECT_EQ(s.eliminarGiver->SelectedQuest, s.eliminar);

  // A reward of 0 shows an empty amount.
  s.eliminar->reward = 0;
  // Fills the panel directly, without another visit, since just the amount text is of interest
  // here.
  qs().PrepareQuestPanel(s.eliminar, {}, {});
  EXPECT_EQ(Offer(o.RewardAmountText), "");
}

TEST_F(QuestGiverTest, RaceGiversOpenForAnyPlayerColliderOthersOnlyOnTheHeroLayer) {
  // Tagged as the player but on layer 0, as opposed to the hero's layer, so the tag alone decides
  // whether a giver opens.
  GameObject& car = scene().Create("CarBody", Tag{"Player"}, Layer{0});
  car.AddComponent<BoxCollider>().size = {2, 1, 4};
  car.AddComponent<Rigidbody>().isKinematic = true;
  struct Row {
    QuestGiver* giver;
    bool opens;
  };
  const Row rows[] = {{s.eliminarGiver, false}, {s.transporteGiver, false}, {s.carreraGiver, true}};
  for (const Row& r : rows) {
    car.transform().SetPosition(r.giver->transform().position());
    Frames(2);
    EXPECT_EQ(s.Shown(qs().questGiverPanel.Panel), r.opens) << r.giver->gameObject().name;
    // An open offer holds the time scale at 0, so it is declined before the next row.
    if (r.opens) qs().QuestGiverButtons(false);
    // Parks the car far from the givers and lets the exit register, so that each row starts with a
    // clean entry.
    car.transform().SetPosition({-300, 0, -300});
    Frames(2);
  }
}

// Follows the money through two missions. The first claim is doubled and pays 3000, the second is
// single and pays 1500, so the balance ends 4500 higher, while the completed count goes from 10 to
// 11 to 12.
TEST_F(QuestGiverTest, CompletionRecordsAtOnceAndADoubledClaimPaysOnce) {
  world.scene().Create("Ads").AddComponent<StandInAds>();
  s.player->EliminarCompleted = 10;
  const int dineros = s.player->Dineros;
  s.TakeMission(world, *s.eliminarGiver, 10.0);
  EXPECT_FALSE(s.eliminarGiver->gameObject().activeSelf());
  KillAll();
  const QuestComplete& c = qs().questComplete;
  // Written when the panel fills, before any claim; the money waits for the claim.
  EXPECT_EQ(s.player->EliminarCompleted, 11);
  EXPECT_EQ(s.player->Dineros, dineros);
  EXPECT_TRUE(s.player->tasks.missionEliminate);
  EXPECT_EQ(MissionScene::TextOf(c.titleText), "Mission complete");
  EXPECT_EQ(c.titleText->color, qs().questColor.Eliminar);
  EXPECT_EQ(MissionScene::TextOf(c.rewardText), "1,500");
  EXPECT_EQ(MissionScene::TextOf(c.ClaimText), "Claim");
  EXPECT_EQ(MissionScene::TextOf(c.ClaimBonusText), "Claim x2!");
  EXPECT_EQ(MissionScene::TextOf(c.AcceptText), "OK");  // keeps the scene's text
  EXPECT_TRUE(s.Shown(c.ClaimButtons));
  EXPECT_FALSE(s.Shown(c.AcceptButton));
  const int before = s.player->Dineros;
  qs().ClaimRewardBonus(true);
  // The request is answered in the next Update; the further frames let the manager pick up the
  // flags and refill the panel.
  Frames(3);
  EXPECT_EQ(MissionScene::TextOf(c.rewardText), "3,000");
  EXPECT_EQ(MissionScene::TextOf(c.titleText), "Your reward");
  qs().AcceptReward();
  EXPECT_EQ(s.player->Dineros, before + 3000);
  EXPECT_TRUE(s.save->isPending());
  EXPECT_FALSE(s.Shown(c.panel));
  // The giver is back and chooses anew; the same quest still offers 1,500.
  EXPECT_TRUE(s.eliminarGiver->gameObject().activeSelf());
  EXPECT_EQ(s.eliminarGiver->SelectedQuest, nullptr);
  s.EnterGiver(world, *s.eliminarGiver);
  // Doubling must not touch the quest's own reward, or this offer would read "3,000".
  EXPECT_EQ(Offer(qs().questGiverPanel.RewardAmountText), "1,500");
  // The next completion pays single unless its own claim is doubled.
  qs().QuestGiverButtons(true);
  s.MoveHero({0, 0, 0});
  Seconds(10.0);
  KillAll();
  EXPECT_TRUE(s.Shown(c.ClaimButtons));
  qs().ClaimRewardBonus(false);
  qs().AcceptReward();
  // 3000 + 1500: a multiplier left over from the first claim would make it 6000.
  EXPECT_EQ(s.player->Dineros, before + 4500);
  EXPECT_EQ(s.player->EliminarCompleted, 12);
}

TEST_F(QuestGiverTest, AGiverBackUnderTheHerosFeetWaitsForTheNextVisit) {
  s.EnterGiver(world, *s.eliminarGiver);
  qs().QuestGiverButtons(true);
  Seconds(10.0);  // the hero stays in the (hidden) giver's place
  KillAll();
  qs().ClaimRewardBonus(false);
  qs().AcceptReward();
  // The giver is active again with the hero inside its volume; these frames would open the offer
  // if his mere presence counted as a visit.
  Frames(3);
  EXPECT_TRUE(s.eliminarGiver->gameObject().activeSelf());
  EXPECT_FALSE(s.Shown(qs().questGiverPanel.Panel));
  EXPECT_EQ(world.time().timeScale, 1.f);
  Leave();
  s.EnterGiver(world, *s.eliminarGiver);
  EXPECT_TRUE(s.Shown(qs().questGiverPanel.Panel));
}

TEST_F(QuestGiverTest, AlertCancelKeepsTheRunningMissionAcceptReplacesIt) {
  s.TakeMission(world, *s.eliminarGiver, 10.0);
  // One kill makes the progress 1, so that a kept mission (still 1) can be told from a replaced
  // one (back to 0).
  qs().spawnPoint->GetComponentsInChildren<MeleeAIController>()[0]->TakeDamage(1000.f);
  ASSERT_EQ(qs().curObjectives, 1);
  s.EnterGiver(world, *s.recogerGiver);
  qs().QuestGiverButtons(true);
  const AlertPanel& a = qs().alertPanel;
  ASSERT_TRUE(s.Shown(a.panel));
  EXPECT_EQ(MissionScene::TextOf(a.alertText), "You will lose the progress of the current mission");
  EXPECT_EQ(MissionScene::TextOf(a.AcceptText), "Accept");
  EXPECT_EQ(MissionScene::TextOf(a.ReturnText), "Cancel");
  EXPECT_EQ(world.time().timeScale, 0.f);
  qs().AlertPanelButtons(false);
  EXPECT_FALSE(s.Shown(a.panel));
  EXPECT_FALSE(s.Shown(qs().questGiverPanel.Panel));
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_EQ(qs().curQuest, s.eliminar);
  EXPECT_EQ(qs().curObjectives, 1);
  // Accepting replaces it: the first giver comes back with a fresh choice.
  Leave();
  s.EnterGiver(world, *s.recogerGiver);
  qs().QuestGiverButtons(true);
  qs().AlertPanelButtons(true);
  EXPECT_EQ(qs().curQuest, s.recoger);
  EXPECT_EQ(qs().curObjectives, 0);
  EXPECT_TRUE(s.eliminarGiver->gameObject().activeSelf());
  EXPECT_EQ(s.eliminarGiver->SelectedQuest, nullptr);
  EXPECT_FALSE(s.recogerGiver->gameObject().activeSelf());
  // The manager now remembers the new giver, the one to bring back when this mission ends.
  EXPECT_EQ(qs().lastQuestGiver.get(), s.recogerGiver);
  EXPECT_EQ(world.time().timeScale, 1.f);
}

// Every way a mission ends gives the giver back (or finds none) without a crash.
TEST(QuestEndingTest, EveryEndingGivesTheGiverBack) {
  // The last two leave the manager with no giver to return: one never had any, the other loses it
  // while the mission runs.
  enum class End { Rewarded, Failed, Replaced, QuestEnd, StartedWithoutGiver, GiverGone };
  const End ends[] = {
      End::Rewarded, End::Failed, End::Replaced, End::QuestEnd, End::StartedWithoutGiver,
      End::GiverGone};
  for (End end : ends) {
    SCOPED_TRACE(static_cast<int>(end));
    // A new world for each ending, so that nothing left by one can hide a fault in the next.
    WorldOptions o;
    o.seed = 3;
    World world(std::move(o));
    MissionScene s(world);
    QuestSystem& qs = *s.qs;
    if (end == End::StartedWithoutGiver) {
      // Bypasses the giver, so lastQuestGiver is never set and the ending has to cope with null.
      qs.StartQuest(s.eliminar);
      world.RunFor(1.3);
    } else {
      s.TakeMission(world, *s.eliminarGiver, 10.0);
    }
    switch (end) {
      case End::Rewarded:
        for (auto* e : qs.spawnPoint->GetComponentsInChildren<MeleeAIController>())
          e->TakeDamage(1000.f);
        world.RunFor(1.1);
        qs.ClaimRewardBonus(false);
        qs.AcceptReward();
        break;
      case End::Failed:
        // With the 10 s spent in TakeMission this makes 93 s, past the 90 s limit of the
        // elimination mission. The failure panel is then up, and false accepts the failure.
        world.RunFor(83.0);
        qs.AddTimeButton(false);
        break;
      case End::Replaced:
        s.EnterGiver(world, *s.carreraGiver);
        qs.QuestGiverButtons(true);
        qs.AlertPanelButtons(true);
        break;
      case End::QuestEnd:
      case End::StartedWithoutGiver:
        qs.EndQuestAndFreeGiver();
        break;
      case End::GiverGone:
        world.scene().Destroy(s.eliminarGiver->gameObject());
        // Lets the destruction take effect before the mission ends, so the manager meets a giver
        // that is really gone.
        world.RunFrames(1);
        qs.EndQuestAndFreeGiver();
        break;
    }
    world.RunFrames(2);
    if (end == End::Replaced) {
      EXPECT_EQ(qs.curQuest, s.carrera);
    } else {
      EXPECT_FALSE(qs.questRunning());
    }
    // After GiverGone the plain pointer leads to a destroyed object and must not be followed.
    if (end != End::GiverGone) {
      EXPECT_TRUE(s.eliminarGiver->gameObject().activeSelf());
      EXPECT_EQ(s.eliminarGiver->SelectedQuest, nullptr);
      EXPECT_FALSE(s.eliminarGiver->insideQuestGiver);
    }
    // A replaced mission is left out because the race is running by now, with its own giver and
    // its own placed objects.
    if (end != End::Replaced) {
      EXPECT_EQ(qs.lastQuestGiver.get(), nullptr);
      EXPECT_EQ(qs.spawnPoint.get(), nullptr);  // everything it placed is gone
    }
    EXPECT_EQ(world.time().timeScale, 1.f);
    RewardedAds::Of(world) = {};  // the stand-in service goes
  }
}

}  // namespace
}  // namespace gw::test
