/*
 * Feeds the frame counter frames of known length and checks the reading, its text and its colour.
 * Each test builds a counter through Make, sets its sampling switches if needed and then steps the
 * world; a frame without a given length lasts 1/60 s. Group sampling averages a ring of 20
 * entries, so tests that judge single frames switch it and the smoothing off.
 */
#include "audio_options/frame_counter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class FrameCounterTest : public WorldTest {
 protected:
  FrameCounter& Make(bool withLabel = true) {
    GameObject& host = scene().Create("FPS");
    // The label is never handed over, so the counter has to find it itself; it is created first so
    // that it is there when the component starts.
    if (withLabel) label = &scene().Create("FPSText", &host.transform()).AddComponent<Text>();
    return host.AddComponent<FrameCounter>();
  }
  Text* label = nullptr;
};

TEST_F(FrameCounterTest, WithoutALabelItSwitchesOffAndNeverSamples) {
  FrameCounter& fps = Make(false);
  Frames(5);
  EXPECT_FALSE(fps.enabled());
  EXPECT_EQ(fps.SampleIndex, 0);
  EXPECT_EQ(fps.Framerate(), 0.f);
}

TEST_F(FrameCounterTest, TheSeededRingPullsTheFirstReadingsDownUntilItFills) {
  FrameCounter& fps = Make();
  Frame();
  ASSERT_EQ(fps.FpsSamples.size(), 20u);
  EXPECT_EQ(fps.Framerate(), 3.f) << "(19 × 0.001 + 60) / 20";
  EXPECT_EQ(label->text, "3fps");
  EXPECT_EQ(label->color, Color::red());
  // Frame 19 leaves 19 real samples and one seed: (19 × 60 + 0.001) / 20 is just above 57 and is
  // cut to 57.
  Frames(18);
  EXPECT_EQ(fps.Framerate(), 57.f) << "one seed entry left";
  Frame();
  EXPECT_EQ(fps.Framerate(), 60.f) << "a full ring";
  EXPECT_EQ(fps.SampleIndex, 0) << "the cursor wrapped";
  // The text lags behind the reading. It was last written on frame 19 with 57, and frame 22 is the
  // next one that writes.
  Frames(2);
  EXPECT_EQ(label->text, "60fps");
  EXPECT_EQ(label->color, Color::green());
}

TEST_F(FrameCounterTest, TheTextIsWrittenEveryThirdFrameCutToFiveCharacters) {
  FrameCounter& fps = Make();
  fps.GroupSampling = false;
  fps.Smoothed = false;
  std::string seen;
  for (int frame = 1; frame <= 7; ++frame) {
    // Emptied before each frame, so any text found afterwards was written in that frame; a dash
    // marks a frame without a write.
    label->text.clear();
    Frame(1.f / 123.7f);
    seen += label->text.empty() ? "-" : label->text;
    seen += ' ';
  }
  EXPECT_EQ(fps.Framerate(), 123.f);
  EXPECT_EQ(seen, "123fp - - 123fp - - 123fp ");
}

TEST_F(FrameCounterTest, ColoursFollowTheThresholds) {
  struct Case {
    float frameRate;
    Color colour;
  };
  // Both sides of each limit: below 30 is red, 30 to 59 yellow, from 60 green. The colour is
  // checked after every single frame, so unlike the text it may not wait for the third.
  const Case cases[] = {{29, Color::red()},
                        {30, Color::yellow()},
                        {59, Color::yellow()},
                        {60, Color::green()},
                        {90, Color::green()}};
  FrameCounter& fps = Make();
  fps.GroupSampling = false;
  fps.Smoothed = false;
  for (const Case& c : cases) {
    Frame(1.f / c.frameRate);
    EXPECT_EQ(fps.Framerate(), c.frameRate);
    EXPECT_EQ(label->color, c.colour) << c.frameRate;
  }
}

TEST_F(FrameCounterTest, PausedFramesAddNoSampleAndKeepTheReading) {
  FrameCounter& fps = Make();
  // More than the 20 entries of the ring, so no seed is left and the cursor stands in mid-ring at
  // 5.
  Frames(25);
  ASSERT_EQ(fps.Framerate(), 60.f);
  const auto ring = fps.FpsSamples;
  const int cursor = fps.SampleIndex;
  world.SetTimeScale(0);
  // A paused frame has a scaled length of 0, which gives no usable rate. Thirty of them would
  // overwrite the whole ring if they were sampled.
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_GT(fps.Framerate(), 0.f) << "paused frame " << i;
    ASSERT_LE(label->text.size(), 5u);
  }
  EXPECT_EQ(fps.FpsSamples, ring);
  EXPECT_EQ(fps.SampleIndex, cursor);
  EXPECT_EQ(label->text, "60fps");
}

TEST_F(FrameCounterTest, TheSystemTickCountsTheFramesOfTheLastWholeSecond) {
  FrameCounter& fps = Make();
  fps.UseSystemTick = true;
  fps.GroupSampling = false;
  Frames(30);
  EXPECT_EQ(fps.Framerate(), 0.f) << "no second complete yet";
  Frames(30);
  EXPECT_EQ(fps.Framerate(), 59.f) << "the first second: frames 1 to 59 (frame 60 ends it)";
  // Frame 60 ended the first second and counts towards the next, so frames 60 to 119 give a full
  // 60.
  Frames(60);
  EXPECT_EQ(fps.Framerate(), 60.f);
  // It counts real frames, also while the game is paused.
  world.SetTimeScale(0);
  Frames(60, 1.f / 30.f);
  EXPECT_EQ(fps.Framerate(), 30.f);
}

}  // namespace
}  // namespace gw::test
