// End to end: crimes committed from the console raise the wanted level, police cars
// come and let their officers out, and the debug command clears everything.
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class PoliceRunTest : public test::GameRunner {
 protected:
  std::string Play(const std::string& script, int& exitCode) {
    const test::GameOutput r = GameRunner::Play(script);
    exitCode = r.exitCode;
    return r.out;
  }
  // The lines printed by the n-th `show wanted` (from 0).
  static std::string Shown(const std::string& out, int n) {
    return GameRunner::Shown(out, "wanted", n);
  }
};

TEST_F(PoliceRunTest, CrimesBringPoliceAndTheDebugClearRemovesThem) {
  int code = -1;
  const std::string out = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n"
      "show wanted\n"
      "harm nearest car\nharm nearest car\nharm nearest pedestrian\n"
      "show wanted\n"
      "wait 4\n"
      "show wanted\n"
      "wanted clear\n"
      "show wanted\n"
      "wait 5\n"
      "show wanted\n",
      code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(Shown(out, 0).find("value 0  level 0"), std::string::npos) << out;
  // Two cars (4 points each) and a pedestrian (1): 9 points, level 3.
  const std::string raised = Shown(out, 1);
  EXPECT_NE(raised.find("value 9  level 3"), std::string::npos) << out;
  EXPECT_NE(raised.find("stars 1 1 1 0 0"), std::string::npos) << out;
  EXPECT_NE(raised.find("caps copCars 3 cops 6 swatCars 1 swats 2 helis 0"), std::string::npos)
      << out;
  // Cars have arrived and let their officers out.
  const std::string arrived = Shown(out, 2);
  EXPECT_EQ(arrived.find("cops 0 "), std::string::npos) << out;
  EXPECT_EQ(arrived.find("(cars arrived 0)"), std::string::npos) << out;
  EXPECT_NE(arrived.find("swats 2"), std::string::npos) << out;
  // Cleared: value, level, caps and every unit.
  for (int n : {3, 4}) {
    const std::string cleared = Shown(out, n);
    EXPECT_NE(cleared.find("value 0  level 0"), std::string::npos) << out;
    EXPECT_NE(cleared.find("stars 0 0 0 0 0"), std::string::npos) << out;
    EXPECT_NE(cleared.find("units copCars 0 cops 0 swatCars 0 swats 0 helis 0"), std::string::npos)
        << out;
    EXPECT_NE(cleared.find("remove-wanted button off"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace gw
