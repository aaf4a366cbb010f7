// End to end: a table bought, collected and upgraded over moved clock hours, a chest,
// a keypad pickup and a safe opened from the console; the tables read back the same
// in a second run.
#include <regex>
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class TablesRunTest : public test::GameRunner {
 protected:
  test::GameOutput Run(const std::string& script, const std::string& now,
                       const std::string& data = "data") {
    const std::filesystem::path file = dir / ("tables" + std::to_string(++scripts) + ".txt");
    std::ofstream(file) << script;
    return Exec(test::Quote(GRALLWICK_BIN) + " --data-dir " + test::Quote((dir / data).string()) +
                " --script " + test::Quote(file.string()) + " --now \"" + now +
                "\" --seed 7 --utc-offset +00:00 < /dev/null 2>&1");
  }
  // The first number after "Dineros: " in a `show hud`.
  static int Dineros(const std::string& hud) {
    std::smatch m;
    return std::regex_search(hud, m, std::regex("Dineros: (-?\\d+)")) ? std::stoi(m[1]) : -1;
  }
  static std::string Table(const std::string& shown, int id) {
    std::smatch m;
    const std::regex line("Table " + std::to_string(id) + " [^\\n]*\\n  lastTime[^\\n]*");
    return std::regex_search(shown, m, line) ? m[0].str() : std::string();
  }
};

const char* const kPlay =
    "tap AcceptButton\nwait 2\ntap PlayButton\nwait 1\n"
    "debug orbes 100\ngoto Mesa1\nwait 0.5\ntap TablePurchaseButton\n"
    "clock +179\ngoto Mesa0\nwait 0.5\ngoto Mesa1\nwait 0.5\nshow panels\nshow hud\n"
    "tap TableCollectButton\nshow panels\nshow hud\ntap TableClaimAcceptButton\n"
    "debug dineros 2000\ngoto Mesa0\nwait 0.5\ngoto Mesa1\nwait 0.5\ntap TableUpgradeButton\n"
    "show tables\nclock +121\ngoto Mesa0\nwait 0.5\ngoto Mesa1\nwait 0.5\nshow tables\nshow hud\n"
    "goto CommonChest\nwait 1.3\nshow panels\nshow hud\ntap LootClaimButton\n"
    "key Keypad0\nwait 2\nshow hud\ngoto LootItem\nwait 0.1\nshow panels\nshow hud\n"
    "goto Safebox1\nwait 0.5\nshow lock\n";

TEST_F(TablesRunTest, ATableAChestAPickupAndASafeFromTheConsole) {
  // The lock's layout is only known from its own output: a first run up to it, then
  // the same seeded run again with the turns it printed.
  const test::GameOutput probe = Run(kPlay, "2025-06-01 12:00", "probe");
  ASSERT_EQ(probe.exitCode, 0) << probe.out;
  const std::string lock = Shown(probe.out, "lock", 0);
  std::vector<std::string> turns;
  const std::regex turn("ring (\\d): [^\\n]*solved by turn (-?\\d+)");
  for (auto it = std::sregex_iterator(lock.begin(), lock.end(), turn); it != std::sregex_iterator();
       ++it)
    turns.push_back("turn " + (*it)[1].str() + " " + (*it)[2].str() + "\n");
  ASSERT_EQ(turns.size(), 3u) << lock;
  std::string script = kPlay;
  for (const std::string& t : turns) script += t;
  script +=
      "show lock\ntap LockOpenButton\ntap LockClaimButton\nwait 0.1\nshow panels\nshow hud\n"
      "tap LockAcceptButton\nshow hud\nsave\nshow tables\nquit\n";
  const test::GameOutput r = Run(script, "2025-06-01 12:00");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string& out = r.out;

  // 2 h 59 min after the purchase: 20 of 40; collecting pays 20 at once.
  EXPECT_NE(Shown(out, "panels", 0).find("20/40"), std::string::npos) << out;
  const int before = Dineros(Shown(out, "hud", 0));
  EXPECT_EQ(Dineros(Shown(out, "hud", 1)), before + 20);
  const std::string claimed = Shown(out, "panels", 1);
  EXPECT_NE(claimed.find("You obtained:\n  20\n"), std::string::npos) << claimed;
  EXPECT_NE(claimed.find("0/40"), std::string::npos) << claimed;
  // The upgrade runs 2 h; two hours later re-entering finishes it at tier 1.
  EXPECT_NE(Table(Shown(out, "tables", 0), 1).find("upgrading (2 h left)"), std::string::npos)
      << out;
  EXPECT_NE(Table(Shown(out, "tables", 1), 1).find("unlocked, tier 1"), std::string::npos) << out;
  // The chest's money row is what the counter gained.
  const std::string window = Shown(out, "panels", 2);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(window, m, std::regex("Dineros\\n  (\\d+)"))) << window;
  EXPECT_EQ(Dineros(Shown(out, "hud", 3)), Dineros(Shown(out, "hud", 2)) + std::stoi(m[1])) << out;
  // The pickup's notice is what the counter gained.
  const std::string notice = Shown(out, "panels", 3);
  ASSERT_TRUE(std::regex_search(notice, m, std::regex("\\+ (\\d+)"))) << notice;
  EXPECT_EQ(Dineros(Shown(out, "hud", 5)), Dineros(Shown(out, "hud", 4)) + std::stoi(m[1])) << out;
  // The lock: solved by the printed turns, the safe pays what its panel shows.
  EXPECT_NE(Shown(out, "lock", 1).find("open button on"), std::string::npos) << out;
  const std::string reward = Shown(out, "panels", 4);
  ASSERT_TRUE(std::regex_search(reward, m, std::regex("You claimed\\n  (\\d+)"))) << reward;
  EXPECT_NE(reward.find("[LockAcceptButton]"), std::string::npos) << reward;
  EXPECT_EQ(reward.find("[LockClaimButton]"), std::string::npos) << "claimed: only Accept";
  EXPECT_EQ(Dineros(Shown(out, "hud", 7)), Dineros(Shown(out, "hud", 6)) + std::stoi(m[1])) << out;

  // A second run reads the same tables back.
  const test::GameOutput again = Run("wait 3\nshow tables\nquit\n", "2025-06-01 17:00");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  const std::string first = Shown(out, "tables", 2), second = Shown(again.out, "tables", 0);
  for (int id = 0; id < 8; ++id) {
    EXPECT_FALSE(Table(first, id).empty()) << id;
    EXPECT_EQ(Table(second, id), Table(first, id)) << id;
  }
}

}  // namespace
}  // namespace gw
