// End to end: the hero's moves played from the console on the built game.
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class HeroRunTest : public test::GameRunner {
 protected:
  std::string Play(const std::string& script, int& exitCode) {
    const test::GameOutput r = GameRunner::Play(script);
    exitCode = r.exitCode;
    return r.out;
  }
  // The blocks printed by the `show hero` commands, in order.
  static std::vector<std::string> HeroBlocks(const std::string& out) {
    std::vector<std::string> blocks;
    std::size_t at = 0;
    while ((at = out.find("> show hero\n", at)) != std::string::npos) {
      at += 12;
      blocks.push_back(out.substr(at, out.find("> ", at) - at));
    }
    return blocks;
  }
  static bool Has(const std::string& block, const std::string& line) {
    return block.find(line + "\n") != std::string::npos;
  }
  // The y coordinate of the block's position line.
  static float Height(const std::string& block) {
    const std::size_t at = block.find("position: ");
    if (at == std::string::npos) return -1000;
    float x = 0, y = 0, z = 0;
    std::sscanf(block.c_str() + at, "position: %f %f %f", &x, &y, &z);
    return y;
  }
};

TEST_F(HeroRunTest, JumpSwingToARooftopZipToAWallAndTheSpecialAttack) {
  int code = -1;
  const std::string out = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n"
      "show hero\n"                            // 0: on the street
      "click Jump\nframes 6\nshow hero\n"      // 1: in the air
      "click Balanceo\nframes 6\nshow hero\n"  // 2: swinging
      "click Balanceo\nwait 1\nshow hero\n"    // 3: on the rooftop, a zip spot ahead
      "click Hook\nframes 10\nshow hero\n"     // 4: zipping
      "wait 1\nshow hero\n"                    // 5: on the wall
      "click Jump\nwait 2\nshow hero\n"        // 6: back on the street
      "click Special\nshow hero\n"             // 7: attacking, charge spent
      "hurt 30\nwait 3\nhurt 30\nshow hero\n"  // 8: immune, then not
      "quit\n",
      code);
  EXPECT_EQ(code, 0) << out;
  const auto b = HeroBlocks(out);
  ASSERT_EQ(b.size(), 9u) << out;

  EXPECT_TRUE(Has(b[0], "grounded: yes")) << b[0];
  EXPECT_TRUE(Has(b[0], "special charge: 120/120 (ready)")) << b[0];
  // Unarmed: the plain attack; the lock-on button while neither swing nor zip shows.
  EXPECT_TRUE(Has(b[0], "buttons: Jump Attack Special Lockon")) << b[0];

  EXPECT_TRUE(Has(b[1], "grounded: no")) << b[1];
  EXPECT_TRUE(Has(b[1], "buttons: Balanceo")) << b[1];  // the swing button replaces jump

  EXPECT_TRUE(Has(b[2], "swinging: yes")) << b[2];

  EXPECT_TRUE(Has(b[3], "swinging: no")) << b[3];
  EXPECT_TRUE(Has(b[3], "grounded: yes")) << b[3];
  EXPECT_NEAR(Height(b[3]), 2.f, 0.05f) << b[3];  // on the rooftop, 2 units up
  EXPECT_TRUE(Has(b[3], "zip spot: yes")) << b[3];
  EXPECT_TRUE(Has(b[3], "buttons: Jump Hook Attack Special")) << b[3];

  EXPECT_TRUE(Has(b[4], "zipping: yes")) << b[4];
  EXPECT_TRUE(Has(b[4], "buttons: Jump Lockon")) << b[4];

  EXPECT_TRUE(Has(b[5], "zipping: no")) << b[5];
  EXPECT_TRUE(Has(b[5], "climbing: yes")) << b[5];
  EXPECT_GT(Height(b[5]), 3.f) << b[5];

  EXPECT_TRUE(Has(b[6], "climbing: no")) << b[6];
  EXPECT_TRUE(Has(b[6], "grounded: yes")) << b[6];

  EXPECT_TRUE(Has(b[7], "special charge: 0/120 (attacking)")) << b[7];

  EXPECT_NE(out.find("health: 100 -> 100 (immune)"), std::string::npos) << out;
  EXPECT_NE(out.find("health: 100 -> 70\n"), std::string::npos) << out;
  EXPECT_TRUE(Has(b[8], "health: 70/100")) << b[8];
  EXPECT_TRUE(Has(b[8], "special charge: 3/120")) << b[8];
}

TEST_F(HeroRunTest, HurtAndMedkitFromTheConsole) {
  int code = -1;
  const std::string out = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n"
      "hurt 40\ntap MedkitUse\nshow hero\n"
      "hurt abc\nhurt -5\n"
      "quit\n",
      code);
  EXPECT_EQ(code, 0) << out;
  const auto b = HeroBlocks(out);
  ASSERT_EQ(b.size(), 1u) << out;
  EXPECT_NE(out.find("health: 100 -> 60"), std::string::npos) << out;
  EXPECT_TRUE(Has(b[0], "health: 100/100")) << b[0];
  // The cooldown starts at 10 s and counts down in whole seconds.
  EXPECT_TRUE(Has(b[0], "medkits: 2/3 (cooling down 10 s)")) << b[0];
  EXPECT_NE(out.find("error: "), std::string::npos) << out;
}

TEST_F(HeroRunTest, NoAxisValueCanMakeTheHeroPositionNaN) {
  int code = -1;
  const std::string out = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n"
      "axis CameraX 1e38\naxis CameraX nan\naxis Horizontal 1e39\naxis Vertical -1001\n"
      "axis CameraX 1000\naxis Vertical 1\nwait 1\naxis Vertical 0\naxis CameraX 0\n"
      "show hero\nquit\n",
      code);
  EXPECT_EQ(code, 0) << out;
  // The line the console printed in answer to a command.
  auto reply = [&out](const std::string& command) {
    const auto at = out.find("> " + command + "\n");
    if (at == std::string::npos) return std::string();
    const auto from = at + command.size() + 3;
    return out.substr(from, out.find('\n', from) - from);
  };
  EXPECT_NE(reply("axis CameraX 1e38").find("VALUE must be between -1000 and 1000"),
            std::string::npos)
      << out;
  EXPECT_NE(reply("axis CameraX nan").find("not a number: nan"), std::string::npos) << out;
  EXPECT_EQ(reply("axis Horizontal 1e39").rfind("error: ", 0), 0u) << out;
  EXPECT_NE(reply("axis Vertical -1001").find("VALUE must be between -1000 and 1000"),
            std::string::npos)
      << out;
  EXPECT_EQ(reply("axis CameraX 1000").find("error: "), std::string::npos) << out;
  const auto b = HeroBlocks(out);
  ASSERT_EQ(b.size(), 1u) << out;
  EXPECT_NE(b[0].find("position: "), std::string::npos) << b[0];
  EXPECT_EQ(b[0].find("nan"), std::string::npos) << b[0];
  EXPECT_EQ(b[0].find("inf"), std::string::npos) << b[0];
}

}  // namespace
}  // namespace gw
