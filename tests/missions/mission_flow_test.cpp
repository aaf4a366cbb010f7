// The mission flow: placement, objectives, progress texts, the countdown and the
// failure panel.

#include <gtest/gtest.h>

#include <cmath>

#include "missions/mission_scene.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/kit/off_screen_indicator.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw::test {
namespace {

class MissionFlowTest : public WorldTest {
 protected:
  MissionScene s{world};
  QuestSystem& qs() { return *s.qs; }
  std::string Objective() { return MissionScene::TextOf(qs().questProgress.questObjectiveText); }
  std::string Time() { return MissionScene::TextOf(qs().questProgress.remainingTimeText); }
  // The placed copies under the mission's placement group that carry T.
  template <class T>
  std::vector<T*> Placed() {
    return qs().spawnPoint ? qs().spawnPoint->GetComponentsInChildren<T>(true) : std::vector<T*>{};
  }
  int LiveEnemies() {
    int n = 0;
    for (auto* h : Placed<MeleeAIController>())
      if (!h->isDead()) ++n;
    return n;
  }
};

TEST_F(MissionFlowTest, EliminationPlacesFiveEnemiesOverRealTimeWhileTheCountdownWaits) {
  s.EnterGiver(world, *s.eliminarGiver);
  s.qs->QuestGiverButtons(true);
  s.MoveHero({0, 0, 0});
  EXPECT_EQ(Time(), "1:31");
  EXPECT_EQ(Objective(), "0/5 Bandits");
  // The game is paused (a menu is open): the enemies still arrive, one every 2 s of
  // real time after the first 1.25 s, and the countdown stands still.
  world.SetTimeScale(0.f);
  const double starts[] = {1.25, 3.25, 5.25, 7.25, 9.25};
  for (int i = 0; i < 5; ++i) {
    Seconds(i == 0 ? starts[0] - 0.05 : 2.0 - 0.1);
    EXPECT_EQ(LiveEnemies(), i) << "before enemy " << i;
    Seconds(0.1);
    EXPECT_EQ(LiveEnemies(), i + 1) << "after enemy " << i;
  }
  EXPECT_EQ(Time(), "1:31");
  world.SetTimeScale(1.f);
  // Each enemy has a red indicator; a killed one loses it and counts.
  OffScreenIndicator& ind = OffScreenIndicator::Of(world);
  ASSERT_EQ(ind.targets().size(), 5u);
  for (OffScreenTarget* t : ind.targets()) EXPECT_EQ(t->targetColor, qs().questColor.Eliminar);
  auto enemies = Placed<MeleeAIController>();
  enemies[0]->TakeDamage(1000.f);
  Frame();
  EXPECT_EQ(Objective(), "1/5 Bandits");
  EXPECT_EQ(ind.targets().size(), 4u);
  for (int i = 1; i < 5; ++i) enemies[i]->TakeDamage(1000.f);
  Frame();
  EXPECT_FALSE(s.Shown(qs().questProgress.panel));
  Seconds(1.05);  // the completion panel after 1 s of real time
  EXPECT_TRUE(s.Shown(qs().questComplete.panel));
  EXPECT_EQ(world.time().timeScale, 0.f);
}

TEST_F(MissionFlowTest, CountdownLabelsTicksAndTimeOut) {
  s.TakeMission(world, *s.eliminarGiver, 0.01);
  EXPECT_EQ(Time(), "1:31");
  AudioMonitor& audio = AudioMonitor::Of(world);
  struct Row {
    double at;  // game seconds since the start
    const char* label;
    float tickVolume;  // < 0: no tick this second
  };
  const Row rows[] = {
      {26.5, "1:05", -1}, {31.5, "1:00", -1}, {32.5, "59", -1},
      {82.5, "9", 0.25f}, {83.5, "8", 0.25f}, {84.5, "7", 0.3f},
      {86.5, "5", 0.5f},  {90.5, "1", 0.9f},  {91.5, "", 1.0f},
  };
  double t = 0.01;
  for (const Row& r : rows) {
    Seconds(r.at - t);
    t = r.at;
    EXPECT_EQ(Time(), r.label) << "at " << r.at;
    const auto* last = audio.Last();
    ASSERT_NE(last, nullptr);
    if (r.tickVolume >= 0) {
      EXPECT_EQ(last->clip, "tick") << "at " << r.at;
      EXPECT_NEAR(last->volume, r.tickVolume, 1e-4f) << "at " << r.at;
    } else {
      EXPECT_NE(last->clip, "tick") << "at " << r.at;
    }
  }
  EXPECT_FALSE(s.Shown(qs().questFailed.panel));
  Seconds(0.6);  // about 92 s after the start
  ASSERT_TRUE(s.Shown(qs().questFailed.panel));
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_EQ(MissionScene::TextOf(qs().questFailed.titleText), "Mission Failed");
  EXPECT_EQ(MissionScene::TextOf(qs().questFailed.descriptionText), "Time is over");
  EXPECT_EQ(MissionScene::TextOf(qs().questFailed.acceptButtonText), "Accept");
  EXPECT_EQ(MissionScene::TextOf(qs().questFailed.addTimeButtonText), "Add more time");
  EXPECT_EQ(audio.Last()->clip, "failed");
  // The mission's objects stay while the panel is up.
  EXPECT_EQ(LiveEnemies(), 5);
}

// A second "Player" collider (a part of the driven car) that moves with the hero.
GameObject& CarPart(Scene& scene, GameObject& hero) {
  GameObject& part = scene.Create("CarBody", Tag{"Player"}, Layer{0});
  part.transform().SetParent(&hero.transform(), false);
  part.AddComponent<BoxCollider>().size = {2, 1, 4};
  part.AddComponent<Rigidbody>().isKinematic = true;
  return part;
}

TEST_F(MissionFlowTest, RaceCountsOnlyTheActiveCheckpointOnce) {
  Seconds(0.5);  // the player state's first load, with its own log lines
  s.EnterGiver(world, *s.carreraGiver);
  s.qs->QuestGiverButtons(true);
  // Accepted while standing in checkpoint 3's volume.
  s.MoveHero(MissionScene::CheckpointAt(3));
  const std::size_t logged = world.log().Lines().size();
  Seconds(1.3);
  EXPECT_EQ(Objective(), "0/6 Checkpoints");
  ASSERT_EQ(qs().CheckPoints.size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(qs().CheckPoints[i]->activeSelf(), i == 0) << "checkpoint " << i;
  // The finish flag of the last checkpoint shows from the start.
  EXPECT_TRUE(qs().CheckPoints[5]->transform().GetChild(1).gameObject().activeSelf());
  EXPECT_EQ(world.log().Lines().size(), logged) << world.log().Lines().back();
  EXPECT_EQ(qs().curObjectives, 0);

  // One pass by two "Player" colliders (the body and the car) counts once.
  CarPart(scene(), *s.hero);
  s.MoveHero(MissionScene::CheckpointAt(0));
  Frames(3);
  EXPECT_EQ(Objective(), "1/6 Checkpoints");
  EXPECT_FALSE(qs().CheckPoints[0]->activeSelf());
  EXPECT_TRUE(qs().CheckPoints[1]->activeSelf());
  // Out of turn: checkpoint 3 is inactive and counts nothing.
  s.MoveHero(MissionScene::CheckpointAt(3));
  Frames(3);
  EXPECT_EQ(qs().curObjectives, 1);
  for (int i = 1; i < 6; ++i) {
    s.MoveHero(MissionScene::CheckpointAt(i));
    Frames(3);
  }
  EXPECT_EQ(qs().curObjectives, 6);
  Seconds(1.05);
  EXPECT_TRUE(s.Shown(qs().questComplete.panel));
  EXPECT_EQ(s.player->CarreraCompleted, 1);
  EXPECT_TRUE(s.player->tasks.missionCarrera);
}

TEST_F(MissionFlowTest, ContrabandIsTakenThenDeliveredWithItsGuards) {
  s.TakeMission(world, *s.transporteGiver);
  Frame();
  EXPECT_EQ(Objective(), "Retrieve the contraband");
  EXPECT_EQ(s.transporte->ObjectivesNeeded, 2);
  // Ten guards around the pickup point at offsets 1..8, then 0 and 1 again.
  Transform* handler = qs().CheckPoints[0]->transform().GetChild(0).Find("ItemHandler");
  ASSERT_NE(handler, nullptr);
  const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
  for (int i = 0; i < 10; ++i) {
    const Vec3 want = MissionScene::kPickupAt + qs().banditTransZoneRandom[order[i]];
    EXPECT_NEAR(Distance(handler->GetChild(i).position(), want), 0.f, 1e-4f) << "guard " << i;
    auto* sprite = handler->GetChild(i).gameObject().GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color, qs().questColor.Transporte);
  }
  // The contraband is only shown: its collider is gone.
  GameObject& shown = handler->GetChild(10).gameObject();
  EXPECT_EQ(shown.GetComponent<Collider>(), nullptr);

  // A "Player" collider off the hero's layer does not take it.
  GameObject& car = CarPart(scene(), *s.hero);
  car.transform().SetParent(nullptr);
  car.transform().SetPosition(MissionScene::kPickupAt);
  Frames(3);
  EXPECT_EQ(qs().curObjectives, 0);
  scene().Destroy(car);
  s.MoveHero(MissionScene::kPickupAt);
  Frames(3);
  EXPECT_EQ(Objective(), "Deliver the contraband");
  EXPECT_FALSE(qs().CheckPoints[0]->activeSelf());
  EXPECT_TRUE(qs().CheckPoints[1]->activeSelf());

  // Timed out, then more time for a video: 90 s, the progress kept.
  world.scene().Create("Ads").AddComponent<StandInAds>();
  Seconds(182.5);
  ASSERT_TRUE(s.Shown(qs().questFailed.panel));
  qs().AddTimeButton(true);
  Frames(3);
  EXPECT_EQ(Time(), "1:31");
  EXPECT_EQ(Objective(), "Deliver the contraband");
  s.MoveHero(MissionScene::kDeliveryAt);
  Frames(3);
  Seconds(1.05);
  EXPECT_TRUE(s.Shown(qs().questComplete.panel));
  EXPECT_EQ(s.player->TrasladarCompleted, 1);
}

TEST_F(MissionFlowTest, CollectedItemsCountOnceAndTheCompletionIsRecordedOnce) {
  s.TakeMission(world, *s.recogerGiver);
  // An item at every one of the five points, in the kind's colour; three to collect.
  auto items = Placed<CollectableItem>();
  ASSERT_EQ(items.size(), 5u);
  for (auto* item : items) {
    auto* sprite = item->gameObject().GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color, qs().questColor.Recoger);
  }
  EXPECT_EQ(Objective(), "0/3 Coins");
  for (int i = 0; i < 4; ++i) {
    s.MoveHero(items[i]->transform().position());
    Frames(3);
  }
  EXPECT_EQ(qs().curObjectives, 3);
  Seconds(1.05);
  // The fourth item, picked up as the panel opened, did not count again.
  EXPECT_EQ(s.player->RecogerCompleted, 1);
  EXPECT_TRUE(s.Shown(qs().questComplete.panel));
}

TEST_F(MissionFlowTest, ObjectivesWithoutAMissionAndAMissingClipChangeNothing) {
  qs().ObjectiveCount();
  EXPECT_EQ(qs().curObjectives, 0);
  qs().objectiveClip.clear();
  s.TakeMission(world, *s.eliminarGiver, 10.0);
  qs().spawnPoint->GetComponentsInChildren<MeleeAIController>()[0]->TakeDamage(1000.f);
  EXPECT_TRUE(world.log().Contains("No clip detected for QuestSystem"));
  EXPECT_EQ(qs().curObjectives, 1);
}
}  // namespace
}  // namespace gw::test
