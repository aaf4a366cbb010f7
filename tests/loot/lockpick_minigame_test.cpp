// The lock minigame: ring layout, turning by drag, the open button, the reward and
// its video double, the safe's cycle and starting over.
#include "loot/lock_scene.hpp"

namespace gw::test {
namespace {

TEST_F(LockTest, RingsStepWholeDegreesFromTheirStartAngleAndShowTheTarget) {
  game->StartMinigame();
  const std::vector<float> eight = Angles(0);
  ASSERT_EQ(eight.size(), 8u);
  // Eight icons stand 360 / 8 = 45 degrees apart, going clockwise, and the first is already one
  // step from the start angle: 90 - 45 = 45.
  const float expected8[] = {45,   0,   -45, -90,
                             -135, 180, 135, 90};  // -180 and -225.. as atan2 reads them
  // The remainder by 360 makes -180 and 180 count as the same angle.
  for (int k = 0; k < 8; ++k)
    EXPECT_NEAR(std::remainder(eight[k] - expected8[k], 360.f), 0.f, 1e-3f) << k;
  const std::vector<float> seven = Angles(1);
  for (int k = 0; k < 7; ++k)
    EXPECT_NEAR(std::remainder(seven[k] - (90.f - 51.f * static_cast<float>(k + 1)), 360.f), 0.f,
                1e-3f)
        << k;
  // 360 / 7 is 51.4 and the step is cut to 51, so the seventh icon lands at 90 - 357 = -267, 3
  // degrees short of the full circle.
  EXPECT_NEAR(std::remainder(seven[6] - (-267.f), 360.f), 0.f, 1e-3f);
  // The icons are drawn at random, so twenty draws are tried; each ring must hold the target every
  // time, or the lock could not be solved.
  for (int round = 0; round < 20; ++round) {
    game->SetLockPick();
    for (int ring = 0; ring < 3; ++ring) EXPECT_TRUE(game->SolvingTurn(ring).has_value()) << round;
  }
}

TEST_F(LockTest, ADragFromRightOfTheCentreToAboveTurnsTheRingAQuarterAboutZ) {
  game->StartMinigame();
  GameObject& ring = game->circulos[0]->gameObject();
  // The points lie 100 from the centre while the icons stand at 300: the turn comes from the
  // pointer's angle, not from its distance.
  ui::PointerDown(ring, Vec2{kCentre.x + 100, kCentre.y});
  ui::Drag(ring, Vec2{kCentre.x, kCentre.y + 100});
  const Vec3 e = ring.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0.f, 1e-3f);
  EXPECT_NEAR(e.y, 0.f, 1e-3f);
  EXPECT_NEAR(e.z, 90.f, 1e-3f);
  // A second drag continues from where the ring stands.
  ui::PointerUp(ring, Vec2{kCentre.x, kCentre.y + 100});
  // The pointer goes from 90 to 180 degrees, a turn of 90 that adds to the 90 already there. A
  // drag that started from zero would end at 90.
  ui::PointerDown(ring, Vec2{kCentre.x, kCentre.y + 100});
  ui::Drag(ring, Vec2{kCentre.x - 100, kCentre.y});
  EXPECT_NEAR(ring.transform().localEulerAngles().z, 180.f, 1e-3f);
}

TEST_F(LockTest, TheOpenButtonLightsOnlyOnAReleaseWithEverySensorOnTarget) {
  game->StartMinigame();
  // The last ring shows the target only on its first icon, 60 degrees from its sensor.
  std::vector<Image*> last = game->SetArray(*game->circulos[2]);
  // With the target on one icon only, the turn is known: six icons stand 60 degrees apart, the
  // first at 90 - 60 = 30, and the sensor is at 90.
  for (Image* icon : last) icon->sprite = Sprite{"blank"};
  last[0]->sprite = game->selectedIcon;
  Frames(2);
  EXPECT_NEAR(*game->SolvingTurn(2), 60.f, 1e-3f);
  for (int ring = 0; ring < 2; ++ring) Turn(ring, *game->SolvingTurn(ring));
  EXPECT_FALSE(game->openButton->interactable);
  Turn(2, *game->SolvingTurn(2), false);  // on target, not yet released
  EXPECT_FALSE(game->openButton->interactable);
  for (const auto& s : game->sensores) EXPECT_EQ(s->iconSetted, game->selectedIcon);
  // The release is far from the ring, which shows that the sensors decide and not the place where
  // the pointer is lifted.
  ui::PointerUp(game->circulos[2]->gameObject(), Vec2{0, 0});
  EXPECT_TRUE(game->openButton->interactable);
  auto opened = [this] {
    int n = 0;
    // The comparison adds 1 for each record of the clip, so this counts plays since the world
    // began.
    for (const auto& r : AudioMonitor::Of(world).records()) n += r.clip == "opened";
    return n;
  };
  EXPECT_EQ(opened(), 1);
  Turn(2, 0.f);  // released again, still solved: no second sound
  EXPECT_EQ(opened(), 1);
}

TEST_F(LockTest, TheRewardFloorsTheRollAndShowsZeroAsEmpty) {
  // Scripted before the start, because the start draws the factors: 100 × 1.249 = 124.9 is floored
  // to 124, and an amount of 0 stays 0 whatever its factor.
  world.random().ScriptFloats({1.249f, 1.f, 0.75f});
  game->lockpickLoot = {100, 1500, 0};
  game->StartMinigame();
  EXPECT_EQ(game->reward.dineros, 124);
  EXPECT_EQ(game->reward.orbes, 1500);
  game->OpenLock();
  EXPECT_EQ(game->reward.titleTMP->text, "Your reward");
  EXPECT_EQ(game->reward.orbesTMP->text, "1500");
  EXPECT_EQ(game->reward.shardsTMP->text, "");
  EXPECT_TRUE(game->reward.claimButtonsPanel->activeSelf());
  game->ClaimButton(false);
  // The claim finishes over the following frames, so the new title and the accept button are
  // checked after them.
  Frames(2);
  EXPECT_EQ(game->reward.titleTMP->text, "You claimed");
  EXPECT_TRUE(game->reward.acceptButtonPanel->activeSelf());
  game->AcceptButton();
  EXPECT_EQ(menu->player->Dineros, 124);
  EXPECT_EQ(menu->player->Orbes, 1500);
  EXPECT_EQ(menu->menu->OrbesText->text, "1,500");
  EXPECT_FALSE(game->panel->activeSelf());
}

// A stand-in video service: closed first, then earned.
TEST_F(LockTest, AnEarnedVideoDoublesTheRollOnce) {
  bool earn = false;
  RewardedAds::Of(world).available = [](RewardType) { return true; };
  RewardedAds::Of(world).show = [&](RewardType type) {
    EXPECT_EQ(type, RewardType::lockpick);
    if (earn) {
      game->bonusReward = true;
      game->waitingRewarded = false;
    }
  };
  world.random().ScriptFloats({0.9f, 1.f, 1.f});
  game->StartMinigame();
  game->OpenLock();
  game->ClaimButton(true);
  Frames(3);
  EXPECT_TRUE(game->reward.claimButtonsPanel->activeSelf()) << "closed: still waiting";
  earn = true;
  game->ClaimButton(true);
  Frames(3);
  // 100 × 0.9 = 90, doubled once to 180; the first, unearned try must not have doubled it as well.
  EXPECT_EQ(game->reward.dineros, 180);
  EXPECT_EQ(game->reward.dinerosTMP->text, "180");
  game->AcceptButton();
  EXPECT_EQ(menu->player->Dineros, 180);
  EXPECT_EQ(menu->player->Orbes, 40);
}

TEST_F(LockTest, TheSafeOpensClosesHidesForItsDrawnTimeAndComesBack) {
  hero->transform().SetPosition(Vec3{0, 0, 20});
  Frames(3);
  ASSERT_EQ(game->lastSafebox.get(), safebox);
  ASSERT_TRUE(game->panel->activeSelf());
  // Scripted only after the panel has opened, so the draws made at the start of the game can't use
  // it up. It becomes the hidden time of 250 s.
  world.random().ScriptInts({250});
  game->AcceptButton();
  EXPECT_TRUE(safebox->animator->GetBool("open"));
  EXPECT_FALSE(safebox->trigger->activeSelf());
  Seconds(3.05);
  EXPECT_FALSE(safebox->animator->GetBool("open"));
  EXPECT_TRUE(safebox->model->activeSelf());
  Seconds(1.0);
  EXPECT_FALSE(safebox->model->activeSelf());
  world.SetTimeScale(0.f);  // the hidden time is real time
  // Longer frames of 0.1 s keep the loop short. 249.8 s end just before the drawn time, and the
  // next 0.4 s carry it past 250.
  Seconds(249.8, 0.1f);
  EXPECT_FALSE(safebox->model->activeSelf());
  Seconds(0.4, 0.1f);
  EXPECT_TRUE(safebox->model->activeSelf());
  EXPECT_TRUE(safebox->trigger->activeSelf());
}

TEST_F(LockTest, StartingOverAtTheRewardPanelHidesItAndDropsThePendingWait) {
  RewardedAds::Of(world).available = [](RewardType) { return true; };
  RewardedAds::Of(world).show = [](RewardType) {};  // the video never ends
  world.random().ScriptFloats({1.f, 1.f, 1.f});
  hero->transform().SetPosition(Vec3{0, 0, 20});
  Frames(3);
  game->OpenLock();
  game->ClaimButton(true);
  Frames(2);
  // Leaving the trigger clears the safe the game remembers, while the claim still waits for its
  // video.
  hero->transform().SetPosition(Vec3{0, 0, -20});
  Frames(3);
  EXPECT_FALSE(game->lastSafebox);
  // A different factor tells the new roll from the old: 100 × 0.8 = 80, where the first gave 100.
  world.random().ScriptFloats({0.8f, 1.f, 1.f});
  hero->transform().SetPosition(Vec3{0, 0, 20});
  Frames(3);
  EXPECT_FALSE(game->reward.panel->activeSelf()) << "the old reward is gone";
  EXPECT_FALSE(game->waitingRewarded);
  EXPECT_EQ(game->reward.dineros, 80);
  // The late answer of the old video changes nothing now.
  game->bonusReward = true;
  Frames(3);
  EXPECT_FALSE(game->reward.panel->activeSelf());
  // Taken back before the plain claim, so that the 80 expected at the end involves no double.
  game->bonusReward = false;
  game->OpenLock();
  game->ClaimButton(false);
  Frames(2);
  game->AcceptButton();
  EXPECT_EQ(menu->player->Dineros, 80) << "pays what it showed";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(LockTest, TheDebugTestLogsItsStartingIdEveryThreeSecondsUntilStopped) {
  game->testingID = 4;
  game->Test();
  // Logs fall at 3, 6 and 9 s, with none at the start. The id rises from 4 to 7 meanwhile, yet
  // each line shows 4, the value when the test began.
  Seconds(9.1);
  int logged = 0;
  for (const std::string& line : world.log().Lines()) logged += line == "Testing: 4";
  EXPECT_EQ(logged, 3);
  EXPECT_EQ(game->testingID, 7);
  game->StopTest();
  // Two more periods pass, so a loop still running would have moved the id to 9.
  Seconds(6);
  EXPECT_EQ(game->testingID, 7);
}

}  // namespace
}  // namespace gw::test
