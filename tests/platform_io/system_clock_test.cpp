#include "platform/io/system_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/world.hpp"

namespace gw {
namespace {

// Milliseconds of steady time since `since`, rounded up: the clock runs on steady time
// until it follows a world, so a loaded machine's set-up time shows in its reading.
double SteadyMsSince(std::chrono::steady_clock::time_point since) {
  return std::ceil(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count());
}

// The app's clock, started at a known date and following a world's real time: game
// pauses (time scale 0) do not stop it, and it crosses midnight and the new year.
TEST(SystemClock, AdvancesWithTheWorldsRealTime) {
  const auto made = std::chrono::steady_clock::now();
  WorldOptions options;
  options.clock = std::make_unique<SystemClock>(LocalDateTime{2026, 12, 31, 23, 59, 58, 750});
  World world(std::move(options));
  auto& clock = dynamic_cast<SystemClock&>(world.clock());
  clock.FollowWorld(world.time());
  const double setUpMs = SteadyMsSince(made);
  EXPECT_EQ(world.manualClock(), nullptr);
  world.SetTimeScale(0.f);
  world.RunFor(1.5);
  LocalDateTime t = clock.Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_GE(t.millisecond, 250);
  EXPECT_LE(t.millisecond, 250 + setUpMs);
  world.SetTimeScale(1.f);
  world.RunFor(3600.0, 0.25f);
  t = clock.Now();
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 1);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(ToEpochSeconds(t) - ToEpochSeconds({2027, 1, 1, 0, 0, 0, 0}), 3600);
}

// The offset is the system's unless set, and a change of the device clock moves the
// date while the clock keeps running.
TEST(SystemClock, TakesTheSystemsOffsetAndMovesWithTheDeviceClock) {
  SystemClock clock(LocalDateTime{2025, 6, 1, 12, 0, 0, 0});
  EXPECT_EQ(clock.utcOffsetMinutes(), SystemClock::SystemUtcOffsetMinutes());
  const auto made = std::chrono::steady_clock::now();
  WorldOptions options;
  options.clock = std::make_unique<SystemClock>(LocalDateTime{2025, 6, 1, 12, 0, 0, 0});
  World world(std::move(options));
  auto& c = dynamic_cast<SystemClock&>(world.clock());
  c.FollowWorld(world.time());
  c.SetUtcOffsetMinutes(120);
  // The clock has run the steady milliseconds of the set-up since it was made.
  const std::int64_t sinceNoon = c.PackedNow() - -8584528348854775808LL;
  EXPECT_GE(sinceNoon, 0);
  EXPECT_LE(sinceNoon, static_cast<std::int64_t>(SteadyMsSince(made)) * (kTicksPerSecond / 1000));
  c.AdvanceSeconds(179 * 60);
  world.RunFor(1.0, 0.25f);
  const LocalDateTime t = c.Now();
  EXPECT_EQ(ToEpochSeconds(t) - ToEpochSeconds({2025, 6, 1, 12, 0, 0, 0}), 179 * 60 + 1);
  c.AdvanceSeconds(-180 * 60);
  EXPECT_EQ(c.Now().hour, 11);
  EXPECT_EQ(c.Now().minute, 59);
}

}  // namespace
}  // namespace gw
