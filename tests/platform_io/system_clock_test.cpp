#include "platform/io/system_clock.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/world.hpp"

namespace gw {
namespace {

// The app's clock, started at a known date and following a world's real time: game
// pauses (time scale 0) do not stop it, and it crosses midnight and the new year.
TEST(SystemClock, AdvancesWithTheWorldsRealTime) {
  WorldOptions options;
  options.clock = std::make_unique<SystemClock>(LocalDateTime{2026, 12, 31, 23, 59, 58, 750});
  World world(std::move(options));
  auto& clock = dynamic_cast<SystemClock&>(world.clock());
  clock.FollowWorld(world.time());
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
  EXPECT_NEAR(t.millisecond, 250, 20);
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
  WorldOptions options;
  options.clock = std::make_unique<SystemClock>(LocalDateTime{2025, 6, 1, 12, 0, 0, 0});
  World world(std::move(options));
  auto& c = dynamic_cast<SystemClock&>(world.clock());
  c.FollowWorld(world.time());
  c.SetUtcOffsetMinutes(120);
  // The clock has run a few steady milliseconds since it was made.
  const std::int64_t sinceNoon = c.PackedNow() - -8584528348854775808LL;
  EXPECT_GE(sinceNoon, 0);
  EXPECT_LT(sinceNoon, kTicksPerSecond / 4);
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
