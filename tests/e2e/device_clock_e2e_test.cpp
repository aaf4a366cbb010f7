// End to end: the device clock's UTC offset from the command line and moving the
// clock from the console.
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class DeviceClockRunTest : public test::GameRunner {};

TEST_F(DeviceClockRunTest, TheOffsetIsTakenAndTheClockMoves) {
  const test::GameOutput r = Play("clock +179\nclock -180\n", "--utc-offset +02:00");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("Local: 2026-03-01 12:59:00 (UTC+02:00)")) << r.out;
  EXPECT_TRUE(r.Has("Local: 2026-03-01 09:59:00 (UTC+02:00)")) << r.out;
  const test::GameOutput west = Play("clock +0\n", "--utc-offset -05:30");
  EXPECT_TRUE(west.Has("(UTC-05:30)")) << west.out;
}

TEST_F(DeviceClockRunTest, AMalformedOffsetIsRefused) {
  for (const char* bad : {"2", "+2:00", "+15:00", "+02:60", "02:00"}) {
    const test::GameOutput r = Play("quit\n", std::string("--utc-offset ") + bad);
    EXPECT_NE(r.exitCode, 0) << bad;
    EXPECT_TRUE(r.Has("--utc-offset wants")) << bad << r.out;
  }
}

}  // namespace
}  // namespace gw
