// End to end: how the console names, reaches and refuses the interface's controls,
// and how a transcript shows where the player is.
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

using test::GameOutput;

// Reads the console transcript for the tests below. GameRunner::Play returns the whole output as
// one string, in which a command is echoed as "> command" with its answer on the lines after it.
// Answer cuts out one command's reply and Screens collects the screen changes, so a test can check
// either without the other getting in the way.
class InterfaceRunTest : public test::GameRunner {
 protected:
  // What the command on script line `line` printed, [screen] lines left out.
  static std::string Answer(const std::string& out, const std::string& command) {
    // The newline in the head makes the whole command match, so a longer command that starts the
    // same way is not taken for it. With rfind, the last run counts when a script repeats a
    // command.
    const std::string head = "> " + command + "\n";
    const auto at = out.rfind(head);
    // Differs from the empty string, which means that the command ran and printed nothing but
    // [screen] lines.
    if (at == std::string::npos) return "(not run)";
    std::string answer;
    std::size_t pos = at + head.size();
    // pos stands at the start of a line on each check, so "> " or "Bye." inside a line does not
    // end the answer.
    while (pos < out.size() && out.compare(pos, 2, "> ") != 0 && out.compare(pos, 4, "Bye.") != 0) {
      const auto end = out.find('\n', pos);
      const std::string line = out.substr(pos, end - pos);
      // A command that changes the screen prints its [screen] line before its confirmation:
      // "[screen] HUD" and then "tapped PlayButton" gives just the second.
      if (!line.starts_with("[screen] ")) answer += line + "\n";
      pos = end + 1;
    }
    return answer;
  }
  static std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> screens;
    // Starting again at at + 1 moves past the match just found; without it the loop would find the
    // same one for ever.
    for (auto at = out.find("[screen] "); at != std::string::npos;
         at = out.find("[screen] ", at + 1))
      screens.push_back(out.substr(at + 9, out.find('\n', at) - at - 9));
    return screens;
  }
};

// The wait lets the city finish loading; PlayButton is refused until then, as
// StateErrorsSayWhatToDo shows.
constexpr const char* kToMenu = "tap AcceptButton\nwait 2\n";  // 2 lines: on the menu
constexpr const char* kToHud = "tap AcceptButton\nwait 2\ntap PlayButton\n";  // 3 lines
constexpr const char* kToBackground = "tap AcceptButton\nwait 2\ntap PlayButton\nbackground\n";

// setupLines must equal the number of newlines in setup, because the line number expected in an
// error is worked out from it. A setup that gains a line needs its count raised in each case that
// uses it.
struct InputCase {
  const char* setup;  // lines before the command
  int setupLines;
  const char* command;
  const char* answer;  // the one line it prints (without "line N: " after "error: ")
};

// Every input command with a known name, an unknown one, a hidden control, a covered
// control and in the background: one confirmation or one error line each.
const InputCase kInputCases[] = {
    // Known names on the play screen.
    {kToHud, 3, "tap DebugButton", "tapped DebugButton"},
    {kToHud, 3, "click Jump", "clicked Jump"},
    {kToHud, 3, "press Jump", "holding Jump"},
    {kToHud, 3, "release Jump", "released Jump"},
    {kToHud, 3, "drag move 0.5 0", "holding move at 0.50 0.00"},
    {kToHud, 3, "lift move", "lifted move"},
    {kToHud, 3, "key Escape", "pressed key Escape"},
    {kToHud, 3, "axis Horizontal 0.5", "axis Horizontal 0.50"},
    {"", 0, "link LicenceText 1", "tapped link 1 of LicenceText"},
    // Unknown names, with the closest ones.
    {kToHud, 3, "tap DebugButon", "error: nothing named DebugButon (did you mean DebugButton?)"},
    {kToHud, 3, "click Jmup", "error: no button named Jmup (did you mean Jump?)"},
    {kToHud, 3, "press jump", "error: no button named jump (did you mean Jump?)"},
    {kToHud, 3, "release Jmup", "error: no button named Jmup (did you mean Jump?)"},
    {kToHud, 3, "drag mvoe 0 0", "error: no joystick named mvoe (did you mean move?)"},
    {kToHud, 3, "lift camra", "error: no joystick named camra (did you mean camera?)"},
    {kToHud, 3, "key Escpe", "error: no key named Escpe (did you mean Escape?)"},
    {kToHud, 3, "axis Horizontl 1", "error: no axis named Horizontl (did you mean Horizontal?)"},
    {"", 0, "link LicenseText 0", "error: nothing named LicenseText (did you mean LicenceText?)"},
    // Hidden controls: the zip and swing buttons show only where they can be used.
    {kToHud, 3, "tap Hook", "error: Hook is hidden"},
    {kToHud, 3, "click Hook", "error: Hook is hidden"},
    {kToHud, 3, "press Balanceo", "error: Balanceo is hidden"},
    {kToHud, 3, "tap LoadText", "error: LoadText is hidden"},
    // Covered by the main menu: no finger reaches the play screen.
    {kToMenu, 2, "tap DebugButton", "error: DebugButton is covered by MainMenu"},
    {kToMenu, 2, "click Jump", "error: Jump is covered by MainMenu"},
    {kToMenu, 2, "press Special", "error: Special is covered by MainMenu"},
    {kToMenu, 2, "drag move 0 1", "error: move is covered by MainMenu"},
    {kToMenu, 2, "tap MedkitUse", "error: MedkitUse is covered by MainMenu"},
    // In the background nothing takes input.
    {kToBackground, 4, "tap DebugButton", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "click Jump", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "press Jump", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "release Jump", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "drag move 0 0", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "lift move", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "key Escape", "error: the game is in the background: foreground first"},
    {kToBackground, 4, "axis Vertical 1", "error: the game is in the background: foreground first"},
};

// Plays each case in a game of its own, with the command as the last script line, so no case
// depends on what an earlier one did.
TEST_F(InterfaceRunTest, EachInputCommandAnswersWithOneLine) {
  int player = 0;
  for (const InputCase& c : kInputCases) {
    // Play keeps its data under dataName, and the setups begin at the consent dialog, so a folder
    // left by an earlier case could start the game somewhere else.
    dataName = "player" + std::to_string(++player);  // each case starts a new player
    const GameOutput r = Play(std::string(c.setup) + c.command + "\n");
    std::string expected = c.answer;
    if (expected.starts_with("error: "))
      expected.insert(7, "line " + std::to_string(c.setupLines + 1) + ": ");
    // Compares the whole answer, so a second line printed by the command fails the case too.
    EXPECT_EQ(Answer(r.out, c.command), expected + "\n") << c.command << "\n" << r.out;
  }
}

// The four runs share one data folder. The consent dialog is read first, before a later run
// accepts it.
TEST_F(InterfaceRunTest, PanelsAndControlsListEveryControlByName) {
  const GameOutput consent = Play("show panels\nshow controls\n");
  EXPECT_EQ(Answer(consent.out, "show panels"),
            "FirstDialog:\n"
            "  Welcome to Grallwick\n"
            "  [LicenceText] To play, please accept our Terms and Conditions and our Privacy "
            "Policy. We use advertising identifiers to show rewarded videos. (links 0..1)\n"
            "  [AcceptButton] Accept\n"
            "  [AdPreferencesButton] Ad preferences\n")
      << consent.out;
  // Unlike "show panels", this list gives the words to type. The link range includes both ends:
  // 0..1 means links 0 and 1.
  EXPECT_EQ(Answer(consent.out, "show controls"),
            "link LicenceText 0..1\n"
            "tap AcceptButton         Accept\n"
            "tap AdPreferencesButton  Ad preferences\n")
      << consent.out;

  const GameOutput prefs = Play("tap AdPreferencesButton\nshow panels\n");
  EXPECT_NE(
      Answer(prefs.out, "show panels").find("  [PersonalisedAdsToggle] Personalised ads on\n"),
      std::string::npos)
      << prefs.out;

  const GameOutput menu = Play(std::string(kToMenu) + "show panels\nshow controls\n");
  const std::string menuPanels = Answer(menu.out, "show panels");
  const std::string menuControls = Answer(menu.out, "show controls");
  for (const char* name : {"EquipmentButton", "SkinsButton", "QuestsButton", "OptionsButton",
                           "DailyButton", "ShopButton", "PlayButton"}) {
    // The "] " here and the space in the next check end the name, so a longer name with the same
    // beginning does not pass.
    EXPECT_NE(menuPanels.find("  [" + std::string(name) + "] "), std::string::npos) << name;
    EXPECT_NE(menuControls.find("tap " + std::string(name) + " "), std::string::npos) << name;
  }
  // A covered control stays in the panel list with the reason, but is left out of the list of
  // controls that can be used now.
  EXPECT_NE(menuPanels.find("  [MenuButton] Menu (covered by MainMenu)\n"), std::string::npos)
      << menuPanels;
  EXPECT_EQ(menuControls.find("MenuButton"), std::string::npos) << "covered:\n" << menuControls;

  const GameOutput hud = Play(std::string(kToHud) + "show panels\nshow controls\n");
  const std::string hudPanels = Answer(hud.out, "show panels");
  const std::string hudControls = Answer(hud.out, "show controls");
  // The name in brackets can differ from the one the command takes: SpecialAttackButton is worked
  // with "click Special", MoveJoystick with "drag move".
  for (const char* line :
       {"  [MenuButton] Menu\n", "  [DebugButton] Debug\n", "  [Jump] (click Jump)\n",
        "  [SpecialAttackButton] (click Special)\n", "  [MedkitUse] 3/3\n",
        "  [MoveJoystick] (drag move)\n", "  [RemoveWantedButton] (not interactable)\n"})
    EXPECT_NE(hudPanels.find(line), std::string::npos) << line << hudPanels;
  for (const char* line :
       {"tap MenuButton", "tap DebugButton", "click Jump", "click Special", "tap MedkitUse",
        "drag move X Y", "drag camera X Y", "key Escape", "key E"})
    EXPECT_NE(hudControls.find(std::string(line)), std::string::npos) << line << hudControls;
  // Shown on the panel but not interactable, so it is not offered as a control.
  EXPECT_EQ(hudControls.find("RemoveWantedButton"), std::string::npos) << hudControls;
  EXPECT_EQ(hudControls.find("click Hook"), std::string::npos) << "hidden:\n" << hudControls;
}

// The numbers beside the script are the line numbers that the errors must quote. A line added or
// removed shifts the ones expected below.
TEST_F(InterfaceRunTest, StateErrorsSayWhatToDo) {
  const GameOutput r = Play(
      "tap PlayButton\n"    // 1: the consent dialog
      "tap AcceptButton\n"  // 2
      "tap PlayButton\n"    // 3: loading, first half
      "wait 0.5\n"          // 4
      "tap PlayButton\n"    // 5: loading, second half
      "wait 2\n"            // 6
      "tap PlayButton\n"    // 7: on the play screen
      "hurt 50\n"           // 8
      "tap MedkitUse\n"     // 9: heals, cooling down
      "wait 3\n"            // 10
      "tap MedkitUse\n");   // 11
  // A refused command neither stops the script nor changes the exit code.
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("error: line 1: the consent dialog is open: tap AcceptButton\n")) << r.out;
  // No time passes between accepting and this tap, so the progress is exactly 0 %. After the half
  // second the test leaves the percentage open.
  EXPECT_TRUE(r.Has("error: line 3: the city is still loading (0 %)\n")) << r.out;
  EXPECT_TRUE(r.Has("error: line 5: the city is still loading (")) << r.out;
  // By now 2.5 s have passed since the consent was accepted, and the same tap goes through.
  EXPECT_FALSE(r.Has("error: line 7")) << r.out;
  EXPECT_TRUE(r.Has("> tap MedkitUse\ntapped MedkitUse\n")) << r.out;
  EXPECT_TRUE(r.Has("error: line 11: MedkitUse is cooling down (7 s left)\n")) << r.out;
}

TEST_F(InterfaceRunTest, TheTranscriptShowsEachScreenAsItComes) {
  const GameOutput r = Play(
      "tap AcceptButton\nwait 2\ntap PlayButton\ntap MenuButton\ntap PlayButton\nkey Escape\n"
      "tap ContinueButton\nkey Escape\ntap QuitButton\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Compares the full sequence, so a screen that is missing, extra or announced twice fails. Play
  // and Menu give HUD, MainMenu, HUD; Escape and Continue then give QuitDialog, HUD, and the last
  // Escape QuitDialog again.
  EXPECT_EQ(Screens(r.out),
            (std::vector<std::string>{"FirstDialog", "LoadingPanel", "LoadPanel", "MainMenu", "HUD",
                                      "MainMenu", "HUD", "QuitDialog", "HUD", "QuitDialog"}))
      << r.out;
  // The opening screen is announced before the first command is echoed.
  EXPECT_TRUE(r.out.starts_with("[screen] FirstDialog\n> tap AcceptButton\n")) << r.out;
  EXPECT_TRUE(r.Has("> tap PlayButton\n[screen] HUD\ntapped PlayButton\n")) << r.out;
  // The script has no quit line: tapping QuitButton ends the game by itself.
  EXPECT_TRUE(r.out.ends_with("tapped QuitButton\nBye.\n")) << r.out;
}

TEST_F(InterfaceRunTest, PathsTellControlsApartAndGotoMovesTheHero) {
  const GameOutput r = Play(
      "link LicenceText 1\n"
      "tap GDPRButton/BackButton\n"   // 2: no such path
      "tap GDPRButtons/BackButton\n"  // 3
      "tap AcceptButton\nwait 2\ntap PlayButton\n"
      "goto ParkedCar2\n"       // 7
      "goto Pedestrian\n"       // 8: the nearest of several
      "goto ParkdCar1\n"        // 9
      "slide LoadBar 0.5\n"     // 10: a display, not a control
      "slide MenuButton 1\n");  // 11
  EXPECT_TRUE(
      r.Has("error: line 2: nothing named GDPRButton/BackButton (did you mean "
            "GDPRButtons/BackButton?)\n"))
      << r.out;
  // This tap leads back to the consent dialog, which the AcceptButton tap on the next script line
  // needs.
  EXPECT_TRUE(
      r.Has("> tap GDPRButtons/BackButton\n[screen] FirstDialog\ntapped "
            "GDPRButtons/BackButton\n"))
      << r.out;
  // A parked car is solid: the hero stands a metre beside it.
  // A parked car is solid: the hero stands a metre beside it, here on the rooftop the
  // cars are parked in.
  EXPECT_TRUE(r.Has("> goto ParkedCar2\nhero at 28.00 2.00 -12.00 beside ParkedCar2\n")) << r.out;
  // Which pedestrian is nearest is left open, so just the end of the line is checked: "on", where
  // the solid car gives "beside".
  EXPECT_TRUE(r.Has(" on Pedestrian\n")) << r.out;
  // The text stops before the closing bracket, so further suggestions may follow ParkedCar1.
  EXPECT_TRUE(r.Has("error: line 9: nothing named ParkdCar1 (did you mean ParkedCar1")) << r.out;
  EXPECT_TRUE(r.Has("error: line 10: LoadBar is hidden\n")) << r.out;
  // MenuButton is visible on the play screen, so it is refused for its kind, while LoadBar above
  // is refused for being hidden.
  EXPECT_TRUE(r.Has("error: line 11: MenuButton is not a slider\n")) << r.out;
}

}  // namespace
}  // namespace gw
