// End to end: the views of the game's state (`show input`, `units`, `furniture`,
// `pools`, `log --timestamps`, the hero's controls) and debug commands that report
// what happened rather than what was asked.
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

using test::GameOutput;

class ViewsRunTest : public test::GameRunner {};

constexpr const char* kStartPlaying = "tap AcceptButton\nwait 2\ntap PlayButton\n";

TEST_F(ViewsRunTest, DebugCommandsReportWhatHappened) {
  const GameOutput r = Play(std::string(kStartPlaying) +
                            "debug dineros -5000\n"       // 4
                            "debug orbes 2147483647\n"    // 5
                            "debug orbes 1\n"             // 6
                            "debug shards 99999999999\n"  // 7
                            "debug shards ten\n"          // 8
                            "wanted video\n");            // 9: no wanted level: the button is off
  EXPECT_TRUE(r.Has("> debug dineros -5000\ndineros 500 -> 0\n")) << r.out;
  EXPECT_TRUE(r.Has("> debug orbes 2147483647\norbes 10 -> 2147483647\n")) << r.out;
  EXPECT_TRUE(r.Has("> debug orbes 1\norbes stay 2147483647 (nothing changed)\n")) << r.out;
  EXPECT_TRUE(r.Has("error: line 7: too large a number: 99999999999")) << r.out;
  EXPECT_TRUE(r.Has("error: line 8: not a whole number: ten")) << r.out;
  EXPECT_TRUE(r.Has("error: line 9: the remove-wanted button is off (nothing to clear)\n"))
      << r.out;
}

TEST_F(ViewsRunTest, InputUnitsFurnitureAndPoolsShowTheirState) {
  const GameOutput r = Play(std::string(kStartPlaying) +
                            "drag move 0 1\npress Jump\nframes 1\nshow input\nlift move\n"
                            "release Jump\nwait 1\nshow units\n"
                            "goto StreetLight_1\nwait 1\nshow furniture\n"
                            "hurt 30\ntap MedkitUse\nshow pools\nshow hero\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const std::string input = Shown(r.out, "input", 0);
  for (const char* line : {"button Jump: held\n", "button Hook: up\n", "key Escape: up\n",
                           "axis Horizontal: 0.00\n", "axis Vertical: 2.00\n"})
    EXPECT_NE(input.find(line), std::string::npos) << line << input;

  // Every unit with kind, position, distance, health and state, nearest first.
  const std::string units = Shown(r.out, "units", 0);
  EXPECT_NE(units.find("ParkedCar1 car at 20.00 0.50 -12.00, "), std::string::npos) << units;
  EXPECT_NE(units.find(", health 200/200, idle\n"), std::string::npos) << units;
  EXPECT_NE(units.find("Bandit bandit at 100.00 0.00 -100.00, "), std::string::npos) << units;
  EXPECT_NE(units.find("Pedestrian pedestrian at "), std::string::npos) << units;
  EXPECT_EQ(units.find("(Clone)"), std::string::npos) << units;
  // Each line: "NAME kind at X Y Z, D away, ..."; D never falls.
  float last = -1;
  for (std::size_t at = 0; at < units.size(); at = units.find('\n', at) + 1) {
    const float d = std::stof(units.substr(units.find(", ", at) + 2));
    EXPECT_GE(d, last) << units;
    last = d;
  }
  // The bandits are fighters: their own state, target and attacks.
  EXPECT_NE(units.find(" away, health 100/100, idle, target Protagonista ("), std::string::npos)
      << units;
  EXPECT_NE(units.find(" away), attacks 0\n"), std::string::npos) << units;

  const std::string furniture = Shown(r.out, "furniture", 0);
  EXPECT_NE(furniture.find("StreetLight_1 at 8.00 1.50 -4.00: knocked over, sinks in 9 s\n"),
            std::string::npos)
      << furniture;
  EXPECT_NE(furniture.find("Bench at 0.00 0.50 -20.00: standing\n"), std::string::npos)
      << furniture;

  EXPECT_NE(Shown(r.out, "pools", 0).find("HealingEffect: 1 free, 1 out\n"), std::string::npos)
      << r.out;
  const std::string hero = Shown(r.out, "hero", 0);
  for (const char* line : {"special bar: 120/120 (full)\n", "medkit video icon: hidden\n",
                           "camera joystick: camera\n", "medkits: 2/3 (cooling down 10 s)\n"})
    EXPECT_NE(hero.find(line), std::string::npos) << line << hero;
}

TEST_F(ViewsRunTest, TheLogCountsLinesAndCanShowWhenEachWasWritten) {
  const GameOutput r =
      Play(std::string(kStartPlaying) + "show log 2\nshow log 2 --timestamps\nshow log 0\nquit\n");
  const std::string plain = Shown(r.out, "log 2", 0);
  const std::string stamped = Shown(r.out, "log 2 --timestamps", 0);
  ASSERT_EQ(std::count(plain.begin(), plain.end(), '\n'), 2) << r.out;
  ASSERT_EQ(std::count(stamped.begin(), stamped.end(), '\n'), 2) << r.out;
  // The same two lines, each after "[game G s, real R s] ".
  const std::string first = plain.substr(0, plain.find('\n'));
  EXPECT_TRUE(stamped.starts_with("[game ")) << stamped;
  EXPECT_NE(stamped.find(" s] " + first + "\n"), std::string::npos) << stamped;
  EXPECT_EQ(Shown(r.out, "log 0", 0), "") << r.out;
}

}  // namespace
}  // namespace gw
