// End to end: a hero who stands still while the police fight him loses his health at
// the pace the wanted level sets, the fighters stop once he is down, and `god on`
// keeps him whole.
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class CombatRunTest : public test::GameRunner {
 protected:
  // Plays: start, `wanted add POINTS`, then `shows` times `wait 5` and `show hero`.
  std::string StandStill(int points, int shows, const std::string& before = "") {
    std::string script = "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n" + before +
                         "wanted add " + std::to_string(points) + "\n";
    for (int i = 0; i < shows; ++i) script += "wait 5\nshow hero\n";
    script += "show units\n";
    const test::GameOutput r = Play(script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.out;
  }
  // Whether some line of `show units` is of the unit (name and kind) and says what.
  static bool HasUnit(const std::string& units, const std::string& unit, const std::string& what) {
    for (std::size_t at = 0; at < units.size(); at = units.find('\n', at) + 1) {
      const std::string line = units.substr(at, units.find('\n', at) - at);
      if (line.starts_with(unit + " at ") && line.find(what) != std::string::npos) return true;
    }
    return false;
  }
  // The hero's health in each `show hero`, in order.
  static std::vector<int> Healths(const std::string& out) {
    std::vector<int> h;
    for (int n = 0;; ++n) {
      const std::string shown = Shown(out, "hero", n);
      if (shown.empty()) return h;
      const std::size_t at = shown.find("health: ");
      h.push_back(at == std::string::npos ? -1 : std::stoi(shown.substr(at + 8)));
    }
  }
};

TEST_F(CombatRunTest, AtLevelFiveTheHeroIsDownWithinFifteenToTwentyFiveSeconds) {
  const std::string out = StandStill(30, 6);
  const std::vector<int> h = Healths(out);
  ASSERT_EQ(h.size(), 6u) << out;
  for (std::size_t i = 1; i < h.size(); ++i) EXPECT_LE(h[i], h[i - 1]) << out;
  EXPECT_LT(h[0], 100) << out;  // hit within the first 5 s
  // Down between 15 and 25 s with the city's numbers (the exact second follows the
  // seeded draws of the whole city): still up at 10 s, down at 25 s.
  EXPECT_GT(h[1], 0) << out;
  EXPECT_EQ(h[4], 0) << out;
  EXPECT_NE(Shown(out, "hero", 4).find("health: 0/100 (dead)"), std::string::npos) << out;
  // Who hit him, and how much.
  EXPECT_NE(Shown(out, "hero", 0).find("last hits: "), std::string::npos) << out;
  EXPECT_NE(Shown(out, "hero", 0).find("Officer 2"), std::string::npos) << out;
  // His defeat cleared the wanted level and took every police unit away; the other
  // fighters stopped: nobody attacks a dead hero.
  const std::string units = Shown(out, "units", 0);
  EXPECT_EQ(units.find("PoliceOfficer"), std::string::npos) << units;
  EXPECT_EQ(units.find("PoliceHelicopter"), std::string::npos) << units;
  EXPECT_EQ(units.find(", attack, "), std::string::npos) << units;
  EXPECT_TRUE(HasUnit(units, "Bandit bandit", ", idle, target Protagonista (")) << units;
}

TEST_F(CombatRunTest, AtLevelOneTwoOfficersTakeHisHealthFarMoreSlowly) {
  const std::string out = StandStill(2, 6);
  const std::vector<int> h = Healths(out);
  ASSERT_EQ(h.size(), 6u) << out;
  for (std::size_t i = 1; i < h.size(); ++i) EXPECT_LE(h[i], h[i - 1]) << out;
  EXPECT_LT(h[5], 100) << out;
  // After 30 s about half is left (all of it is gone in about a minute).
  EXPECT_GT(h[5], 35) << out;
  EXPECT_LT(h[5], 70) << out;
  const std::string units = Shown(out, "units", 0);
  EXPECT_TRUE(HasUnit(units, "PoliceOfficer cop", ", attack, target Protagonista (")) << units;
  EXPECT_EQ(units.find("SwatOfficer"), std::string::npos) << units;
}

TEST_F(CombatRunTest, GodModeKeepsTheHeroWhole) {
  const std::string out = StandStill(30, 2, "god on\n");
  EXPECT_NE(out.find("god mode on"), std::string::npos) << out;
  const std::vector<int> h = Healths(out);
  ASSERT_EQ(h.size(), 2u) << out;
  EXPECT_EQ(h[1], 100) << out;
  EXPECT_NE(Shown(out, "hero", 1).find("health: 100/100 (god mode)"), std::string::npos) << out;
  EXPECT_NE(Shown(out, "hero", 1).find("last hits: 0 taken"), std::string::npos) << out;
}

}  // namespace
}  // namespace gw
