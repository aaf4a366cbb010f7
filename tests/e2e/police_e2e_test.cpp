// End to end: crimes committed from the console raise the wanted level, police cars
// come and let their officers out, and the debug command clears everything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gw {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class PoliceRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "grallwick-police-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Play(const std::string& script, int& exitCode) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = Quote(GRALLWICK_BIN);
    cmd += " --data-dir ";
    cmd += Quote((dir / "data").string());
    cmd += " --script ";
    cmd += Quote(file.string());
    cmd += " --now \"2026-03-01 10:00\" < /dev/null 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  }
  // The lines printed by the n-th `show wanted` (from 0).
  static std::string Shown(const std::string& out, int n) {
    std::size_t at = 0;
    for (int i = 0; i <= n; ++i) {
      at = out.find("> show wanted\n", at);
      if (at == std::string::npos) return {};
      at += 14;
    }
    return out.substr(at, out.find("> ", at) - at);
  }
  fs::path dir;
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
