// The three video requesters ("Add more time", the mission's "Claim x2!", the
// missions panel's "Claim x2!") against every way a video can end: one pending wait
// at a time, a boost applied once when earned, nothing paid and the panel as before
// the press when the video closes or fails.

#include <gtest/gtest.h>

#include "missions/mission_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

enum class Requester { AddTime, ClaimDouble, ChestClaimDouble };
enum class Service { None, Earned, Closed, Failed, ClosedThenEarned };

struct Outcome {
  bool boosted;       // time added / doubled pay
  bool stillWaiting;  // the panel stays as before the press (closed or failed)
};

Outcome Expected(Service s) {
  switch (s) {
    case Service::Earned:
    case Service::ClosedThenEarned:
      return {true, false};
    case Service::Closed:
    case Service::Failed:
      return {false, true};
    case Service::None:
      break;
  }
  return {false, false};
}

const char* Name(Requester r) {
  return r == Requester::AddTime       ? "add time"
         : r == Requester::ClaimDouble ? "claim x2"
                                       : "chest claim x2";
}
const char* Name(Service s) {
  switch (s) {
    case Service::None:
      return "no service";
    case Service::Earned:
      return "earned";
    case Service::Closed:
      return "closed";
    case Service::Failed:
      return "failed";
    case Service::ClosedThenEarned:
      return "closed then earned";
  }
  return "?";
}

// One fresh world per case.
struct Case {
  World world{[] {
    WorldOptions o;
    o.seed = 7;
    return o;
  }()};
  MissionScene s{world};
  StandInAds* ads = nullptr;

  explicit Case(Service service) {
    if (service != Service::None) {
      ads = &world.scene().Create("Ads").AddComponent<StandInAds>();
      ads->answer = service == Service::Earned   ? VideoAnswer::Earned
                    : service == Service::Failed ? VideoAnswer::Failed
                                                 : VideoAnswer::Closed;
    }
  }
  QuestSystem& qs() { return *s.qs; }
  std::string Time() { return MissionScene::TextOf(qs().questProgress.remainingTimeText); }
  // Presses the requester's video button; for "closed then earned" a second press
  // after the closed one, with the service now paying.
  void Press(Requester r, Service service) {
    auto press = [&] {
      if (r == Requester::AddTime)
        qs().AddTimeButton(true);
      else if (r == Requester::ClaimDouble)
        qs().ClaimRewardBonus(true);
      else
        s.questPanel->ClaimReward(true);
      world.RunFrames(3);
    };
    press();
    if (service == Service::ClosedThenEarned) {
      ads->answer = VideoAnswer::Earned;
      press();
    }
  }
};

TEST(RewardVideoTest, EveryRequesterAgainstEveryVideoEnding) {
  const Requester requesters[] = {Requester::AddTime, Requester::ClaimDouble,
                                  Requester::ChestClaimDouble};
  const Service services[] = {Service::None, Service::Earned, Service::Closed, Service::Failed,
                              Service::ClosedThenEarned};
  for (Requester r : requesters)
    for (Service service : services) {
      SCOPED_TRACE(std::string(Name(r)) + " / " + Name(service));
      Case c(service);
      QuestSystem& qs = c.qs();
      PlayerInventory& p = *c.s.player;
      const Outcome want = Expected(service);
      if (r == Requester::AddTime) {
        c.s.TakeMission(c.world, *c.s.eliminarGiver, 0.01);
        c.world.RunFor(92.2);
        ASSERT_TRUE(c.s.Shown(qs.questFailed.panel));
        c.Press(r, service);
        if (want.stillWaiting) {
          // The failure panel stays up, the game paused, both buttons usable.
          EXPECT_TRUE(c.s.Shown(qs.questFailed.panel));
          EXPECT_EQ(c.world.time().timeScale, 0.f);
          EXPECT_TRUE(qs.questRunning());
          EXPECT_FALSE(qs.waitingRewardedAddTime);
          // Accept still fails the mission.
          qs.AddTimeButton(false);
          EXPECT_FALSE(qs.questRunning());
          EXPECT_FALSE(c.s.Shown(qs.questFailed.panel));
          EXPECT_EQ(c.world.time().timeScale, 1.f);
        } else if (want.boosted) {
          EXPECT_FALSE(c.s.Shown(qs.questFailed.panel));
          EXPECT_EQ(c.world.time().timeScale, 1.f);
          EXPECT_TRUE(qs.questRunning());
          EXPECT_EQ(c.Time(), "46");  // 45 s, half the elimination limit
          c.world.RunFor(10.0);
          EXPECT_EQ(c.Time(), "36");  // one countdown only
          EXPECT_EQ(qs.curObjectives, 0);
        } else {
          // No video: the mission fails as Accept does, and the giver is back.
          EXPECT_FALSE(qs.questRunning());
          EXPECT_FALSE(c.s.Shown(qs.questFailed.panel));
          EXPECT_EQ(c.world.time().timeScale, 1.f);
          EXPECT_TRUE(c.s.eliminarGiver->gameObject().activeSelf());
        }
      } else if (r == Requester::ClaimDouble) {
        c.s.TakeMission(c.world, *c.s.eliminarGiver, 10.0);
        for (auto* e : qs.spawnPoint->GetComponentsInChildren<MeleeAIController>())
          e->TakeDamage(1000.f);
        c.world.RunFor(1.1);
        ASSERT_TRUE(c.s.Shown(qs.questComplete.ClaimButtons));
        const int before = p.Dineros;
        c.Press(r, service);
        if (want.stillWaiting) {
          EXPECT_TRUE(c.s.Shown(qs.questComplete.ClaimButtons));
          EXPECT_FALSE(c.s.Shown(qs.questComplete.AcceptButton));
          EXPECT_EQ(c.world.time().timeScale, 0.f);
          EXPECT_EQ(p.Dineros, before);
          qs.ClaimRewardBonus(false);  // the buttons still work: a single claim
        }
        ASSERT_TRUE(c.s.Shown(qs.questComplete.AcceptButton));
        EXPECT_EQ(MissionScene::TextOf(qs.questComplete.rewardText),
                  want.boosted ? "3,000" : "1,500");
        qs.AcceptReward();
        EXPECT_EQ(p.Dineros, before + (want.boosted ? 3000 : 1500));
        EXPECT_EQ(c.world.time().timeScale, 1.f);
        EXPECT_FALSE(qs.questRunning());
      } else {
        p.EliminarCompleted = 10;
        c.s.menu->gameObject().SetActive(true);
        c.s.menu->ShowPanel(MenuManager::kQuests);
        QuestPanel& panel = *c.s.questPanel;
        panel.ShowReward(0);
        const int dineros = p.Dineros, orbes = p.Orbes, shards = p.Shards;
        c.Press(r, service);
        if (want.stillWaiting) {
          EXPECT_TRUE(c.s.Shown(panel.ClaimButtons));
          EXPECT_FALSE(c.s.Shown(panel.AcceptButton));
          EXPECT_EQ(p.Dineros, dineros);
          panel.ClaimReward(false);
        }
        ASSERT_TRUE(c.s.Shown(panel.AcceptButton));
        panel.AcceptReward();
        const int k = want.boosted ? 2 : 1;
        EXPECT_EQ(p.Dineros, dineros + 500 * k);
        EXPECT_EQ(p.Orbes, orbes + 10 * k);
        EXPECT_EQ(p.Shards, shards + 5 * k);
        EXPECT_EQ(p.EliminarCompleted, 0);
      }
      if (c.ads) {
        const std::size_t presses = service == Service::ClosedThenEarned ? 2u : 1u;
        EXPECT_EQ(c.ads->requests.size(), presses);
      }
    }
}

// A second press while a video is still showing ends the first wait: only the new
// press decides, and its boost applies once.
TEST(RewardVideoTest, ANewPressEndsTheEarlierWait) {
  Case c(Service::Earned);
  QuestSystem& qs = c.qs();
  c.s.TakeMission(c.world, *c.s.eliminarGiver, 10.0);
  for (auto* e : qs.spawnPoint->GetComponentsInChildren<MeleeAIController>()) e->TakeDamage(1000.f);
  c.world.RunFor(1.1);
  const int before = c.s.player->Dineros;
  qs.ClaimRewardBonus(true);   // the video is showing...
  qs.ClaimRewardBonus(false);  // ...and the player takes the single claim instead
  c.world.RunFrames(3);        // the first video's answer changes nothing
  ASSERT_TRUE(c.s.Shown(qs.questComplete.AcceptButton));
  EXPECT_EQ(qs.rewardMultiplier, 1);
  qs.AcceptReward();
  EXPECT_EQ(c.s.player->Dineros, before + 1500);
}

}  // namespace
}  // namespace gw::test
