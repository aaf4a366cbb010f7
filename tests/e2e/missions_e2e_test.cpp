// End to end: missions taken, played, failed and claimed from the console, the
// missions and daily tasks panels, the map screen, and what a second run keeps.
#include <fstream>
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class MissionsRunTest : public test::GameRunner {
 protected:
  // Runs the game on a script at a given local date and time.
  test::GameOutput PlayAt(const std::string& script, const std::string& now) {
    const std::filesystem::path file = dir / ("script" + std::to_string(++scripts) + ".txt");
    std::ofstream(file) << script;
    return Exec(test::Quote(GRALLWICK_BIN) + " --data-dir " +
                test::Quote((dir / dataName).string()) + " --script " + test::Quote(file.string()) +
                " --now " + test::Quote(now) + " < /dev/null 2>&1");
  }
  static std::string Hud(const std::string& out, int n) { return Shown(out, "hud", n); }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(MissionsRunTest, TakePlayFailAndClaimMissionsThenKeepThem) {
  std::string script =
      "tap AcceptButton\nwait 2\ntap PlayButton\n"
      "goto EliminarGiver\nshow panels\ntap QuestAcceptButton\nwait 10\n";
  for (int i = 0; i < 5; ++i) script += "harm nearest bandit\n";
  script +=
      "wait 1.1\ntap QuestClaimButton\ntap QuestRewardAcceptButton\nshow hud\n"
      "goto CarreraGiver\ntap QuestAcceptButton\nshow hud\nwait 163\nshow panels\n"
      "ads close\ntap AddTimeButton\ntap FailAcceptButton\nshow quest\nshow hud\n"
      "set counter Recoger 12\ntap MenuButton\ntap QuestsButton\n"
      "tap RecogerRewardButton\ntap ChestClaimButton\ntap ChestAcceptButton\nshow hud\n"
      "tap RecogerRewardButton\n"
      "tap DailyButton\ntap TaskClaimButton1\nshow hud\n"
      "tap PlayButton\ntap MapButton\ntap MapZoomIn\ntap MapZoomIn\ntap MapRight\ntap MapUp\n"
      "show map\nquit\n";
  const test::GameOutput r = Play(script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The one refusal is the emptied bar's reward button; everything else went through.
  const std::string refusal = "error: line 34: RecogerRewardButton is not interactable\n";
  EXPECT_TRUE(r.Has(refusal)) << r.out;
  EXPECT_EQ(r.out.find("error:"), r.out.find(refusal)) << r.out;
  EXPECT_EQ(r.out.find("error:", r.out.find(refusal) + 1), std::string::npos) << r.out;
  // The offer of the elimination giver (one of its two missions).
  const std::string offer = Shown(r.out, "panels", 0);
  EXPECT_TRUE(Has(offer, "QuestGiverPanel:\n  Eliminate\n  Kill 5 ")) << r.out;
  EXPECT_TRUE(Has(offer, "  Reward\n  1,500\n  [QuestAcceptButton] Accept\n")) << r.out;
  // Five bandits down, claimed and accepted: +1,500, no mission.
  EXPECT_TRUE(Has(Hud(r.out, 0), "Dineros: 2000\n")) << r.out;
  EXPECT_TRUE(Has(Hud(r.out, 0), "Mission: -\nTime: -\n")) << r.out;
  // The race runs, with its checkpoint count known from the start.
  EXPECT_TRUE(Has(Hud(r.out, 1), "Mission: Checkpoints: 0/6 Checkpoints\nTime: 2:41\n")) << r.out;
  // Timed out; the video for "Add more time" is closed early, so the panel stays up,
  // and Accept then fails the mission and the giver is back.
  const std::string failed = Shown(r.out, "panels", 1);
  EXPECT_TRUE(Has(failed,
                  "QuestFailed:\n  Mission Failed\n  Time is over\n"
                  "  [FailAcceptButton] Accept\n  [AddTimeButton] Add more time\n"))
      << r.out;
  const std::string quest = Shown(r.out, "quest", 0);
  EXPECT_TRUE(Has(quest, "mission none\n")) << r.out;
  EXPECT_TRUE(Has(quest, "giver CarreraGiver: idle")) << r.out;
  EXPECT_TRUE(Has(Hud(r.out, 2), "Mission: -\n")) << r.out;
  // The full bar paid 500 / 10 / 5 once (the bar is empty after it).
  EXPECT_TRUE(Has(Hud(r.out, 3), "Dineros: 2500\nOrbes: 20\nShards: 5\n")) << r.out;
  // Daily task 1 (an elimination today): +5 orbs.
  EXPECT_TRUE(Has(Hud(r.out, 4), "Dineros: 2500\nOrbes: 25\nShards: 5\n")) << r.out;
  // The map: two zoom-ins, one step right and one up.
  const std::string map = Shown(r.out, "map", 0);
  EXPECT_TRUE(Has(map, "screen open\nstep 2  grid 1 1\ncamera 100 1000 533.33  size 500\n"))
      << r.out;
  EXPECT_TRUE(Has(map,
                  "clickable MapZoomIn MapZoomOut MapLeft MapRight MapUp MapDown MapReset "
                  "MapLocate\n"))
      << r.out;

  // A second run keeps the money, the counters and the claims; no mission runs.
  const test::GameOutput again =
      Play("wait 2\nshow hud\nshow panels\ntap QuestsButton\nshow panels\nshow quest\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_TRUE(Has(Hud(again.out, 0), "Dineros: 2500\nOrbes: 25\nShards: 5\n")) << again.out;
  EXPECT_TRUE(Has(Hud(again.out, 0), "Mission: -\nTime: -\n")) << again.out;
  const std::string daily = Shown(again.out, "panels", 0);
  EXPECT_TRUE(Has(daily, "DailyPanel:\n")) << again.out;
  EXPECT_FALSE(Has(daily, "Eliminate")) << "task 1 was claimed today:\n" << again.out;
  EXPECT_FALSE(Has(daily, "[TaskClaimButton")) << again.out;
  const std::string bars = Shown(again.out, "panels", 1);
  EXPECT_TRUE(Has(bars, "[EliminarSlider] 1.00\n  1/10 Completed\n")) << again.out;
  EXPECT_TRUE(Has(bars, "[RecogerSlider] 0.00\n  0/10 Completed\n")) << again.out;
  EXPECT_TRUE(Has(Shown(again.out, "quest", 0), "mission none\n")) << again.out;
}

TEST_F(MissionsRunTest, ACompletionCountsEvenWhenTheRewardIsNeverClaimed) {
  std::string script =
      "tap AcceptButton\nwait 2\ntap PlayButton\ngoto EliminarGiver\ntap QuestAcceptButton\n"
      "wait 10\n";
  for (int i = 0; i < 5; ++i) script += "harm nearest bandit\n";
  script += "wait 1.1\nshow panels\nquit\n";
  const test::GameOutput r = Play(script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Has(Shown(r.out, "panels", 0), "QuestComplete:\n  Mission complete\n  1,500\n"))
      << r.out;
  // Quit on the completion panel: the count stays, the money does not grow.
  const test::GameOutput again = Play("wait 2\ntap QuestsButton\nshow panels\nshow hud\nquit\n");
  EXPECT_TRUE(Has(Shown(again.out, "panels", 0), "[EliminarSlider] 1.00\n  1/10 Completed\n"))
      << again.out;
  EXPECT_TRUE(Has(Hud(again.out, 0), "Dineros: 500\n")) << again.out;
}

TEST_F(MissionsRunTest, DailyTasksStartAfreshAtMidnight) {
  const test::GameOutput r = PlayAt(
      "tap AcceptButton\nwait 2\nset task 1\nshow panels\ntap TaskClaimButton1\nwait 180\n"
      "show panels\nquit\n",
      "2025-06-01 23:58");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
  EXPECT_TRUE(Has(Shown(r.out, "panels", 0), "  [TaskClaimButton1] Claim\n")) << r.out;
  const std::string after = Shown(r.out, "panels", 1);
  for (const char* row :
       {"Find and open a hidden chest around the city\n", "Complete a mission of type: Eliminate\n",
        "Complete a mission of type: Pick up\n", "Complete a mission of type: Smuggling\n",
        "Complete a mission of type: Checkpoints\n"})
    EXPECT_TRUE(Has(after, row)) << row << r.out;
  EXPECT_FALSE(Has(after, "[TaskClaimButton")) << r.out;
}

TEST_F(MissionsRunTest, ARaceWonAfterMidnightStaysClaimableAfterAReload) {
  std::string script =
      "tap AcceptButton\nwait 2\ntap PlayButton\ngoto CarreraGiver\ntap QuestAcceptButton\n"
      "wait 120\n";
  for (int i = 1; i <= 6; ++i) script += "goto RaceCheckpoint" + std::to_string(i) + "\nframes 3\n";
  script += "wait 1.1\ntap QuestClaimButton\ntap QuestRewardAcceptButton\nsave\nquit\n";
  const test::GameOutput r = PlayAt(script, "2025-06-01 23:58");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
  EXPECT_TRUE(r.Has("[screen] QuestComplete\n")) << r.out;
  const test::GameOutput again = PlayAt("wait 2\nshow panels\nquit\n", "2025-06-02 00:10");
  EXPECT_TRUE(Has(Shown(again.out, "panels", 0), "  [TaskClaimButton4] Claim\n")) << again.out;
}

// The mission's music as the player hears it: a 3 s cross-fade when the mission
// starts, and a 1 s one each way around the pause of a second giver's alert.
TEST_F(MissionsRunTest, TheMissionMusicFadesInAndYieldsToThePause) {
  const test::GameOutput r = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\ngoto EliminarGiver\ntap QuestAcceptButton\n"
      "wait 1.5\nshow music\nwait 2\nshow music\n"
      "goto RecogerGiver\ntap QuestAcceptButton\nwait 1.1\nshow music\n"
      "tap AlertCancelButton\nwait 1.1\nshow music\nshow log 400\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
  EXPECT_TRUE(r.Has("StartEliminarMusic: True\n")) << r.out;
  const std::string halfway = Shown(r.out, "music", 0);
  EXPECT_TRUE(Has(halfway, "special: EliminarTheme volume 0.5")) << r.out;
  const std::size_t bg = halfway.find("background: ");
  ASSERT_NE(bg, std::string::npos) << r.out;
  const std::string background = halfway.substr(bg, halfway.find('\n', bg) - bg);
  EXPECT_TRUE(Has(background, " volume 0.4") || Has(background, " volume 0.5")) << r.out;
  EXPECT_TRUE(Has(Shown(r.out, "music", 1), "special: EliminarTheme volume 1.00 playing\n"))
      << r.out;
  EXPECT_TRUE(Has(Shown(r.out, "music", 1), " volume 0.00 playing\n")) << r.out;
  // The alert pauses the running mission: its music yields to the background.
  EXPECT_TRUE(Has(Shown(r.out, "music", 2), "special: EliminarTheme volume 0.00 playing\n"))
      << r.out;
  EXPECT_TRUE(Has(Shown(r.out, "music", 3), "special: EliminarTheme volume 1.00 playing\n"))
      << r.out;
}

}  // namespace
}  // namespace gw
