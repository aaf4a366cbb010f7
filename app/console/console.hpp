#pragma once

// The console's command language: one command per line, words split on blanks
// (double quotes group words), "#" starts a comment. Commands are registered by name
// with a usage line and a help text; an unknown command or a bad argument writes one
// "error: ..." line and the game goes on.
//
// Any app source can add commands without touching this file:
//
//   static const bool kRegistered = gw::app::RegisterCommands([](Console& c, GameSession& s) {
//     c.Register("jump", "jump", "press the jump button for one frame",
//                [&s](const CommandArgs&, Output& out) { ... out.Line("jumped"); });
//   });

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gw::app {

class GameSession;

// Where a command writes: plain lines, and "error: " lines.
class Output {
 public:
  explicit Output(std::ostream& stream, std::function<void()> beforeLine = {})
      : stream_(&stream), beforeLine_(std::move(beforeLine)) {}
  void Line(std::string_view text);
  void Error(std::string_view text);
  [[nodiscard]] std::ostream& stream() noexcept { return *stream_; }
  // Written after "error: " (a script's "line 3: "); empty at the terminal.
  void SetErrorPrefix(std::string prefix) { errorPrefix_ = std::move(prefix); }
  // Error lines written so far.
  [[nodiscard]] int errors() const noexcept { return errors_; }

 private:
  std::ostream* stream_;
  // Run before each line (ends a live progress bar's line first).
  std::function<void()> beforeLine_;
  std::string errorPrefix_;
  int errors_ = 0;
};

// A bad argument: thrown by a handler (or by the CommandArgs readers), caught by the
// console, shown as "error: <message>" followed by the command's usage.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command that cannot be done now (nothing named so, a hidden control): thrown by a
// handler, shown as "error: <message>" without the usage.
class CommandFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of one command line; words[0] is the command name.
struct CommandArgs {
  std::vector<std::string> words;

  [[nodiscard]] std::size_t size() const noexcept { return words.size(); }
  // Word i, or a CommandError when it is missing.
  [[nodiscard]] const std::string& Word(std::size_t i) const;
  // Word i read as a number; CommandError when missing or not a number.
  [[nodiscard]] float Float(std::size_t i) const;
  [[nodiscard]] int Int(std::size_t i) const;
  // Words i.. joined by single spaces ("" when there are none).
  [[nodiscard]] std::string Rest(std::size_t i) const;
  // CommandError unless the line has between min and max words after the name.
  void Expect(std::size_t min, std::size_t max) const;
};

using CommandHandler = std::function<void(const CommandArgs&, Output&)>;
// The lines `help COMMAND` prints after the usage: the names the command takes.
using HelpDetails = std::function<std::vector<std::string>()>;

class Console {
 public:
  Console();

  // Adds (or replaces) a command. usage is the syntax ("wait SECONDS"), help one line.
  void Register(std::string name, std::string usage, std::string help, CommandHandler handler);
  [[nodiscard]] bool Has(std::string_view name) const noexcept;
  // Adds the lines `help NAME` prints below the usage (the valid names, the topics).
  void SetHelpDetails(std::string_view name, HelpDetails details);

  // Runs one line: blank and comment lines do nothing; returns false when the line
  // could not be run (unknown command, bad argument).
  bool Execute(std::string_view line, Output& out);

  // Splits a line into words (quotes group, "#" outside quotes ends the line).
  [[nodiscard]] static std::vector<std::string> Split(std::string_view line);

  struct Command {
    std::string usage;
    std::string help;
    CommandHandler handler;
    HelpDetails details;
  };
  [[nodiscard]] const std::map<std::string, Command, std::less<>>& commands() const noexcept {
    return commands_;
  }

 private:
  // "unknown command: jmup (did you mean jump?)", or "(try help)".
  [[nodiscard]] std::string UnknownCommand(std::string_view name) const;
  std::map<std::string, Command, std::less<>> commands_;
};

// Adds commands to every console the app creates; call it from a static initialiser
// in any app source. Returns true so it can initialise a static constant (name it
// after its file: sources are compiled in batches that share one file scope).
// Registrars install by order, then in the order they registered; static
// initialisers of different sources run in no order the language promises, so a
// command set that wraps another's command says so with kCommandOrderWrapping.
using CommandRegistrar = std::function<void(Console&, GameSession&)>;
inline constexpr int kCommandOrderDefault = 0;
inline constexpr int kCommandOrderWrapping = 10;
bool RegisterCommands(CommandRegistrar registrar, int order = kCommandOrderDefault);
// Runs every registrar (called once by the app when its session is ready).
void InstallRegisteredCommands(Console& console, GameSession& session);

}  // namespace gw::app
