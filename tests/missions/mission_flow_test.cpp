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
  void TearDown() override { MissionLinks::Reset(); }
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

}  // namespace
}  // namespace gw::test
