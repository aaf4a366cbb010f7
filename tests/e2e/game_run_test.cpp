// End to end: the built grallwick run on console scripts in a fresh data folder, as a
// player or CI runs it.
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/game_runner.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

namespace fs = std::filesystem;

using test::GameOutput;
using test::Quote;

// Plays whole console scripts against the built program and judges a run by its printed text, its
// exit code and the files it leaves in the data folder. Script puts the commands together, Play
// runs them, and Panel cuts one panel's lines out of the output. Tests about saving run the game
// twice on the same folder, so the second run starts from what the first one stored, consent
// included.
class GameRunTest : public test::GameRunner {
 protected:
  // What a whole panel shows: the lines after "Name:" that belong to it.
  static std::string Panel(const GameOutput& r, std::string_view name) {
    // The line breaks on both sides make the name match a whole heading line, not a part of some
    // other text.
    const std::string head = "\n" + std::string(name) + ":\n";
    // Takes the last match, so after several "show panels" the newest state is the one returned. A
    // panel that was never printed gives an empty string.
    const auto at = r.out.rfind(head);
    if (at == std::string::npos) return {};
    std::string body;
    std::size_t pos = at + head.size();
    // A panel's lines are indented by two spaces, so the first line without them ends the panel.
    // The indent is cut off, which lets tests compare the text alone.
    while (pos < r.out.size() && r.out.compare(pos, 2, "  ") == 0) {
      const auto end = r.out.find('\n', pos);
      body += r.out.substr(pos + 2, end - pos - 2) + "\n";
      pos = end + 1;
    }
    return body;
  }
};

// A script of lines; the first run's consent and load come first when accept is set.
std::string Script(std::initializer_list<std::string_view> lines, bool accept = false) {
  std::string text;
  // The tap stores consent and starts the load; the two seconds cover the loading and the fade, so
  // the panels printed next are those of the open menu.
  if (accept) text += "tap AcceptButton\nwait 2\nshow panels\n";
  for (std::string_view l : lines) {
    text += l;
    text += '\n';
  }
  return text;
}

TEST_F(GameRunTest, TheFirstRunShowsTheConsentDialogAndWaits) {
  const GameOutput r = Play("show panels\nwait 5\nshow panels\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(Panel(r, "FirstDialog").find("Accept"), std::string::npos) << r.out;
  EXPECT_FALSE(r.Has("Loading:")) << "nothing loads before consent:\n" << r.out;
  EXPECT_FALSE(r.Has("MainMenu:")) << r.out;
}

TEST_F(GameRunTest, AcceptingLoadsTheCityAndOpensTheMenuOnTheDailyTasks) {
  const GameOutput r = Play(Script({}, true));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The loading text climbs, the first half to below 50 %, the second to 100 %.
  const auto first = r.out.find("Loading: 0.00%");
  const auto half = r.out.find("Loading: 50.00%");
  const auto full = r.out.find("Loading: 100.00%");
  // All three positions must exist before they are compared, because the value for "not found" is
  // the largest possible and would pass as a late position.
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(half, std::string::npos) << r.out;
  ASSERT_NE(full, std::string::npos) << r.out;
  EXPECT_LT(first, half);
  EXPECT_LT(half, full);
  const std::string menu = Panel(r, "MainMenu");
  EXPECT_NE(menu.find("TASKS"), std::string::npos) << r.out;
  EXPECT_NE(Panel(r, "DailyPanel").find("Tasks"), std::string::npos) << r.out;
  EXPECT_FALSE(r.Has("EquipmentPanel:")) << r.out;
  EXPECT_FALSE(r.Has("LoadPanel:")) << "the loading screen has faded out:\n" << r.out;
}

TEST_F(GameRunTest, AMoneyGrantIsSavedOnQuitAndComesBackWithoutConsent) {
  // The last "show hud" comes after "quit" on purpose: its echo must not appear in the output.
  const GameOutput first =
      Play(Script({"show hud", "debug dineros 1000", "show hud", "quit", "show hud"}, true));
  EXPECT_EQ(first.exitCode, 0) << first.out;
  EXPECT_TRUE(first.Has("Dineros: 500\n")) << first.out;
  // A new player has 500, so the grant of 1000 gives 1500. The counters print plain digits, while
  // the menu groups them as 1,500.
  EXPECT_TRUE(first.Has("Dineros: 1500\n")) << first.out;
  for (const char* field :
       {"Dineros", "Orbes", "Shards", "Health", "Wanted", "Stars", "Mission", "Time"})
    EXPECT_TRUE(first.Has("\n" + std::string(field) + ": ")) << field << "\n" << first.out;
  EXPECT_EQ(first.out.find("> show hud", first.out.find("> quit")), std::string::npos)
      << "nothing runs after quit:\n"
      << first.out;
  EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));

  // No tap on AcceptButton here: if consent had not been stored, the dialog would hold the run and
  // no counters could match.
  const GameOutput second = Play("show panels\nwait 2\nshow hud\nshow panels\n");
  EXPECT_EQ(second.exitCode, 0) << second.out;
  EXPECT_FALSE(second.Has("FirstDialog:")) << second.out;
  EXPECT_TRUE(second.Has("Dineros: 1500\n")) << second.out;
  EXPECT_NE(Panel(second, "MainMenu").find("1,500"), std::string::npos) << second.out;
}

TEST_F(GameRunTest, TheDeviceLanguageAndCultureShowInTheTexts) {
  // Language and culture are set to different countries, which shows that words follow one and
  // number formats the other.
  const GameOutput r =
      Play(Script({"debug dineros 1000", "show panels"}, true), "--lang Spanish --culture de-DE");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("Loading: 0,00%")) << r.out;
  EXPECT_TRUE(r.Has("Loading: 50,00%")) << r.out;
  EXPECT_TRUE(r.Has("Loading: 100,00%")) << r.out;
  const std::string daily(Translate::_menuDaily[kSpanish]);
  const std::string play(Translate::_menuPlay[kSpanish]);
  // If the Spanish word were the same as the English one, finding it would prove nothing.
  ASSERT_NE(daily, Translate::_menuDaily[kEnglish]);
  EXPECT_NE(Panel(r, "DailyPanel").find(daily), std::string::npos) << r.out;
  EXPECT_NE(Panel(r, "MainMenu").find(play), std::string::npos) << r.out;
  EXPECT_NE(Panel(r, "MainMenu").find("1.500"), std::string::npos) << "German grouping:\n" << r.out;
}

TEST_F(GameRunTest, MistakesGiveErrorLinesAndTheGameGoesOn) {
  const GameOutput r = Play(
      "# a comment\n"
      "jump\n"
      "wait soon\n"
      "tap NoSuchButton\n"
      "tap LoadingText\n"
      "focus sideways\n"
      "tap AcceptButton\n"
      "wait 2\n"
      "tap AcceptButton\n"
      "background\nforeground\nfocus lost\nfocus gained\n"
      "show hud\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Each error names its script line.
  EXPECT_TRUE(r.Has("> jump\nerror: line 2: unknown command: jump (try help)\n")) << r.out;
  EXPECT_TRUE(r.Has("error: line 3: not a number: soon (usage: wait SECONDS)\n")) << r.out;
  // On the consent dialog a name it does not hold is answered with what to do there.
  EXPECT_TRUE(r.Has("error: line 4: the consent dialog is open: tap AcceptButton\n")) << r.out;
  // The object exists but its panel is not showing, which gets a different answer from a name that
  // is not found.
  EXPECT_TRUE(r.Has("error: line 5: LoadingText is hidden\n")) << r.out;
  EXPECT_TRUE(r.Has("error: line 6: say lost or gained, not sideways")) << r.out;
  // The same tap worked two lines earlier. By now the load has replaced the consent scene, so the
  // name is unknown and similar names are offered.
  EXPECT_TRUE(
      r.Has("error: line 9: nothing named AcceptButton (did you mean QuestAcceptButton, "
            "AlertAcceptButton, FailAcceptButton?)\n"))
      << "the consent scene is gone:\n"
      << r.out;
  for (const char* done :
       {"in the background\n", "in the foreground\n", "focus lost\n", "focus gained\n"})
    EXPECT_TRUE(r.Has(done)) << done << r.out;
  EXPECT_TRUE(r.Has("Dineros: 500\n")) << r.out;
  EXPECT_FALSE(r.Has("a comment")) << "comments are not echoed";
}

TEST_F(GameRunTest, WithoutAScriptAnEmptyInputBootsAndEndsCleanly) {
  // Runs the program directly, with an input that ends at once. The run must still start up,
  // create its settings file and exit with 0. Error output is merged into the captured text.
  const GameOutput r = Exec(Quote(GRALLWICK_BIN) + " --data-dir " + Quote((dir / "data").string()) +
                            " < /dev/null 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
  const GameOutput bad = Exec(Quote(GRALLWICK_BIN) + " --data-dir " +
                              Quote((dir / "data").string()) + " --ads sometimes < /dev/null 2>&1");
  EXPECT_NE(bad.exitCode, 0) << "a bad option is a failure of the run";
}

TEST_F(GameRunTest, TheConsentDialogsLinksAndAdvertisingPreferencesWork) {
  // Accept is not set here: consent is given through the advertising panel's own button, and the
  // load must follow from that as well.
  const GameOutput r = Play(Script({
      "link LicenceText 1",
      "show panels",
      "link PrivacyText 0",
      "tap BackButton",
      "link LicenceText 0",
      "show panels",
      "tap BackButton",
      "tap AdPreferencesButton",
      "tap PersonalisedAdsToggle",
      "tap NPAAcceptButton",
      "wait 2",
      "show panels",
  }));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Searching for the heading together with the first text line shows which of the two texts the
  // reading view holds. Their order follows the script, policy first and terms after the way back.
  const auto policy = r.out.find("GDPRPanel:\n  [PrivacyText] Grallwick keeps your progress");
  const auto terms = r.out.find("GDPRPanel:\n  [TermsText] Grallwick is provided as it is");
  EXPECT_NE(policy, std::string::npos) << r.out;
  EXPECT_NE(terms, std::string::npos) << r.out;
  EXPECT_LT(policy, terms);
  EXPECT_TRUE(r.Has("Browser: https://grallwick.example/privacy\n")) << r.out;
  EXPECT_TRUE(r.Has("tapped NPAAcceptButton")) << r.out;
  EXPECT_TRUE(r.Has("Loading: 100.00%")) << r.out;
  EXPECT_NE(Panel(r, "MainMenu").find("TASKS"), std::string::npos) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
}

TEST_F(GameRunTest, GoingToTheBackgroundSavesAtOnce) {
  const GameOutput r =
      Play(Script({"debug dineros 250", "show log", "background", "show log"}, true));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const auto bg = r.out.find("> background");
  ASSERT_NE(bg, std::string::npos) << r.out;
  auto count = [](std::string_view text) {
    int n = 0;
    for (auto at = text.find("Saved data\n"); at != std::string_view::npos;
         at = text.find("Saved data\n", at + 1))
      ++n;
    return n;
  };
  const std::string_view all(r.out);
  // The second log repeats the entries of the first, so one new save makes the counts differ by
  // one, for example 1 before and 2 after.
  EXPECT_EQ(count(all.substr(bg)), count(all.substr(0, bg)) + 1)
      << "one more save, before any delayed one is due:\n"
      << r.out;
}

TEST_F(GameRunTest, OfflineTheGameKeepsItsProgressOnlyInTheStoredSettings) {
  const GameOutput first = Play(Script({"debug dineros 70", "quit"}, true), "--offline");
  EXPECT_EQ(first.exitCode, 0) << first.out;
  EXPECT_TRUE(first.Has("Loading: 100.00%")) << first.out;
  // With no cloud folder written, the 570 in the second run, 500 plus 70, can come from the stored
  // settings alone.
  EXPECT_FALSE(fs::exists(dir / "data" / "cloud")) << "nothing for the cloud store offline";
  const GameOutput second = Play("wait 2\nshow hud\n", "--offline");
  EXPECT_TRUE(second.Has("Dineros: 570\n")) << second.out;
}

TEST_F(GameRunTest, TheQuitDialogEndsTheGameAndSaves) {
  // PlayButton closes the menu first, so that Escape is pressed in the running game and brings up
  // the quit dialog.
  const GameOutput first = Play(Script({"tap PlayButton", "debug dineros 5", "key Escape",
                                        "show panels", "tap QuitButton", "show hud"},
                                       true));
  EXPECT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(Panel(first, "QuitDialog").find("[QuitButton] Quit Game\n"), std::string::npos)
      << first.out;
  // The three lines must follow each other directly, so the tap itself ends the game; the script
  // has no quit command.
  EXPECT_TRUE(first.Has("> tap QuitButton\ntapped QuitButton\nBye.\n")) << first.out;
  EXPECT_FALSE(first.Has("> show hud")) << "the game ended with the dialog:\n" << first.out;
  const GameOutput second = Play("wait 2\nshow hud\n");
  EXPECT_TRUE(second.Has("Dineros: 505\n")) << second.out;
}

TEST_F(GameRunTest, TheDefaultDataFolderFollowsTheXdgRules) {
  const std::string bin = Quote(GRALLWICK_BIN);
  const std::string home = Quote((dir / "home").string());
  const GameOutput xdg = Exec("XDG_DATA_HOME=" + Quote((dir / "xdg").string()) + " HOME=" + home +
                              " " + bin + " < /dev/null 2>&1");
  EXPECT_EQ(xdg.exitCode, 0) << xdg.out;
  EXPECT_TRUE(fs::exists(dir / "xdg" / "grallwick" / "settings.db"));
  // A relative XDG_DATA_HOME is not used: the home folder's default is.
  const GameOutput relative =
      Exec("cd " + Quote(dir.string()) + " && XDG_DATA_HOME=rel HOME=" + home + " " + bin +
           " < /dev/null 2>&1");
  EXPECT_EQ(relative.exitCode, 0) << relative.out;
  EXPECT_TRUE(fs::exists(dir / "home" / ".local" / "share" / "grallwick" / "settings.db"));
  EXPECT_FALSE(fs::exists(dir / "rel"));
}

TEST_F(GameRunTest, FocusAndPauseGiveBackTheTimeScaleTheyFound) {
  const GameOutput r =
      Play(Script({"focus lost", "show clock", "focus gained", "show clock", "tap PlayButton",
                   "background", "focus lost", "show clock", "foreground", "focus gained",
                   "show clock", "wait 1", "show clock"},
                  true));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The menu is open after loading: paused, and still paused after coming back.
  std::vector<std::string> scales;
  // The 12 is the length of "Time scale: ", so the value up to the end of its line is left.
  for (auto at = r.out.find("Time scale: "); at != std::string::npos;
       at = r.out.find("Time scale: ", at + 1))
    scales.push_back(r.out.substr(at + 12, r.out.find('\n', at) - at - 12));
  // The first two values belong to the open menu: 0 while away and still 0 after coming back.
  // PlayButton then closes it, so the third is 0 because the game is away, and the last two are 1
  // again.
  EXPECT_EQ(scales, (std::vector<std::string>{"0", "0", "0", "1", "1"})) << r.out;
  // The text stops before the last digit of the seconds, so the check does not depend on the exact
  // second.
  EXPECT_TRUE(r.Has("Local: 2026-03-01 10:00:0")) << r.out;
}

TEST_F(GameRunTest, AnUnreadableSettingsFileStopsTheRunAndIsLeftAsItWas) {
  fs::create_directories(dir / "data");
  const std::string garbage = "this is not a settings database";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // game starts.
  std::ofstream(dir / "data" / "settings.db") << garbage;
  const GameOutput r = Play("show hud\nquit\n");
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("settings.db")) << "the message names the file:\n" << r.out;
  std::ifstream in(dir / "data" / "settings.db");
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The refused file must keep every byte, since replacing it with a fresh one would destroy
  // whatever the player could still recover.
  EXPECT_EQ(kept, garbage);
}

}  // namespace
}  // namespace gw
