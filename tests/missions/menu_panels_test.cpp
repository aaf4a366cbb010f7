// The missions panel's bars and reward window, and the daily tasks panel across
// midnight.

#include <gtest/gtest.h>

#include "missions/mission_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Checks the missions panel and the daily tasks panel against the player state, with a wall clock
// the test moves by hand. Each test starts at 23:58, so advancing 180 seconds crosses midnight to
// 00:01. Moving the clock changes only the date and time; the world must then run for a while
// before panels and missions react to the new day.
class MenuPanelsTest : public WorldTest {
 protected:
  void SetUp() override {
    // The date is set before the first load runs, so that the load's daily check stores 1 June as
    // the current day.
    world.manualClock()->Set(LocalDateTime{2025, 6, 1, 23, 58, 0, 0});
    Seconds(0.5);  // the player state's first load (its daily check)
  }
  MissionScene s{world};
  // Activates the menu's own object and picks a panel directly, without going through the
  // inventory screen.
  void OpenMenu(int panel) {
    s.menu->gameObject().SetActive(true);
    s.menu->ShowPanel(panel);
  }
  std::string Bar(int i) { return MissionScene::TextOf(s.questPanel->QuestText[i]); }
};

TEST_F(MenuPanelsTest, BarsFillUpAndAFullBarPaysItsRewardOnce) {
  world.scene().Create("Ads").AddComponent<StandInAds>();
  // These counts feed bars 0, 1 and 3. Bar 2 keeps its zero, which gives one partial, one
  // overfull, one empty and one exactly full bar.
  s.player->EliminarCompleted = 3;
  s.player->RecogerCompleted = 12;
  s.player->CarreraCompleted = 10;
  OpenMenu(MenuManager::kQuests);
  QuestPanel& panel = *s.questPanel;
  EXPECT_EQ(Bar(0), "3/10 Completed");
  EXPECT_FALSE(panel.RewardButton[0]->interactable);
  EXPECT_EQ(panel.FillImage[0]->color, panel.ProgressColor);
  EXPECT_FLOAT_EQ(panel.QuestProgress[0]->value(), 3.f);
  EXPECT_EQ(Bar(1), "Claim");
  EXPECT_TRUE(panel.RewardButton[1]->interactable);
  EXPECT_EQ(panel.FillImage[1]->color, panel.CompletedColor);
  EXPECT_FLOAT_EQ(panel.QuestProgress[1]->value(), 10.f);  // the slider's maximum
  EXPECT_EQ(Bar(2), "0/10 Completed");
  EXPECT_EQ(Bar(3), "Claim");
  EXPECT_FALSE(s.Shown(panel.RewardPanel));

  panel.ShowReward(1);
  ASSERT_NE(AudioMonitor::Of(world).Last(), nullptr);
  EXPECT_EQ(AudioMonitor::Of(world).Last()->clip, "showReward");
  EXPECT_EQ(MissionScene::TextOf(panel.RewardDescriptionText), "Reward");
  EXPECT_EQ(MissionScene::TextOf(panel.DinerosText), "500");
  EXPECT_EQ(MissionScene::TextOf(panel.ClaimRewardText), "Claim");
  EXPECT_EQ(MissionScene::TextOf(panel.ClaimRewardBonusText), "Claim x2!");
  // Read before the claim, so the differences below cover the whole payout, whichever of the two
  // calls adds it.
  const int d = s.player->Dineros, o = s.player->Orbes, sh = s.player->Shards;
  panel.ClaimReward(true);
  Frames(3);
  EXPECT_EQ(MissionScene::TextOf(panel.RewardDescriptionText), "You claimed");
  EXPECT_EQ(MissionScene::TextOf(panel.DinerosText), "1,000");
  EXPECT_EQ(MissionScene::TextOf(panel.OrbesText), "20");
  EXPECT_EQ(MissionScene::TextOf(panel.ShardsText), "10");
  EXPECT_EQ(MissionScene::TextOf(panel.AcceptRewardText), "Accept");
  panel.AcceptReward();
  EXPECT_EQ(s.player->Dineros, d + 1000);
  EXPECT_EQ(s.player->Orbes, o + 20);
  EXPECT_EQ(s.player->Shards, sh + 10);
  EXPECT_EQ(s.player->RecogerCompleted, 0);  // 12 goes to 0: the extra two are dropped
  EXPECT_EQ(Bar(1), "0/10 Completed");
  EXPECT_FALSE(panel.RewardButton[1]->interactable);
  EXPECT_FALSE(s.Shown(panel.RewardPanel));
  EXPECT_EQ(s.player->CarreraCompleted, 10);  // the other kinds keep their counts
}

TEST_F(MenuPanelsTest, TaskTextsClaimsAndTheNewDay) {
  // Only this task is done, so only row 1 offers its claim button below.
  s.player->tasks.missionEliminate = true;
  OpenMenu(MenuManager::kDaily);
  const auto& g = s.tasksPanel->taskGraphics;
  const char* texts[5] = {
      "Find and open a hidden chest around the city",
      "Complete a mission of type: <#FF0000><size=32>Eliminate</color></size>",
      "Complete a mission of type: <#00A4FF><size=32>Pick up</color></size>",
      "Complete a mission of type: <#09B901><size=32>Smuggling</color></size>",
      "Complete a mission of type: <#FFFF00><size=32>Checkpoints</color></size>",
  };
  // The comparison is on the raw string, so the colour and size markup must match exactly too.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(MissionScene::TextOf(g[i].taskTMP), texts[i]);
    EXPECT_TRUE(s.Shown(g[i].panel));
    EXPECT_EQ(MissionScene::TextOf(g[i].claimButtonTMP), "Claim");
    EXPECT_EQ(s.Shown(g[i].claimButtonGo), i == 1) << "task " << i;
  }
  const int orbs = s.player->Orbes;
  s.tasksPanel->ClaimReward(1);
  EXPECT_EQ(s.player->Orbes, orbs + 5);
  EXPECT_FALSE(s.Shown(g[1].panel));
  EXPECT_TRUE(s.player->tasks.claimed[1]);

  // Midnight passes while the panel is open: the new day's tasks show.
  world.manualClock()->AdvanceSeconds(180);
  // Just over a second of running lets the open panel notice the new date. Row 1, hidden by the
  // claim, must come back, and with no claim button, as yesterday's completion no longer counts.
  Seconds(1.1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(s.Shown(g[i].panel)) << "task " << i;
    EXPECT_FALSE(s.Shown(g[i].claimButtonGo)) << "task " << i;
  }
  EXPECT_EQ(s.player->Orbes, orbs + 5);
}

TEST_F(MenuPanelsTest, AMissionFinishedAfterMidnightCountsForTheNewDay) {
  // The mission starts on 1 June and ends on 2 June; the day it ends decides where it counts.
  s.TakeMission(world, *s.carreraGiver);
  world.manualClock()->AdvanceSeconds(180);  // now 00:01 of the next day
  // Only the active checkpoint counts, so the hero visits them in order, with a few frames at each
  // for the contact to register.
  for (int i = 0; i < 6; ++i) {
    s.MoveHero(MissionScene::CheckpointAt(i));
    Frames(3);
  }
  Seconds(1.1);
  ASSERT_TRUE(s.player->tasks.missionCarrera);
  // The next daily check (a load, the panel opening) keeps it.
  s.player->CheckFreeAdsReward();
  // If the finished mission had been recorded under the old day, this check would see a new date
  // and clear the flag.
  EXPECT_TRUE(s.player->tasks.missionCarrera);
  // January to May of 2025 have 151 days, so 2 June is day 153.
  EXPECT_EQ(s.player->timeCheck.savedDTdays, 153);  // 2 June
}

}  // namespace
}  // namespace gw::test
