// grallwick's options and the console loop. The command line is parsed with CLI11 here
// and nowhere else: the parser is header-only, and every file that uses it compiles
// several seconds longer.
#include "console/options.hpp"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <ostream>

#include "console/console.hpp"
#include "console/quit_signals.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/io/number_format.hpp"
#include "text/translate.hpp"

namespace gw::app {
namespace {

// Whether a typed culture name is the known one, as the number format reads names
// ("de_DE", "DE-de" and "de-DE.UTF-8" are de-DE).
bool SameCultureName(std::string_view known, std::string_view typed) {
  // Cuts an encoding or modifier off the typed name, so "de-DE.UTF-8" is compared as "de-DE".
  // Without either mark find_first_of gives npos and substr keeps the whole name.
  typed = typed.substr(0, typed.find_first_of(".@"));
  if (known.size() != typed.size()) return false;
  for (std::size_t i = 0; i < known.size(); ++i) {
    const char a = known[i] == '_' ? '-' : static_cast<char>(std::tolower(known[i]));
    const char b = typed[i] == '_' ? '-' : static_cast<char>(std::tolower(typed[i]));
    if (a != b) return false;
  }
  return true;
}

// CLI11 keeps references to the fields of line and writes them during the parse, so line must
// outlive cli's use. capture_default_str copies the value a field holds at this moment into the
// help text, so line has to come in with its defaults still in place.
void DescribeGameOptions(CLI::App& cli, CommandLine& line) {
  cli.add_option("--data-dir", line.dataDir,
                 "folder of the stored settings and the cloud store "
                 "(default: $XDG_DATA_HOME/grallwick or ~/.local/share/grallwick)");
  cli.add_option("--lang", line.language, "the device's system language (English, Spanish, ...)")
      ->capture_default_str();
  cli.add_option("--culture", line.culture, "the device's culture name (en-US, de-DE, pt-BR, ...)")
      ->capture_default_str();
  cli.add_option("--now", line.now, "the local date and time at start, \"YYYY-MM-DD HH:MM\"");
  cli.add_option("--utc-offset", line.utcOffset,
                 "the device's offset from UTC, \"+HH:MM\" or \"-HH:MM\" (default: the system's)");
  cli.add_option("--seed", line.seed, "seed of the game's random draws, 0..18446744073709551615")
      ->capture_default_str();
  cli.add_flag("--offline", line.offline, "play without the game services (local record only)");
  cli.add_option("--ads", line.ads, "how the simulated rewarded videos answer")
      ->check(CLI::IsMember({"reward", "close", "fail", "none"}))
      ->capture_default_str();
  cli.add_option("--review", line.review, "how the simulated in-app review of the store answers")
      ->check(CLI::IsMember({"ok", "request-fail", "launch-fail"}))
      ->capture_default_str();
  cli.add_option("--script", line.script,
                 "read console commands from FILE instead of the terminal");
  cli.add_option("--city", line.cityFile, "a city data file merged over the embedded one");
  cli.add_flag("--window", line.window,
               "play in a window (needs a display); with --script the script plays in it first");
  cli.add_flag("--strict", line.strict,
               "stop at the first error line, with exit code 1 (naming the script line)");
  cli.add_option("--record", line.record,
                 "write the session to FILE: options, starting store, each command and its frame");
  // The pointer is kept because --verify and the exclusions below are stated in terms of this
  // option.
  auto* replay = cli.add_option("--replay", line.replay,
                                "play a recorded session back headless, in a temporary folder");
  cli.add_flag("--verify", line.verify,
               "with --replay: exit 1 when the final state differs from the recorded one")
      ->needs(replay);
  // The excluded options are looked up by name, so --record and --script must already have been
  // added when this line runs.
  replay->excludes("--record")->excludes("--script");
}

// The save subcommands, to tell after parsing which one was typed.
struct SaveSubcommands {
  CLI::App* save = nullptr;
  CLI::App* show = nullptr;
  CLI::App* check = nullptr;
  CLI::App* restore = nullptr;
  CLI::App* exportCmd = nullptr;
  CLI::App* importCmd = nullptr;
};

// The pointers returned belong to cli and are valid only as long as it lives. Like the game's
// options, the save options write straight into line, and the subcommands share its fields: --key
// of show, check and export all land in line.key.
SaveSubcommands DescribeSaveTool(CLI::App& cli, SaveToolLine& line) {
  SaveSubcommands sub;
  sub.save = cli.add_subcommand("save", "look into, check and repair the saved game");
  // Exactly one subcommand has to follow, so a bare "grallwick save" is a parse error rather than
  // a game start.
  sub.save->require_subcommand(1);
  // Fallthrough hands an option the subcommand does not know to its parent. It is set here and on
  // each child below, because "save show --data-dir DIR" has to climb two levels, from show to
  // save and from save to the game's options.
  sub.save->fallthrough();
  const auto keys = CLI::IsMember({SaveLoadInventory::datosStr, SaveLoadInventory::backupStr,
                                   SaveLoadInventory::unreadableStr, SaveLoadInventory::unsyncedStr,
                                   std::string(kCloudCopy)});
  sub.show = sub.save->add_subcommand("show", "the record as a person reads it, and its copies");
  sub.show->add_option("--key", line.key, "which copy")->check(keys)->capture_default_str();
  sub.show->add_flag("--json", line.json, "as JSON");
  sub.check = sub.save->add_subcommand(
      "check", "the defects the game repairs at load (exit 0 clean, 1 repairable, 2 unreadable)");
  sub.check->add_option("--key", line.key, "which copy")->check(keys)->capture_default_str();
  sub.restore = sub.save->add_subcommand("restore", "make a kept copy the current record");
  // Restore takes a short word into line.kind, where --key takes the name of a settings key or the
  // cloud copy into line.key; the two lists are not interchangeable.
  sub.restore->add_option("copy", line.kind, "backup, unreadable, unsynced or cloud")
      ->required()
      ->check(CLI::IsMember({"backup", "unreadable", "unsynced", "cloud"}));
  sub.exportCmd = sub.save->add_subcommand("export", "write the record to a JSON file");
  sub.exportCmd->add_option("file", line.file, "the file to write")->required();
  sub.exportCmd->add_option("--key", line.key, "which copy")->check(keys)->capture_default_str();
  sub.importCmd =
      sub.save->add_subcommand("import", "make a JSON file the current record (checked first)");
  sub.importCmd->add_option("file", line.file, "the file to read")->required();
  for (CLI::App* app : {sub.show, sub.check, sub.restore, sub.exportCmd, sub.importCmd})
    app->fallthrough();
  return sub;
}

}  // namespace

// The options are described before parsing and the subcommand is read off after it. Both line and
// save are filled through references that cli holds, and cli itself ends with this call.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& line, SaveToolLine& save) {
  CLI::App cli{"Grallwick: the open-world hero game, played from the console"};
  DescribeGameOptions(cli, line);
  const SaveSubcommands sub = DescribeSaveTool(cli, save);
#ifdef GRALLWICK_VERSION
  cli.set_version_flag("--version", std::string("grallwick ") + GRALLWICK_VERSION);
#endif
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version. exit prints the fitting text and gives the exit
    // code, 0 for those two and nonzero for a real error.
    return cli.exit(e);
  }
  // parsed() tells which subcommand was typed. A plain game start matches none of them and leaves
  // save.command as the caller passed it in.
  const std::pair<CLI::App*, SaveCommand> commands[] = {{sub.show, SaveCommand::Show},
                                                        {sub.check, SaveCommand::Check},
                                                        {sub.restore, SaveCommand::Restore},
                                                        {sub.exportCmd, SaveCommand::Export},
                                                        {sub.importCmd, SaveCommand::Import}};
  for (const auto& [app, command] : commands)
    if (app->parsed()) save.command = command;
  return std::nullopt;
}

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "grallwick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "grallwick";
  // The empty path is the sign for "no usable variable"; ResolveOptions turns it into a problem
  // text.
  return {};
}

std::vector<std::string> OptionWarnings(const CommandLine& line) {
  std::vector<std::string> warnings;
  const int id = Translate::LanguageIdFor(line.language, line.culture);
  if (id == kEnglish && line.language != "English")
    warnings.push_back(
        "--lang " + line.language + ": the game has no texts in that language; it shows English" +
        (line.language == "Portuguese" ? " (Brazilian Portuguese needs --culture pt-BR)" : ""));
  // An entry with an empty name stands for the invariant format. Otherwise the entry's name is
  // compared loosely with the typed one, so "de_DE" served by de-DE gives no warning, while a
  // culture served by another one's format is told which.
  const NumberCulture& culture = CultureFor(line.culture);
  if (culture.name.empty())
    warnings.push_back("--culture " + line.culture +
                       ": unknown culture; numbers use the invariant format (1,234.50)");
  else if (!SameCultureName(culture.name, line.culture))
    warnings.push_back("--culture " + line.culture + ": numbers follow " +
                       std::string(culture.name));
  return warnings;
}

bool ParseLocalDateTime(const std::string& text, LocalDateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // sscanf does not count %n in its result, so n is 5 without seconds and 6 with them. used is set
  // after the minutes and again after the seconds: "2024-05-01 08:30" gives n = 5 and used = 16,
  // and with ":15" added n = 6 and used = 19.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%n:%2d%n", &y, &mo, &d, &h, &mi,
                            &used, &s, &used);
  // Comparing used with the length refuses trailing text: "2024-05-01 08:30x" reads five numbers,
  // but used is 16 and the size 17.
  if (n < 5 || static_cast<std::size_t>(used) != text.size()) return false;
  if (n == 5) s = 0;
  // The month must be checked before the day, because mo - 1 is the index into kDays below.
  if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
      s < 0 || d < 1)
    return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February gets its extra day here: 2024-02-29 passes, while 2100-02-29 fails because 2100
  // divides by 100 but not by 400.
  if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
  // out is written only when everything has passed, so a caller's value survives a malformed text.
  out = LocalDateTime{y, mo, d, h, mi, s, 0};
  return true;
}

bool ParseUtcOffset(const std::string& text, int& minutes) {
  int h = 0, m = 0, used = 0;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return false;
  // used counts from behind the sign, so 5 means that "HH:MM" was read to its end.
  if (std::sscanf(text.c_str() + 1, "%2d:%2d%n", &h, &m, &used) != 2 || used != 5) return false;
  // %2d accepts a sign of its own, so "+-3:30" arrives here with h = -3 and is refused.
  if (h < 0 || m < 0 || m > 59 || h * 60 + m > 14 * 60) return false;
  // The sign applies to hours and minutes together: "-03:30" becomes -(3 * 60 + 30) = -210.
  minutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
  return true;
}

// Every value is looked at even after a bad one, and a later message replaces an earlier one, so
// problem ends up with a single text. It is never cleared here; the caller must pass it in empty
// to tell success from failure.
SessionOptions ResolveOptions(const CommandLine& line, bool liveProgress, std::string& problem) {
  SessionOptions o;
  o.dataDir = line.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(line.dataDir);
  if (o.dataDir.empty()) problem = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
  o.language = line.language;
  o.culture = line.culture;
  if (!line.now.empty()) {
    LocalDateTime now;
    if (ParseLocalDateTime(line.now, now))
      o.now = now;
    else
      problem = "--now wants \"YYYY-MM-DD HH:MM\", not \"" + line.now + "\"";
  }
  if (!line.utcOffset.empty()) {
    int minutes = 0;
    if (ParseUtcOffset(line.utcOffset, minutes))
      o.utcOffsetMinutes = minutes;
    else
      problem = "--utc-offset wants \"+HH:MM\" or \"-HH:MM\", not \"" + line.utcOffset + "\"";
  }
  // Read here rather than by the option parser, which would take "-1" as the
  // largest seed and a number past the range as another one.
  std::uint64_t seed = 0;
  const char* end = line.seed.data() + line.seed.size();
  // from_chars skips no spaces and takes no plus sign, and it reports a number past 64 bits in ec.
  // ptr != end catches text after the digits, as in "12x".
  const auto [ptr, ec] = std::from_chars(line.seed.data(), end, seed);
  if (line.seed.empty() || line.seed[0] == '-' || ec != std::errc{} || ptr != end)
    problem = "--seed wants a whole number from 0 to 18446744073709551615, not " + line.seed;
  o.seed = seed;
  o.offline = line.offline;
  // Any word other than these three gives Reward. On the typed command line the option's IsMember
  // check admits only the four known words.
  if (line.ads == "close")
    o.ads = AdsAnswer::Close;
  else if (line.ads == "fail")
    o.ads = AdsAnswer::Fail;
  else if (line.ads == "none")
    o.ads = AdsAnswer::None;
  else
    o.ads = AdsAnswer::Reward;
  if (!ParseReviewAnswer(line.review, o.review))
    problem = "--review wants ok, request-fail or launch-fail, not " + line.review;
  o.cityFile = line.cityFile;
  o.liveProgress = liveProgress;
  return o;
}

int RunConsole(GameSession& session, Console& console, std::istream& in, std::ostream& out,
               const ConsoleRun& run) {
  Output output(out, [&session] { session.EndProgressLine(); });
  std::string text;
  if (run.interactive) {
    out << "Grallwick " << session.world().app().version << ". Type help for the commands.\n";
    session.SettleLoading();
  }
  int lineNumber = 0;
  int status = 0;
  while (!session.quitRequested()) {
    if (run.interactive) out << "> " << std::flush;
    if (!std::getline(in, text)) {
      // The prompt is still open on the line when the input ends, so it is closed before anything
      // else prints.
      if (run.interactive) out << '\n';
      break;
    }
    // Blank lines are counted too, so that the number in an error matches the line in the script.
    ++lineNumber;
    const bool command = !Console::Split(text).empty();
    if (!run.interactive && command) out << "> " << text << '\n' << std::flush;
    // In a script an error names its line, so that it can be found.
    if (!run.scriptName.empty()) output.SetErrorPrefix("line " + std::to_string(lineNumber) + ": ");
    // The error count is compared before and after each command, so strict mode reacts only to
    // errors this command printed.
    const int errorsBefore = output.errors();
    // The hook comes before Execute, so the command is noted even when running it ends the game.
    // Lines that split into nothing are neither echoed nor passed to it.
    if (command && run.beforeCommand) run.beforeCommand(text);
    console.Execute(text, output);
    if (run.interactive) session.SettleLoading();
    if (run.strict && output.errors() > errorsBefore) {
      std::cerr << "grallwick: " << (run.scriptName.empty() ? "input" : run.scriptName) << ":"
                << lineNumber << ": stopped at the first error (--strict)\n";
      status = 1;
      break;
    }
  }
  // The order counts: afterInput lets play go on, so it is left out after a strict stop or a quit;
  // atEnd then runs in every case, and must see the session before Quit changes it.
  if (run.afterInput && status == 0 && !session.quitRequested()) run.afterInput();
  if (run.atEnd) run.atEnd();
  // The input may have ended under a signal (a read it broke off): quit all the same.
  session.Quit();
  output.Line("Bye.");
  // A run ended by a signal reports 128 plus its number, the shell's convention: 130 for SIGINT
  // (2), 143 for SIGTERM (15). A strict failure keeps its exit code 1.
  if (const int signal = QuitSignal(); signal != 0 && status == 0) status = 128 + signal;
  return status;
}

}  // namespace gw::app
