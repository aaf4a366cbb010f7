#pragma once

// The command line of grallwick and how it becomes the session's options, plus the
// loop that feeds console lines to the session.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "save_tool/save_tool.hpp"
#include "session/game_session.hpp"

namespace gw::app {

class Console;

// The options as typed.
struct CommandLine {
  std::string dataDir;
  std::string language = "English";
  std::string culture = "en-US";
  std::string now;
  std::string utcOffset;
  std::string seed = "1";
  bool offline = false;
  std::string ads = "reward";
  std::string review = "ok";
  std::string script;
  std::string cityFile;
  bool strict = false;
  std::string record;
  std::string replay;
  bool verify = false;
  // Play in a window (the script, if any, plays in it first).
  bool window = false;
};

// Reads argv into the game's options and the save subcommand (command None when the
// game is to start). Returns the exit code when the command line itself ends the run
// (--help, --version, a malformed line), after printing what it prints.
[[nodiscard]] std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& line,
                                                  SaveToolLine& save);

// The session options; problem is set (and the result unusable) for a bad value.
// The data folder defaults to $XDG_DATA_HOME/grallwick, else ~/.local/share/grallwick.
[[nodiscard]] SessionOptions ResolveOptions(const CommandLine& line, bool liveProgress,
                                            std::string& problem);
// One line for each option value the game does not know and falls back from: a
// language without texts, a culture without its own number format.
[[nodiscard]] std::vector<std::string> OptionWarnings(const CommandLine& line);
// "YYYY-MM-DD HH:MM" (seconds optional) into a date and time; false when malformed.
[[nodiscard]] bool ParseLocalDateTime(const std::string& text, LocalDateTime& out);
// "+HH:MM" or "-HH:MM" (up to ±14:00) into minutes; false when malformed.
[[nodiscard]] bool ParseUtcOffset(const std::string& text, int& minutes);
// The default data folder from the environment; empty when neither variable is usable.
[[nodiscard]] std::filesystem::path DefaultDataDir();

struct ConsoleRun {
  // Prompt, and let loading displays run to their end after each command; otherwise
  // each line is echoed as "> line" before its output.
  bool interactive = false;
  // The script's file name ("" for standard input): errors then carry "line N: ".
  std::string scriptName;
  // The first error ends the run (exit code 1, file and line named on stderr).
  bool strict = false;
  // Called with each command line before it runs, and once when the input has ended,
  // before the quit (recorded sessions write and replay through them).
  std::function<void(const std::string& line)> beforeCommand;
  std::function<void()> atEnd;
  // Run when the input has ended and the game has not quit, before the quit: the
  // window plays on here until it is closed.
  std::function<void()> afterInput;
};

// Runs console lines from in until it ends, the game quits or (strict) an error
// comes, then quits the game (which saves) and prints "Bye.". Returns the exit code.
int RunConsole(GameSession& session, Console& console, std::istream& in, std::ostream& out,
               const ConsoleRun& run);

}  // namespace gw::app
