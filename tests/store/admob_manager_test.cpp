#include "store/admob_manager.hpp"

#include "loot/lockpick_minigame.hpp"
#include "production/housing_system.hpp"
#include "store/store_scene.hpp"

namespace gw::test {
namespace {

class AdmobTest : public StoreScene {
 protected:
  void SetUp() override {
    Build();
    MakeAdmob();
    kit() = Medkit{0, 3, 10.f};
    ui().SetMedkitButtons(false);
  }
  Medkit& kit() { return inventory->medkit; }
  // The medkit refill button, and frames for the answer to arrive and settle.
  void Refill(int frames = 4) {
    ui().ChargeMedkitWithAd();
    Frames(frames);
  }
};

TEST_F(AdmobTest, InitialisesAfterItsFirstFrameAndLoadsOneVideo) {
  EXPECT_TRUE(admob->initated);
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_EQ(ads->appId, "app-id");
  EXPECT_EQ(ads->adUnitId, "rewarded-id");
  EXPECT_TRUE(admob->loaded());
  EXPECT_EQ(Logged("HandleOnRewardLoaded"), 1);
  // With "NPA" absent the request carries "0"; after the switch goes off, "1".
  EXPECT_EQ(ads->lastRequest.extras.at("npa"), "0");
  world.settings().SetInt("NPA", 1);
  Refill();
  EXPECT_EQ(ads->lastRequest.extras.at("npa"), "1");
}

// Each answer of the platform as the medkit refill sees it; after a video that is
// not paid, one fresh press is paid exactly once.
TEST_F(AdmobTest, AnswersPayOnceAndLeaveOneFreshRequest) {
  struct Row {
    const char* answer;
    double seconds;
    bool paid;
  };
  const Row rows[] = {{"reward", 0, true}, {"late", 0, true},    {"close", 0, false},
                      {"fail", 0, false},  {"nofill", 0, false}, {"reward", 3, true},
                      {"close", 3, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.answer) + " " + std::to_string(r.seconds));
    kit().curAmount = 0;
    ui().SetMedkitButtons(false);
    Seconds(70);  // any retry after an earlier failure has loaded again
    ASSERT_TRUE(admob->loaded());
    Ads(r.answer, r.seconds);
    Refill();
    Seconds(r.seconds + 0.1);
    EXPECT_EQ(kit().curAmount, r.paid ? 3 : 0);
    EXPECT_FALSE(ui().waitingRewarded);
    EXPECT_EQ(admob->rewardType, RewardType::none);
    EXPECT_FALSE(ads->showing());
    if (!r.paid) {
      // The refill button is usable again, and a fresh press is paid once.
      EXPECT_TRUE(ui().medkitGraphics.medkitBgImg->raycastTarget);
      Seconds(70);
      Refill();
      EXPECT_EQ(kit().curAmount, 3);
    }
    EXPECT_EQ(ads->liveVideos(), 1);
  }
  EXPECT_GE(Logged("RewardPlayer(True) => medikit"), 7);
  EXPECT_GE(Logged("RewardType = medikit"), 7);
}

TEST_F(AdmobTest, PressesDuringASlowAnswerJoinItOrAreNotEarned) {
  Ads("reward", 2);
  Refill();
  ASSERT_TRUE(admob->showing());
  // The same purpose joins the showing: one video, one payment.
  Refill();
  EXPECT_EQ(ads->showCalls, 1);
  // Another purpose is answered at once, not earned, and the showing goes on.
  world.log().Clear();
  admob->ShowRewarded(RewardType::noWanted);
  EXPECT_EQ(Logged("RewardPlayer(False) => noWanted"), 1);
  EXPECT_EQ(admob->rewardType, RewardType::medikit);
  Seconds(2.2);
  EXPECT_EQ(kit().curAmount, 3);
  EXPECT_EQ(Logged("RewardPlayer(True) => medikit"), 1);
  // Three earned videos in all leave one video object.
  for (int i = 0; i < 2; ++i) {
    kit().curAmount = 0;
    Refill();
  }
  EXPECT_EQ(Logged("RewardPlayer(True) => medikit"), 3);
  EXPECT_EQ(ads->liveVideos(), 1);
}

TEST_F(AdmobTest, AnEarnedEventLaterThanTheFrameAfterTheCloseChangesNothing) {
  Ads("close");
  Refill();
  EXPECT_EQ(kit().curAmount, 0);
  admob->HandleOnUserEarnedReward();
  Frames(2);
  EXPECT_EQ(kit().curAmount, 0);
  // specialAttack is accepted and writes nobody's flags.
  ui().waitingRewarded = true;
  admob->rewardType = RewardType::specialAttack;
  admob->RewardPlayer(true);
  EXPECT_TRUE(ui().waitingRewarded);
  EXPECT_FALSE(ui().bonusReward);
  ui().waitingRewarded = false;
}

TEST_F(AdmobTest, FailingLoadsBackOffFromTwoSecondsDoublingToSixtyFour) {
  // A fresh service on a platform with nothing to show.
  scene().Destroy(admob->gameObject());
  Frame();
  ads->noFill = true;
  world.log().Clear();
  const int loadsBefore = ads->loadCalls;
  GameObject& g = scene().Create("Admob2");
  admob = &g.AddComponent<AdmobManager>();
  Seconds(60);
  // Loads at 2, 4, 8, 16 and 32 s after the start; the next waits until 64 s.
  EXPECT_EQ(Logged("HandleOnRewardedFailedToLoad"), 5);
  EXPECT_EQ(ads->loadCalls - loadsBefore, 5);
  EXPECT_EQ(admob->retryDelay(), 64.f);
  Seconds(200);
  EXPECT_EQ(Logged("HandleOnRewardedFailedToLoad"), 9);  // at 64, 128, 192 and 256 s
  // Nothing loads: a request is answered not earned at once.
  Refill();
  EXPECT_EQ(kit().curAmount, 0);
  // A success resets the wait.
  ads->noFill = false;
  Seconds(70);
  EXPECT_TRUE(admob->loaded());
  EXPECT_EQ(admob->retryDelay(), 2.f);
  EXPECT_EQ(ads->liveVideos(), 1);
}

TEST_F(AdmobTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  EXPECT_TRUE(admob->gameObject().dontDestroyOnLoad);
  GameObject& g = scene().Create("Second");
  g.AddComponent<AdmobManager>();
  Frame();
  EXPECT_EQ(AdmobManager::instance, admob);
  EXPECT_EQ(scene().Find("Second"), nullptr);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The reduce-time and lock videos answer the production tables and the lock game.
TEST_F(AdmobTest, TheTableAndLockVideosAnswerTheirRequesters) {
  auto& tables = scene().Create("Tables").AddComponent<HousingSystem>();
  auto& lock = scene().Create("Lock").AddComponent<LockpickMinigame>();
  for (auto [type, target] :
       {std::pair{RewardType::reduceTime, std::pair{&tables.waitingRewarded, &tables.bonusReward}},
        std::pair{RewardType::lockpick, std::pair{&lock.waitingRewarded, &lock.bonusReward}}}) {
    Seconds(70);
    ASSERT_TRUE(admob->loaded());
    *target.first = true;
    *target.second = false;
    Ads("reward", 0);
    admob->ShowRewarded(type);
    Frames(4);
    EXPECT_FALSE(*target.first);
    EXPECT_TRUE(*target.second);
  }
}

}  // namespace
}  // namespace gw::test
