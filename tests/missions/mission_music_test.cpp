// The missions' music: the mission manager's start, pause and end reach the music
// manager, which cross-fades its two layers in real time.

#include <gtest/gtest.h>

#include "audio_options/music_manager.hpp"
#include "missions/mission_scene.hpp"
#include "platform/audio/audio_source.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class MissionMusicTest : public WorldTest {
 protected:
  MissionMusicTest() {
    GameObject& host = scene().Create("Music");
    host.SetActive(false);
    auto layer = [this, &host](const char* name) {
      AudioSource& source = scene().Create(name, &host.transform()).AddComponent<AudioSource>();
      source.playOnAwake = false;
      return &source;
    };
    background = layer("Background");
    special = layer("Special");
    music = &host.AddComponent<MusicManager>();
    music->BGMaudioSource = *background;
    music->SpecialAudioSource = *special;
    music->BGMclips = {AudioClip("CityTheme", 600.f)};
    music->eliminarClip = AudioClip("EliminarTheme", 90.f);
    music->recogerClip = AudioClip("RecogerTheme", 90.f);
    host.SetActive(true);
    music->Init();
    background->volume = 1.f;
    Frame();
  }
  // Frames of 0.1 s of real time.
  void Step(float seconds) { Frames(static_cast<int>(seconds * 10.f + 0.5f), 0.1f); }
  // Takes the elimination mission at its giver, as the player does.
  void TakeElimination() {
    s.EnterGiver(world, *s.eliminarGiver);
    s.qs->QuestGiverButtons(true);
    s.MoveHero({0, 0, 0});
  }

  MissionScene s{world};
  AudioSource* background = nullptr;
  AudioSource* special = nullptr;
  MusicManager* music = nullptr;
};

TEST_F(MissionMusicTest, TakingAMissionCrossFadesToItsMusicInThreeSeconds) {
  TakeElimination();
  EXPECT_TRUE(world.log().Contains("StartEliminarMusic: True"));
  EXPECT_EQ(special->clip, music->eliminarClip);
  EXPECT_TRUE(special->loop);
  EXPECT_TRUE(special->isPlaying());
  Step(1.5f);
  EXPECT_NEAR(special->volume, 0.5f, 0.04f);
  EXPECT_NEAR(background->volume, 0.5f, 0.04f);
  Step(1.6f);
  EXPECT_EQ(special->volume, 1.f);
  EXPECT_EQ(background->volume, 0.f);
  // The playlist runs on under the mission's music.
  EXPECT_TRUE(music->playlistRunning());
}

// A pause of the mission manager at time scale 0 (the alert of a second giver) fades
// the mission's music out within one second of real time; resuming fades it back.
// Without a mission the same pause changes nothing.
TEST_F(MissionMusicTest, APauseDuringAMissionCrossFadesInOneSecondOfRealTime) {
  s.qs->Pause(true);
  EXPECT_FALSE(music->PausingRoutine);
  Step(1.f);
  EXPECT_EQ(background->volume, 1.f);
  s.qs->Pause(false);

  TakeElimination();
  Step(3.2f);
  s.EnterGiver(world, *s.recogerGiver);
  s.qs->QuestGiverButtons(true);  // a mission runs: the alert pauses the game
  ASSERT_TRUE(s.Shown(s.qs->alertPanel.panel));
  EXPECT_EQ(world.time().timeScale, 0.f);
  Step(0.5f);
  EXPECT_NEAR(special->volume, 0.5f, 0.06f);
  EXPECT_NEAR(background->volume, 0.5f, 0.06f);
  Step(0.6f);
  EXPECT_EQ(special->volume, 0.f);
  EXPECT_EQ(background->volume, 1.f);
  EXPECT_FALSE(music->PausingRoutine);
  EXPECT_EQ(special->clip, music->eliminarClip);  // still the mission's, only silent

  s.qs->AlertPanelButtons(false);  // keep the running mission
  Step(1.1f);
  EXPECT_EQ(special->volume, 1.f);
  EXPECT_EQ(background->volume, 0.f);
  EXPECT_FALSE(world.log().Contains("StartRecogerMusic"));
}

// Ended one second in (volumes mid-fade): the way back still takes the whole three
// seconds from the formula, and the mission's clip goes at its end.
TEST_F(MissionMusicTest, AMissionEndedOneSecondInFadesBackTheWholeThreeSeconds) {
  TakeElimination();
  Step(1.f);
  s.qs->ResetLastQuestGiver();
  s.qs->ClearQuest();
  EXPECT_TRUE(world.log().Contains("StartEliminarMusic: False"));
  Frame(0.1f);
  EXPECT_NEAR(special->volume, 1.f, 0.04f);
  Step(1.4f);
  EXPECT_NEAR(special->volume, 0.5f, 0.04f);
  EXPECT_EQ(special->clip, music->eliminarClip);
  Step(1.7f);
  EXPECT_EQ(special->volume, 0.f);
  EXPECT_EQ(background->volume, 1.f);
  EXPECT_FALSE(special->clip);
  EXPECT_FALSE(special->isPlaying());
}

}  // namespace
}  // namespace gw::test
