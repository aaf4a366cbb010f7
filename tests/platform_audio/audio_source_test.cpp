/*
 * Plays clips on an AudioSource in fixed steps and checks its position, its playing state and its
 * loudness, together with the start records that the world's AudioMonitor keeps. A source follows
 * real time and has two kinds of sound: its own clip, which has a position, and one-shots laid
 * over it. Loudness is the source's volume times the gain of its mixer group and of that group's
 * parents, with decibels turned into factors. The monitor is shared by the sources of one world,
 * so its counts cover all of them.
 */
#include "platform/audio/audio_source.hpp"

#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Frames of 0.1 s keep the arithmetic exact enough to read.
class AudioSourceTest : public test::WorldTest {
 protected:
  // In steps of 0.1 s this clip lasts 10 steps and the next one 20.
  AudioClip smash{"smash", 1.0f};
  AudioClip wind{"wind", 2.0f};
  GameObject& hero = scene().Create("Protagonista");
  AudioSource& source = hero.AddComponent<AudioSource>();
  void Step(int frames) { Frames(frames, 0.1f); }
};

TEST_F(AudioSourceTest, ClipPlaysInRealTimeAndStopsAtItsEnd) {
  source.clip = smash;
  world.SetTimeScale(0);  // a paused game: sound goes on
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Step(4);
  EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
  EXPECT_TRUE(source.isPlaying());
  // The tenth step reaches 1.0 s, the clip's length; playback ends there and the position goes
  // back to 0.
  Step(6);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.f);
}

TEST_F(AudioSourceTest, LoopWrapsAndPauseKeepsThePosition) {
  source.clip = wind;
  source.loop = true;
  source.Play();
  // 2.5 s into a looping 2 s clip leaves 0.5 s.
  Step(25);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // The 3 s wait is longer than the clip, so a position that still moved would show up as a wrong
  // value.
  Step(30);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  source.UnPause();
  Step(5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.0f, 1e-4f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.f);
}

TEST_F(AudioSourceTest, RestartingAndSeekingAndPitch) {
  source.clip = wind;
  source.Play();
  Step(15);
  source.Play();  // restart: from 0 again
  EXPECT_FLOAT_EQ(source.time(), 0.f);
  // Seeking does not interrupt playback: two more steps lead to 2.1 s, past the end at 2.0, and
  // without looping the source stops.
  source.SetTime(1.9f);
  Step(2);
  EXPECT_FALSE(source.isPlaying());
  source.pitch = 2.f;  // twice as fast: the 2 s clip lasts 1 s
  source.Play();
  // Nine steps at double pitch play 1.8 s of the clip; two more would make 2.2 s and so pass its
  // end.
  Step(9);
  EXPECT_TRUE(source.isPlaying());
  Step(2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingAndStopEndsThem) {
  source.PlayOneShot(smash, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  // isPlaying covers one-shots too, so this is the way to ask about the source's own clip.
  EXPECT_FALSE(source.playingClip());  // the clip itself is not playing
  Step(11);
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(smash);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothing) {
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // An empty clip is ignored like a missing one, and neither call leaves a start in the monitor.
  source.PlayOneShot(AudioClip{});
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(AudioMonitor::Of(world).totalStarts(), 0);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakePlaysWhenActivated) {
  source.clip = wind;
  // Without this the source would start by itself on reactivation and hide whether the old
  // playback had been stopped.
  source.playOnAwake = false;
  source.Play();
  hero.SetActive(false);
  hero.SetActive(true);
  EXPECT_FALSE(source.isPlaying());

  // A pooled effect with its own sound: plays each time it is taken out.
  GameObject& fx = scene().Create("Smash");
  // Switched off before the source is added, so the clip is already set when activation starts it.
  fx.SetActive(false);
  auto& fxSource = fx.AddComponent<AudioSource>();
  fxSource.clip = smash;
  fx.SetActive(true);
  EXPECT_TRUE(fxSource.isPlaying());
  // Copying an active object activates the copy as well, which makes the second recorded start.
  GameObject& copy = scene().Instantiate(fx);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(AudioMonitor::Of(world).CountStarts("smash"), 2);
}

TEST_F(AudioSourceTest, VolumeClampsMuteSilencesAndMixerGroupAttenuates) {
  // Assigning to volume clamps the value at once, so reading it back gives 1 and not 1.5.
  source.volume = 1.5f;
  EXPECT_FLOAT_EQ(source.volume, 1.f);
  // The speed effect keeps nudging the volume up: it saturates at 1.
  source.volume = 0.9f;
  // The limit is reached after about ten additions; the remaining ones must not push it further.
  for (int i = 0; i < 100; ++i) source.volume = source.volume + 0.01f;
  EXPECT_FLOAT_EQ(source.volume, 1.f);

  auto mixer = AudioMixer::Create("FX");
  // 0 dB is a factor of 1, so the group leaves the volume of 0.5 as it is.
  mixer->ExposeParameter("FX", 0.f);
  source.outputAudioMixerGroup = mixer->AddGroup("Effects", "FX");
  source.volume = 0.5f;
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.5f);
  ASSERT_TRUE(mixer->SetFloat("FX", -20.f));
  // -20 dB is 10^(-20 / 20) = 0.1, and 0.5 * 0.1 = 0.05.
  EXPECT_NEAR(source.audibleVolume(), 0.05f, 1e-6f);
  source.mute = true;
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.f);
}

TEST_F(AudioSourceTest, MonitorRecordsStartsAndListsWhatSounds) {
  GameObject& car = scene().Create("Car");
  auto& carSource = car.AddComponent<AudioSource>();
  carSource.clip = AudioClip{"enterCar", 0.5f};
  carSource.volume = 0.8f;
  // Three steps at normal scale and then two at scale 0 pull the clocks apart: real time is 0.5 s
  // and game time 0.3 s when the sounds start.
  Step(3);
  world.SetTimeScale(0);
  Step(2);
  source.clip = wind;
  source.loop = true;
  source.Play();
  carSource.Play();
  source.PlayOneShot(smash, 0.5f);

  auto& monitor = AudioMonitor::Of(world);
  ASSERT_EQ(monitor.records().size(), 3u);
  const auto& first = monitor.records()[0];
  EXPECT_EQ(first.clip, "wind");
  EXPECT_EQ(first.source, "Protagonista");
  EXPECT_TRUE(first.loop);
  EXPECT_NEAR(first.realTime, 0.5, 1e-6);
  EXPECT_NEAR(first.gameTime, 0.3, 1e-6);
  EXPECT_FLOAT_EQ(monitor.records()[1].volume, 0.8f);
  EXPECT_TRUE(monitor.Last()->oneShot);
  EXPECT_FLOAT_EQ(monitor.Last()->volume, 0.5f);
  // The list does not follow the order of starting: the hero's source began first, yet the car is
  // listed ahead of it.
  EXPECT_EQ(monitor.NowPlaying(), (std::vector<AudioSource*>{&carSource, &source}));
  // 0.6 s outlasts the car's 0.5 s clip, while the hero's loop goes on.
  Step(6);
  EXPECT_EQ(monitor.NowPlaying(), (std::vector<AudioSource*>{&source}));
  // The record outlives its source; only its reference becomes empty, so test sourceRef before
  // using it.
  scene().Destroy(hero);
  Frame();
  EXPECT_TRUE(monitor.NowPlaying().empty());
  EXPECT_FALSE(monitor.records()[0].sourceRef);
}

TEST_F(AudioSourceTest, WithTheOutputOffNothingSoundsButStartsAreRecorded) {
  AudioMonitor& monitor = AudioMonitor::Of(world);
  // With the output off a start is still recorded, but the source reports that it is not playing.
  monitor.SetOutput(false);
  source.clip = wind;
  source.loop = true;
  source.Play();
  source.PlayOneShot(smash);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.f);
  EXPECT_EQ(monitor.CountStarts("wind"), 1);
  EXPECT_EQ(monitor.CountStarts("smash"), 1);
  // Back on, the looping clip that was started sounds.
  monitor.SetOutput(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.audibleVolume(), 1.f);
}

TEST(AudioMixerTest, ExposedParametersOnly) {
  auto mixer = AudioMixer::Create("BGM");
  float v = 123.f;
  // A parameter can be set or read only after it is exposed, and a failed read leaves the caller's
  // variable as it was.
  EXPECT_FALSE(mixer->SetFloat("BGM", -24.f));
  EXPECT_FALSE(mixer->GetFloat("BGM", v));
  EXPECT_FLOAT_EQ(v, 123.f);
  mixer->ExposeParameter("BGM", 0.f);
  EXPECT_TRUE(mixer->SetFloat("BGM", -24.2f));
  EXPECT_TRUE(mixer->GetFloat("BGM", v));
  EXPECT_FLOAT_EQ(v, -24.2f);
  // Clearing returns the parameter to the value it was exposed with, here 0.
  EXPECT_TRUE(mixer->ClearFloat("BGM"));
  EXPECT_TRUE(mixer->GetFloat("BGM", v));
  EXPECT_FLOAT_EQ(v, 0.f);
  EXPECT_FALSE(mixer->ClearFloat("FX"));
  // Nested groups multiply their gains: −80 dB under −6 dB.
  mixer->ExposeParameter("Music", -80.f);
  mixer->ExposeParameter("Master", -6.f);
  auto bus = mixer->AddGroup("Bus", "Master");
  auto music = mixer->AddGroup("Music", "Music", bus);
  // The gains are 10^(-80 / 20) = 0.0001 and 10^(-6 / 20) = 0.5011872.
  EXPECT_NEAR(mixer->GroupGain(*music), 1e-4f * 0.5011872f, 1e-9f);
  // Matching is by part of the name: "us" occurs in both "Bus" and "Music".
  EXPECT_EQ(mixer->FindMatchingGroups("us").size(), 2u);
  // A group refers to its mixer weakly, so somebody else has to keep the mixer alive.
  EXPECT_EQ(music->audioMixer.lock(), mixer);
}

TEST(AudioClipTest, SharedValueComparesByIdentity) {
  AudioClip a{"click", 0.2f};
  AudioClip b = a;
  AudioClip c{"click", 0.2f};
  // A copy refers to the same clip, whereas a clip built separately with equal name and length is
  // a different one.
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(AudioClip{});
  EXPECT_EQ(AudioClip{}.name(), "");
  // A negative length is raised to 0.
  EXPECT_FLOAT_EQ((AudioClip{"bad", -3.f}.length()), 0.f);
}

}  // namespace
}  // namespace gw
