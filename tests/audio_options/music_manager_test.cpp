/*
 * Checks the music manager on simulated time: the background playlist, the cross-fades between the
 * background and special sources, and the single instance. The fixture wires two silent sources to
 * one manager; tests then call it and step frames, reading volumes directly and playlist starts
 * from the audio monitor. Fades are stepped in frames of 0.1 s, which sets how exact a volume in
 * mid-fade can be.
 */
#include "audio_options/music_manager.hpp"

#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class MusicTest : public WorldTest {
 protected:
  MusicTest() {
    GameObject& g = scene().Create("Music");
    bgmSource = &g.AddComponent<AudioSource>();
    // Neither source may start by itself, or the monitor would count a start that the manager did
    // not make.
    bgmSource->playOnAwake = false;
    GameObject& s = scene().Create("Special");
    special = &s.AddComponent<AudioSource>();
    special->playOnAwake = false;
    music = &g.AddComponent<MusicManager>();
    music->BGMaudioSource = *bgmSource;
    music->SpecialAudioSource = *special;
    // At 60 s the clip outlasts every mission test here, so it cannot run out during a fade.
    music->eliminarClip = AudioClip("Eliminar", 60.f);
    bgmSource->volume = 1.f;
  }
  // Frames of 0.1 s of real time.
  void Step(float seconds) { Frames(static_cast<int>(seconds * 10.f + 0.5f), 0.1f); }
  AudioSource* bgmSource = nullptr;
  AudioSource* special = nullptr;
  MusicManager* music = nullptr;
};

TEST_F(MusicTest, NoClipFollowsItselfAndASingleClipReplays) {
  music->BGMclips = {AudioClip("A", 1.f), AudioClip("B", 1.f), AudioClip("C", 1.f)};
  music->Init();
  Seconds(25);
  std::vector<std::string> played;
  // Filtered by the source's object name, so only the background source is judged.
  for (const AudioMonitor::Record& r : AudioMonitor::Of(world).records())
    if (r.source == "Music") played.push_back(r.clip);
  ASSERT_GE(played.size(), 21u);  // 20 changes
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
  for (const char* c : {"A", "B", "C"}) EXPECT_GE(AudioMonitor::Of(world).CountStarts(c), 3) << c;

  // One clip: it plays again after a one-frame pause.
  music->BGMclips = {AudioClip("Solo", 1.f)};
  // The list is emptied along with the change of clips, so nothing from the earlier set is left to
  // be played.
  music->BGMlist.clear();
  music->Init();
  Seconds(3.1);
  EXPECT_GE(AudioMonitor::Of(world).CountStarts("Solo"), 3);
}

TEST_F(MusicTest, ASilentSourceCannotHoldAFrameAndNoClipsPlayNothing) {
  AudioMonitor::Of(world).SetOutput(false);
  music->BGMclips = {AudioClip("A", 1.f), AudioClip("B", 1.f)};
  music->Init();
  Frames(10);  // returns: each pass waits a frame
  EXPECT_TRUE(music->playlistRunning());
  // With output off a clip does not hold the playlist for its length. At least three starts show
  // that it still moves on, and at most ten show no more than one per frame.
  EXPECT_GE(AudioMonitor::Of(world).totalStarts(), 3);
  EXPECT_LE(AudioMonitor::Of(world).totalStarts(), 10);

  music->BGMclips.clear();
  music->BGMlist.clear();
  music->Init();
  Frames(2);
  EXPECT_FALSE(music->playlistRunning());
}

TEST_F(MusicTest, AMissionCrossFadesInThreeSecondsOfRealTime) {
  world.SetTimeScale(0.f);  // fades run while the game is paused
  music->StartEliminarMusic(true);
  EXPECT_TRUE(world.log().Contains("StartEliminarMusic: True"));
  EXPECT_EQ(special->clip, music->eliminarClip);
  EXPECT_TRUE(special->loop);
  Step(1.5f);
  // Half of three seconds gives half volume. One frame moves it by 0.1 / 3, about 0.033, so the
  // tolerance admits a single frame of difference.
  EXPECT_NEAR(special->volume, 0.5f, 0.04f);
  EXPECT_NEAR(bgmSource->volume, 0.5f, 0.04f);
  Step(1.6f);
  EXPECT_EQ(special->volume, 1.f);
  EXPECT_EQ(bgmSource->volume, 0.f);
  EXPECT_TRUE(special->isPlaying());
}

TEST_F(MusicTest, PausingCrossFadesInOneSecondOnlyDuringAMission) {
  world.SetTimeScale(0.f);
  music->PauseSpecialMusicOnPauseGame(true);
  // Without a mission no fade may start, and after a full second, the length of a pause fade, the
  // background is still at 1.
  EXPECT_FALSE(music->PausingRoutine);
  Step(1.f);
  EXPECT_EQ(bgmSource->volume, 1.f);

  music->StartEliminarMusic(true);
  // Longer than the three-second fade, so the pause below starts from settled volumes of 1 and 0.
  Step(3.2f);
  music->PauseSpecialMusicOnPauseGame(true);
  Step(0.5f);
  EXPECT_NEAR(special->volume, 0.5f, 0.06f);
  EXPECT_NEAR(bgmSource->volume, 0.5f, 0.06f);
  Step(0.6f);
  EXPECT_EQ(special->volume, 0.f);
  EXPECT_EQ(bgmSource->volume, 1.f);
  EXPECT_FALSE(music->PausingRoutine);
  // Resuming runs the same one-second fade the other way, because the mission is still on.
  music->PauseSpecialMusicOnPauseGame(false);
  Step(1.1f);
  EXPECT_EQ(special->volume, 1.f);
  EXPECT_EQ(bgmSource->volume, 0.f);
}

TEST_F(MusicTest, AMissionEndedOneSecondInFadesTheWholeThreeSeconds) {
  music->StartEliminarMusic(true);
  Step(1.f);
  // The special layer has only reached about a third here, which is what makes a restart from the
  // formula visible.
  music->StartEliminarMusic(false);
  EXPECT_TRUE(world.log().Contains("StartEliminarMusic: False"));
  Frame(0.1f);
  // From the formula, not from the volume it had: the special layer restarts at 1.
  EXPECT_NEAR(special->volume, 1.f, 0.04f);
  // Now 1.5 s into the fade-out, so 1 − 1.5 / 3 = 0.5. The clip has to stay until the fade ends,
  // or the music would break off.
  Step(1.4f);
  EXPECT_NEAR(special->volume, 0.5f, 0.04f);
  EXPECT_TRUE(special->clip);
  Step(1.7f);
  EXPECT_EQ(special->volume, 0.f);
  EXPECT_EQ(bgmSource->volume, 1.f);
  EXPECT_FALSE(special->clip);
  EXPECT_FALSE(special->isPlaying());
}

TEST_F(MusicTest, ASecondManagerRemovesItsObject) {
  GameObject& other = scene().Create("Other");
  other.AddComponent<MusicManager>();
  // Destruction takes effect with the frame, so the object is looked up only after one has passed.
  Frame();
  EXPECT_EQ(MusicManager::instance, music);
  EXPECT_EQ(scene().Find("Other"), nullptr);
}

}  // namespace
}  // namespace gw::test
