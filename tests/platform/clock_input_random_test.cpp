/*
 * Pins down the timing, input, log, random and settings services that game code runs on. The clock
 * tests share a fixture world and mostly step it by a known amount of real time, then compare the
 * counters of a probe behaviour or the world's own clocks with values worked out by hand. The date
 * tests check packed local dates against fixed numbers, and the input and log tests build a world
 * of their own. The random and settings tests need no world. Time scale and earlier frames carry
 * over within a test, so its steps depend on their order.
 */
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Counts its hooks and keeps the delta each one last saw. The deltas start at -1, which no frame
// gives, so a hook that did not run shows.
class StepCounter : public Behaviour {
 public:
  int fixed = 0;
  int frames = 0;
  float lastDelta = -1;
  float fixedDelta = -1;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime reads as the step length, 0.02, not the frame's 1/60.
    fixedDelta = world().time().deltaTime;
  }
  void Update() override {
    ++frames;
    lastDelta = world().time().deltaTime;
  }
};

using ClockTest = test::WorldTest;

TEST_F(ClockTest, FixedStepsFollowScaledTime) {
  auto& c = scene().Create("C").AddComponent<StepCounter>();
  Seconds(1.0);  // 60 frames of 1/60 s
  EXPECT_EQ(c.frames, 60);
  EXPECT_EQ(c.fixed, 50) << "0.02 s steps";
  EXPECT_FLOAT_EQ(c.fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(c.lastDelta, 1.f / 60.f);
  world.SetTimeScale(0.5f);
  Seconds(1.0);
  EXPECT_EQ(c.fixed, 75);
  EXPECT_FLOAT_EQ(c.lastDelta, 0.5f / 60.f);
  world.SetTimeScale(0);
  Seconds(1.0);
  EXPECT_EQ(c.fixed, 75) << "no physics while paused";
  EXPECT_EQ(c.frames, 180) << "frames go on";
  EXPECT_FLOAT_EQ(c.lastDelta, 0.f);
  // Three real seconds at scales 1, 0.5 and 0 give 1 + 0.5 + 0 = 1.5 s of game time.
  EXPECT_NEAR(world.time().time, 1.5, 1e-4);
  EXPECT_NEAR(world.time().unscaledTime, 3.0, 1e-4);
}

TEST_F(ClockTest, ALongStallIsCutForGameTimeButNotForRealTime) {
  Frame(2.f);
  // One frame advances game time by a third of a second at most, while real time takes the full 2
  // s.
  EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 2.0, 1e-6);
}

TEST_F(ClockTest, TheSmoothedFrameTimeFollowsFramesAndReadsZeroWhilePaused) {
  Frame(0.02f);
  EXPECT_FLOAT_EQ(world.time().smoothDeltaTime, 0.02f) << "the first frame is taken whole";
  Frame(0.07f);
  EXPECT_FLOAT_EQ(world.time().smoothDeltaTime, 0.03f) << "a fifth of the way";
  Frames(200, 0.05f);
  EXPECT_NEAR(world.time().smoothDeltaTime, 0.05f, 1e-6f);
  world.SetTimeScale(0);
  Frames(3, 0.05f);
  EXPECT_EQ(world.time().smoothDeltaTime, 0.f) << "no game time passed";
  world.SetTimeScale(0.5f);
  Frame(0.05f);
  // The average held at 0.05 through the pause. It follows scaled deltas: 0.05 + (0.025 - 0.05) /
  // 5 = 0.045.
  EXPECT_NEAR(world.time().smoothDeltaTime, 0.045f, 1e-6f) << "resumes where it was, scaled";
}

TEST_F(ClockTest, TheSystemTickCountsMillisecondsOfRealTime) {
  EXPECT_EQ(world.time().systemTickMs, 0);
  Frames(3, 0.25f);
  EXPECT_EQ(world.time().systemTickMs, 750);
  world.SetTimeScale(0);
  Frames(60);
  // Each frame is 16.67 ms; were the fraction dropped per frame, 60 of them would add 960 rather
  // than 1000.
  EXPECT_EQ(world.time().systemTickMs, 1750) << "real time runs on while paused";
  Frame(2.f);
  EXPECT_EQ(world.time().systemTickMs, 3750) << "a stall is not cut for the tick";
}

TEST_F(ClockTest, DelayedCallsFireByNameAndCancelByName) {
  auto& host = scene().Create("H").AddComponent<StepCounter>();
  std::vector<std::string> fired;
  host.Invoke("Save", 1.f, [&] { fired.push_back("Save"); });
  host.Invoke("Other", 1.f, [&] { fired.push_back("Other"); });
  host.InvokeRepeating("Tick", 0.5f, 0.5f, [&] { fired.push_back("Tick"); });
  EXPECT_TRUE(host.IsInvoking("Save"));
  host.CancelInvoke("Save");
  EXPECT_FALSE(host.IsInvoking("Save"));
  EXPECT_TRUE(host.IsInvoking("Other"));
  // The extra 0.01 s keeps calls due at exactly 1 s inside the run. Tick comes at 0.5 and 1.0, the
  // second time after Other, due at the same moment.
  Seconds(1.01);
  EXPECT_EQ(fired, (std::vector<std::string>{"Tick", "Other", "Tick"}));
  // Without a name it cancels every call of this owner, the repeating Tick included, which would
  // otherwise add four more in 2 s.
  host.CancelInvoke();
  Seconds(2);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(ClockTest, RealtimeDelayedCallsRunWhilePausedAndDieWithTheirOwner) {
  auto& go = scene().Create("H");
  auto& host = go.AddComponent<StepCounter>();
  int scaled = 0, real = 0;
  world.SetTimeScale(0);
  host.Invoke("scaled", 0.5f, [&] { ++scaled; });
  // The last argument makes the delay count real time, which a time scale of 0 does not stop.
  host.Invoke(
      "real", 0.5f, [&] { ++real; }, true);
  Seconds(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  host.Invoke(
      "real", 0.5f, [&] { ++real; }, true);
  scene().Destroy(go);
  Seconds(1);
  EXPECT_EQ(real, 1) << "a destroyed owner's calls are cancelled";
}

TEST_F(ClockTest, ManualClockMovesAcrossDaysAndYears) {
  ManualClock* clock = world.manualClock();
  ASSERT_NE(clock, nullptr);
  clock->Set({2026, 12, 31, 23, 59, 30});
  // 23:59:30 plus 45 s crosses minute, hour, day, month and year at once, to 00:00:15 on 1 January
  // 2027.
  clock->AdvanceSeconds(45);
  LocalDateTime t = clock->Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 15);
  EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2) << "leap year";
  clock->AdvanceSeconds(-86400 * 2);
  EXPECT_EQ(clock->Now().year, 2026);
  EXPECT_EQ(clock->Now().day, 30);
}

// Packed local dates: 100 ns ticks since year one in UTC with the local kind bit, read
// back with the offset in force when read.
TEST(PackedDateTest, PacksTheInstantAndReadsItBackWithTheCurrentOffset) {
  struct Case {
    LocalDateTime local;
    int offset;
    std::int64_t packed;
  };
  // Going from offset 0 to 120 lowers the packed value by 72,000,000,000 ticks, the two hours by
  // which noon local then falls earlier in UTC.
  const Case cases[] = {
      {{2025, 6, 1, 12, 0, 0, 0}, 0, -8584528276854775808LL},
      {{2025, 6, 1, 12, 0, 0, 0}, 120, -8584528348854775808LL},
      {{2025, 6, 1, 9, 1, 0, 0}, 0, -8584528384254775808LL},
      {{2025, 6, 1, 2, 0, 0, 0}, -600, -8584528276854775808LL},  // the same instant at UTC-10
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackLocalDate(c.local, c.offset), c.packed) << c.offset;
    const LocalDateTime back = UnpackLocalDate(c.packed, c.offset);
    EXPECT_EQ(ToEpochSeconds(back), ToEpochSeconds(c.local));
    EXPECT_LT(c.packed, 0) << "bit 63 is set";
    // The top two bits are 10: bit 63 set, bit 62 clear. The cast to unsigned makes the shift
    // bring in zeros instead of copies of the sign.
    EXPECT_EQ((static_cast<std::uint64_t>(c.packed) >> 62), 2u);
  }
  // Read at another offset, the same instant shows another local time.
  const LocalDateTime moved = UnpackLocalDate(-8584528276854775808LL, 120);
  EXPECT_EQ(moved.hour, 14);
  // Milliseconds survive; 0 is the zero date whatever the offset.
  const std::int64_t p = PackLocalDate({2025, 6, 1, 12, 0, 0, 250}, 60);
  EXPECT_EQ(UnpackLocalDate(p, 60).millisecond, 250);
  EXPECT_EQ(p - PackLocalDate({2025, 6, 1, 12, 0, 0, 0}, 60), 250 * 10'000);
  EXPECT_TRUE(IsZeroDate(UnpackLocalDate(0, 0)));
  EXPECT_TRUE(IsZeroDate(UnpackLocalDate(0, 120)));
  EXPECT_FALSE(IsZeroDate(UnpackLocalDate(p, 0)));
  // No offset enters here: local ticks differ by plain wall time, 12:00 - 9:01 = 2 h 59 min.
  EXPECT_EQ(LocalTicks({2025, 6, 1, 12, 0, 0, 0}) - LocalTicks({2025, 6, 1, 9, 1, 0, 0}),
            (2 * 3600 + 59 * 60) * kTicksPerSecond);
}

TEST_F(ClockTest, TheWorldsClockPacksNowAtItsOffset) {
  ManualClock* clock = world.manualClock();
  clock->Set({2025, 6, 1, 12, 0, 0});
  EXPECT_EQ(clock->utcOffsetMinutes(), 0);
  EXPECT_EQ(world.clock().PackedNow(), -8584528276854775808LL);
  // Changing the offset keeps the local time at 12:00 and moves the instant, so the packed value
  // changes.
  clock->SetUtcOffsetMinutes(120);
  EXPECT_EQ(world.clock().PackedNow(), -8584528348854775808LL);
  world.clock().AdvanceSeconds(-3 * 3600);
  EXPECT_EQ(clock->Now().hour, 9);
}

TEST(InputTest, EdgesHoldForOneFrameAndAClickShowsBoth) {
  World world;
  Input& in = world.input();
  in.PressButton("Jump");
  EXPECT_FALSE(in.GetButtonDown("Jump")) << "edges show from the next frame";
  world.Tick(1.f / 60);
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  world.Tick(1.f / 60);
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  in.ReleaseButton("Jump");
  world.Tick(1.f / 60);
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_FALSE(in.GetButton("Jump"));
  // Pressed and released between two frames.
  in.PressKey("Escape");
  in.ReleaseKey("Escape");
  world.Tick(1.f / 60);
  EXPECT_TRUE(in.GetKeyDown("Escape"));
  EXPECT_TRUE(in.GetKeyUp("Escape"));
  // Axes are not held back for the next tick as presses are: the value reads at once.
  in.SetAxis("Horizontal", -0.5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Unknown"), 0.f);
  // What a display reads: the game's view of this frame, not the host's latest press.
  in.PressButton("Hook");
  using Held = std::vector<std::pair<std::string, bool>>;
  // The clicked key reads as pressed for its frame, as GetKey says.
  EXPECT_EQ(in.Buttons(), (Held{{"Hook", false}, {"Jump", false}, {"key:Escape", true}}));
  world.Tick(1.f / 60);
  EXPECT_EQ(in.Buttons(), (Held{{"Hook", true}, {"Jump", false}, {"key:Escape", false}}));
  // Reading Unknown above added no entry.
  EXPECT_EQ(in.axes().size(), 1u);
  EXPECT_FLOAT_EQ(in.axes().at("Horizontal"), -0.5f);
  for (float broken :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    in.SetAxis("Mouse X", broken);
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.f);  // no input rather than a NaN
  }
}

TEST(LogTest, EachLineKeepsTheGameAndRealTimeItWasWrittenAt) {
  World world;
  world.log().Write("at start");
  world.SetTimeScale(0.5f);
  world.RunFrames(60);
  world.log().Write("a second later");
  ASSERT_EQ(world.log().Stamps().size(), 2u);
  EXPECT_DOUBLE_EQ(world.log().Stamps()[0].gameTime, 0.0);
  EXPECT_NEAR(world.log().Stamps()[1].realTime, 1.0, 1e-4);
  EXPECT_NEAR(world.log().Stamps()[1].gameTime, 0.5, 1e-4) << "game time runs at the time scale";
  world.log().Clear();
  EXPECT_TRUE(world.log().Stamps().empty());
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBothEnds) {
  Random r(42);
  std::set<int> seen;
  // With 2000 draws over four values each one turns up, and the fixed seed makes the run
  // repeatable.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // An empty or reversed range gives its first bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
  for (int i = 0; i < 2000; ++i) {
    float f = r.Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
  }
  EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, ScriptedDrawsComeFirstAndLeaveTheSeededRunWhereItStood) {
  Random scripted(7), plain(7);
  scripted.ScriptFloats({0.75f, 1.25f});
  scripted.ScriptInts({3});
  EXPECT_EQ(scripted.scriptedLeft(), 3u);
  EXPECT_EQ(scripted.Range(0.75f, 1.25f), 0.75f);
  EXPECT_EQ(scripted.value(), 1.25f) << "value() takes the next float";
  EXPECT_EQ(scripted.Range(0, 10), 3);
  EXPECT_EQ(scripted.scriptedLeft(), 0u);
  // Both generators have the same seed, so equal draws show the scripted ones used up none of the
  // seeded run.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));
    EXPECT_EQ(scripted.Range(0.f, 1.f), plain.Range(0.f, 1.f));
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One differing draw is enough: two seeds may agree on single values by chance.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(SettingsTest, MemorySettingsKeepKindsPerKey) {
  MemorySettings s;
  s.SetInt("FX", 3);
  s.SetString("_GDPR", "1");
  s.SetFloat("CamSens", 0.5f);
  EXPECT_EQ(s.GetInt("FX"), 3);
  EXPECT_EQ(s.GetFloat("FX", -1.f), -1.f) << "another kind reads as the fallback";
  EXPECT_EQ(s.GetString("_GDPR"), "1");
  EXPECT_FLOAT_EQ(s.GetFloat("CamSens"), 0.5f);
  EXPECT_TRUE(s.HasKey("FX"));
  s.DeleteKey("FX");
  EXPECT_FALSE(s.HasKey("FX"));
  EXPECT_EQ(s.GetInt("FX", 9), 9);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("_GDPR"));
}

}  // namespace
}  // namespace gw
