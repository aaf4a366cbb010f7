// Every component that pays for a boost with a rewarded video, against every answer
// the advertising platform gives, through the real service: earned (at once, a frame
// after the close, or seconds late) pays exactly once; closed early, failed to show or
// nothing to show pays nothing and leaves the screen as it was before the press, so
// that one fresh press can still be paid (the defeat panel goes to hospital instead).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "loot/lock_scene.hpp"
#include "missions/mission_scene.hpp"
#include "police/police_scene.hpp"
#include "production/production_scene.hpp"
#include "store/defeat_scene.hpp"
#include "store/free_ads_scene.hpp"
#include "store/store_scene.hpp"

namespace gw::test {
namespace {

// How the video ends, and whether that pays.
struct AnswerRow {
  const char* answer;
  double seconds;  // real time between the show and the answer
  bool paid;
};
constexpr AnswerRow kAnswers[] = {
    {"reward", 0, true},  {"late", 0, true},   {"close", 0, false}, {"fail", 0, false},
    {"nofill", 0, false}, {"reward", 3, true}, {"close", 3, false},
};

// A requester as the table drives it.
struct Requester {
  // What its videos are for.
  RewardType purpose;
  // Brings its video button on screen with nothing paid yet.
  std::function<void()> arrange;
  // The video button.
  std::function<void()> press;
  // Its waitingRewarded flag.
  std::function<bool()> waiting;
  // The boost as the player sees it, paid once from what arrange left.
  std::function<bool()> paid;
  // Not paid: the screen as it was before the press (the defeat panel: hospital).
  std::function<bool()> asBefore;
  // Closes what the row opened; told whether the row ended paid.
  std::function<void(bool paid)> tidy = [](bool) {};
  // With no service at all: the requester's own way without a video (empty: the
  // screen as before the press).
  std::function<bool()> withoutService = {};
  // Not paid, a new press can still earn the boost.
  bool freshPress = true;
};

// Runs real time until the service holds a loaded video (a retry after a failed load
// waits a few seconds).
void UntilLoaded(World& world, const AdmobManager& admob) {
  for (int i = 0; i < 700 && !admob.loaded(); ++i) world.RunFor(0.1);
}

void Queue(SimulatedAds& ads, const char* answer, double seconds) {
  AdAnswer a{};
  ASSERT_TRUE(ParseAdAnswer(answer, a)) << answer;
  ads.QueueAnswer(a, seconds);
}

void PlayTable(World& world, SimulatedAds& ads, AdmobManager& admob, const Requester& r) {
  const int showsBefore = ads.showCalls;
  int presses = 0;
  for (const AnswerRow& row : kAnswers) {
    SCOPED_TRACE(std::string(row.answer) + " after " + std::to_string(row.seconds) + " s");
    UntilLoaded(world, admob);
    ASSERT_TRUE(admob.loaded());
    r.arrange();
    Queue(ads, row.answer, row.seconds);
    world.log().Clear();
    r.press();
    ++presses;
    if (row.seconds > 0) {
      // During the slow answer: the same button again joins the showing; a video for
      // another purpose is answered not earned at once and the showing goes on.
      world.RunFor(1.0);
      r.press();
      const RewardType other =
          r.purpose == RewardType::medikit ? RewardType::noWanted : RewardType::medikit;
      world.log().Clear();
      admob.ShowRewarded(other);
      EXPECT_TRUE(world.log().Contains("RewardPlayer(False) => " + std::string(ToString(other))));
      EXPECT_EQ(admob.rewardType, r.purpose);
      world.RunFor(row.seconds - 1.0 + 0.2);
    } else {
      world.RunFor(0.2);
    }
    EXPECT_FALSE(r.waiting());
    EXPECT_EQ(admob.rewardType, RewardType::none);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(r.paid(), row.paid);
    EXPECT_EQ(world.log().Contains("RewardPlayer(True) => " + std::string(ToString(r.purpose))),
              row.paid);
    bool paid = row.paid;
    if (!row.paid) {
      EXPECT_TRUE(r.asBefore());
      if (r.freshPress) {
        UntilLoaded(world, admob);
        Queue(ads, "reward", 0);
        world.log().Clear();
        r.press();
        ++presses;
        world.RunFor(0.2);
        EXPECT_FALSE(r.waiting());
        EXPECT_TRUE(r.paid()) << "a fresh press after the unpaid video";
        paid = true;
      }
    }
    r.tidy(paid);
    EXPECT_EQ(ads.liveVideos(), 1);
  }
  // Every press reached the platform: one showing each, none answered without it.
  EXPECT_EQ(ads.showCalls - showsBefore, presses);

  // No service: nothing shows, nothing is paid, and no wait is left behind.
  SCOPED_TRACE("no service");
  world.scene().Destroy(admob.gameObject());
  world.RunFrames(1);
  ASSERT_EQ(AdmobManager::instance, nullptr);
  r.arrange();
  r.press();
  world.RunFor(0.2);
  EXPECT_FALSE(r.waiting());
  EXPECT_FALSE(r.paid());
  EXPECT_TRUE(r.withoutService ? r.withoutService() : r.asBefore());
  EXPECT_EQ(ads.showCalls - showsBefore, presses);
  r.tidy(false);
}

// The medkit refill on the controls: filled to the maximum.
class MedkitVideo : public StoreScene {
 protected:
  void SetUp() override {
    Build();
    MakeAdmob();
  }
};

TEST_F(MedkitVideo, EveryAnswer) {
  Medkit& kit = inventory->medkit;
  PlayTable(
      world, *ads, *admob,
      {.purpose = RewardType::medikit,
       .arrange =
           [&] {
             kit = Medkit{0, 3, 10.f};
             ui().SetMedkitButtons(false);
           },
       .press = [&] { ui().ChargeMedkitWithAd(); },
       .waiting = [&] { return ui().waitingRewarded; },
       .paid = [&] { return kit.curAmount == kit.maxAmount; },
       .asBefore =
           [&] { return kit.curAmount == 0 && ui().medkitGraphics.medkitBgImg->raycastTarget; }});
}

// The remove-wanted button: the level cleared and every unit gone.
class WantedVideo : public StoreScene {
 protected:
  void SetUp() override {
    Build();
    wanted = MakeWanted(scene());
    Frame();
    MakeAdmob();
  }
  int Units() {
    GlobalWanted& g = *wanted.manager;
    return Live(g.spawnedCopCars) + Live(g.spawnedCops) + Live(g.spawnedSwatCars) +
           Live(g.spawnedSwats) + Live(g.spawnedHelis);
  }
  WantedRig wanted;
};

TEST_F(WantedVideo, EveryAnswer) {
  GlobalWanted& g = *wanted.manager;
  PlayTable(world, *ads, *admob,
            {.purpose = RewardType::noWanted,
             .arrange =
                 [&] {
                   g.AddWantedValue(9);
                   Frames(2);
                   ASSERT_GT(Units(), 0);
                 },
             .press = [&] { g.RemoveAllWantedAnuncio(); },
             .waiting = [&] { return g.waitingRewarded; },
             .paid = [&] { return g.wantedValue == 0.f && Units() == 0; },
             .asBefore = [&] { return g.wantedValue > 0.f && wanted.button->interactable; },
             .tidy =
                 [&](bool) {
                   g.RemoveAllWanted();
                   Frames(2);
                 }});
}

// The defeat panel's revive button: revived in place, or not paid: the hospital.
class ReviveVideo : public DefeatScene {};

TEST_F(ReviveVideo, EveryAnswer) {
  Vec3 fell{0};
  PlayTable(world, *ads, *admob,
            {.purpose = RewardType::resurrect,
             .arrange =
                 [&] {
                   // Each defeat on the street, away from the hospital.
                   body().SetPosition(Vec3{0, 0, 0});
                   rig.hero->transform().SetPosition(Vec3{0, 0, 0});
                   Frames(3);
                   fell = pos();
                   Die();
                   ASSERT_TRUE(PanelUp());
                 },
             .press = [&] { death->Resurrect(true); },
             .waiting = [&] { return death->waitingRewarded; },
             .paid = [&] { return Distance(pos(), fell) < 0.5f && !cc().isDead(); },
             .asBefore = [&] { return Distance(pos(), kHospital) < 0.5f && !cc().isDead(); },
             .tidy =
                 [&](bool) {
                   Seconds(0.5);  // the panel closes 0.3 s after the choice
                   EXPECT_FALSE(PanelUp());
                 },
             .freshPress = false});
}

// The second free reward of the day: 1,000 money, its flag taken.
class FreeRewardVideo : public FreeAdsScene {};

TEST_F(FreeRewardVideo, EveryAnswer) {
  Open();
  int money = 0;
  PlayTable(world, *ads, *admob,
            {.purpose = RewardType::freeAds,
             .arrange =
                 [&] {
                   inventory->FreeAdsRewarded.assign(7, false);
                   inventory->FreeAdsRewarded[0] = true;
                   panel->CheckRewarded();
                   money = inventory->Dineros;
                 },
             .press = [&] { panel->Reward(1); },
             .waiting = [&] { return panel->waitingRewarded; },
             .paid =
                 [&] {
                   return inventory->Dineros == money + 1000 && inventory->FreeAdsRewarded[1] &&
                          world.log().Contains("GetReward(1) = True");
                 },
             .asBefore =
                 [&] {
                   return inventory->Dineros == money && !inventory->FreeAdsRewarded[1] &&
                          panel->itemButton[1].button->interactable;
                 },
             .tidy = [&](bool) { world.log().Clear(); }});
}

// The mission manager's world with the real service.
class MissionVideo : public WorldTest {
 protected:
  MissionVideo() {
    platform.MakeAdmob(world);
    Frame();
  }
  QuestSystem& qs() { return *s.qs; }
  std::string Time() { return MissionScene::TextOf(qs().questProgress.remainingTimeText); }
  void Finish() {
    for (auto* e : qs().spawnPoint->GetComponentsInChildren<MeleeAIController>())
      e->TakeDamage(1000.f);
    world.RunFor(1.1);
  }

  MissionScene s{world};
  AdsPlatform platform{world};
};

// "Add more time" on the failure panel: a new countdown of half the time.
TEST_F(MissionVideo, EveryAnswerOfAddMoreTime) {
  PlayTable(world, *platform.ads, *platform.admob,
            {.purpose = RewardType::addTimeQuest,
             .arrange =
                 [&] {
                   s.TakeMission(world, *s.eliminarGiver, 0.01);
                   world.RunFor(92.2);
                   ASSERT_TRUE(s.Shown(qs().questFailed.panel));
                 },
             .press = [&] { qs().AddTimeButton(true); },
             .waiting = [&] { return qs().waitingRewardedAddTime; },
             .paid =
                 [&] {
                   return !s.Shown(qs().questFailed.panel) && qs().questRunning() &&
                          Time() == "46" && world.time().timeScale == 1.f;
                 },
             .asBefore =
                 [&] {
                   return s.Shown(qs().questFailed.panel) && qs().questRunning() &&
                          world.time().timeScale == 0.f;
                 },
             .tidy =
                 [&](bool) {
                   qs().ResetLastQuestGiver();
                   qs().ClearQuest();
                   world.SetTimeScale(1.f);
                 },
             // No video to ask for: the mission fails, as Accept does.
             .withoutService =
                 [&] {
                   return !qs().questRunning() && !s.Shown(qs().questFailed.panel) &&
                          world.time().timeScale == 1.f;
                 }});
}

// The completed mission's "Claim x2!": 1,500 doubled, paid on accepting.
TEST_F(MissionVideo, EveryAnswerOfTheMissionsDoubleClaim) {
  int money = 0;
  PlayTable(world, *platform.ads, *platform.admob,
            {.purpose = RewardType::dobleQuest,
             .arrange =
                 [&] {
                   s.TakeMission(world, *s.eliminarGiver, 10.0);
                   Finish();
                   ASSERT_TRUE(s.Shown(qs().questComplete.ClaimButtons));
                   money = s.player->Dineros;
                 },
             .press = [&] { qs().ClaimRewardBonus(true); },
             .waiting = [&] { return qs().waitingRewarded; },
             .paid =
                 [&] {
                   return s.Shown(qs().questComplete.AcceptButton) &&
                          MissionScene::TextOf(qs().questComplete.rewardText) == "3,000";
                 },
             .asBefore =
                 [&] {
                   return s.Shown(qs().questComplete.ClaimButtons) &&
                          !s.Shown(qs().questComplete.AcceptButton) &&
                          world.time().timeScale == 0.f && s.player->Dineros == money;
                 },
             .tidy =
                 [&](bool paid) {
                   qs().AcceptReward();
                   EXPECT_EQ(s.player->Dineros, money + (paid ? 3000 : 1500));
                 },
             // No video to ask for: the single reward, ready to accept.
             .withoutService =
                 [&] {
                   return s.Shown(qs().questComplete.AcceptButton) &&
                          MissionScene::TextOf(qs().questComplete.rewardText) == "1,500";
                 }});
}

// The missions panel's reward chest: 500 / 10 / 5 doubled, paid on accepting.
TEST_F(MissionVideo, EveryAnswerOfTheRewardChestsDoubleClaim) {
  QuestPanel& panel = *s.questPanel;
  PlayerInventory& p = *s.player;
  int dineros = 0, orbes = 0, shards = 0;
  PlayTable(world, *platform.ads, *platform.admob,
            {.purpose = RewardType::dobleQuestChest,
             .arrange =
                 [&] {
                   p.EliminarCompleted = 10;
                   s.menu->gameObject().SetActive(true);
                   s.menu->ShowPanel(MenuManager::kQuests);
                   panel.ShowReward(0);
                   dineros = p.Dineros;
                   orbes = p.Orbes;
                   shards = p.Shards;
                 },
             .press = [&] { panel.ClaimReward(true); },
             .waiting = [&] { return panel.waitingRewarded; },
             .paid = [&] { return s.Shown(panel.AcceptButton) && panel.chestReward.isBonused; },
             .asBefore =
                 [&] {
                   return s.Shown(panel.ClaimButtons) && !s.Shown(panel.AcceptButton) &&
                          p.Dineros == dineros;
                 },
             .tidy =
                 [&](bool paid) {
                   panel.AcceptReward();
                   const int k = paid ? 2 : 1;
                   EXPECT_EQ(p.Dineros, dineros + 500 * k);
                   EXPECT_EQ(p.Orbes, orbes + 10 * k);
                   EXPECT_EQ(p.Shards, shards + 5 * k);
                   s.menu->gameObject().SetActive(false);
                 },
             // No video to ask for: the single amounts, ready to accept.
             .withoutService =
                 [&] { return s.Shown(panel.AcceptButton) && !panel.chestReward.isBonused; }});
}

// A production table's upgrade: its start moved back hoursPerAdd[tier + 1] hours.
class ReduceTimeVideo : public ProductionTest {
 protected:
  ReduceTimeVideo() {
    station = &Station(1, 0);
    platform.MakeAdmob(world);
  }
  MesaProduccion* station = nullptr;
  AdsPlatform platform{world};
};

TEST_F(ReduceTimeVideo, EveryAnswer) {
  Mesa& m = housing->mesa[1];
  std::int64_t start = 0;
  constexpr std::int64_t kHour = 36'000'000'000LL;
  PlayTable(
      world, *platform.ads, *platform.admob,
      {.purpose = RewardType::reduceTime,
       .arrange =
           [&] {
             m.unlocked = true;
             m.tier = 2;
             m.isUpgrading = true;
             m.upgradeStart = world.clock().PackedNow();
             start = m.upgradeStart;
             Open(*station);
             ASSERT_TRUE(Shown(v().upgradingPanel.panel));
           },
       .press = [&] { housing->ReduceTimeUpgrade(); },
       .waiting = [&] { return housing->waitingRewarded; },
       .paid = [&] { return start - m.upgradeStart == 3 * kHour; },
       .asBefore = [&] { return m.upgradeStart == start && Shown(v().upgradingPanel.panel); }});
}

// A safe's reward: 90 money doubled to 180 before accepting.
class LockVideo : public LockTest {
 protected:
  LockVideo() { platform.MakeAdmob(world); }
  AdsPlatform platform{world};
};

TEST_F(LockVideo, EveryAnswer) {
  PlayTable(
      world, *platform.ads, *platform.admob,
      {.purpose = RewardType::lockpick,
       .arrange =
           [&] {
             world.random().ScriptFloats({0.9f, 1.f, 1.f});
             game->StartMinigame();
             game->OpenLock();
             ASSERT_TRUE(game->reward.claimButtonsPanel->activeSelf());
           },
       .press = [&] { game->ClaimButton(true); },
       .waiting = [&] { return game->waitingRewarded; },
       .paid =
           [&] {
             return game->reward.dineros == 180 && game->reward.acceptButtonPanel->activeSelf();
           },
       .asBefore =
           [&] {
             return game->reward.dineros == 90 && game->reward.claimButtonsPanel->activeSelf() &&
                    !game->reward.acceptButtonPanel->activeSelf();
           },
       .tidy = [&](bool) { game->reward.panel->SetActive(false); },
       // No video to ask for: the single reward, ready to accept.
       .withoutService =
           [&] {
             return game->reward.dineros == 90 && game->reward.acceptButtonPanel->activeSelf();
           }});
}

}  // namespace
}  // namespace gw::test
