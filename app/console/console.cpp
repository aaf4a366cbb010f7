// The command registry, the line splitter and the argument readers.
#include "console/console.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/name_match.hpp"

namespace gw::app {

// Execute splits a line into words, looks the first one up in the command map and hands the words
// to its handler, which reads arguments through CommandArgs and writes through Output. Readers and
// handlers report trouble by throwing: Execute turns CommandError and CommandFailed into one error
// line and a false result, and lets other exceptions pass. Command sets wait in one process-wide
// list, so RegisterCommands must have run before InstallRegisteredCommands applies the list to a
// console. Both Output writers call the beforeLine hook first and flush after the line.
void Output::Line(std::string_view text) {
  if (beforeLine_) beforeLine_();
  *stream_ << text << '\n' << std::flush;
}
void Output::Error(std::string_view text) {
  if (beforeLine_) beforeLine_();
  ++errors_;
  *stream_ << "error: " << errorPrefix_ << text << '\n' << std::flush;
}

const std::string& CommandArgs::Word(std::size_t i) const {
  if (i >= words.size()) throw CommandError("missing argument");
  return words[i];
}

float CommandArgs::Float(std::size_t i) const {
  const std::string& w = Word(i);
  char* end = nullptr;
  // The whole word must be used up, so "12abc" is refused. A value too large for a float, such as
  // 1e50, comes back as infinity and fails the finite check, as does "nan".
  const float v = std::strtof(w.c_str(), &end);
  if (w.empty() || end != w.c_str() + w.size() || !std::isfinite(v))
    throw CommandError("not a number: " + w);
  return v;
}

int CommandArgs::Int(std::size_t i) const {
  const std::string& w = Word(i);
  int v = 0;
  const char* first = w.data();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over to let "+5"
  // read as 5.
  if (!w.empty() && w[0] == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, w.data() + w.size(), v);
  // On overflow the pointer still moves past the digits, which tells a number that is too large
  // ("99999999999") from a word that is no number ("99999999999x").
  if (ec == std::errc::result_out_of_range && ptr == w.data() + w.size())
    throw CommandError("too large a number: " + w + " (at most 2147483647 either way)");
  if (w.empty() || ec != std::errc{} || ptr != w.data() + w.size())
    throw CommandError("not a whole number: " + w);
  return v;
}

std::string CommandArgs::Rest(std::size_t i) const {
  std::string out;
  for (std::size_t k = i; k < words.size(); ++k) {
    if (!out.empty()) out += ' ';
    out += words[k];
  }
  return out;
}

void CommandArgs::Expect(std::size_t min, std::size_t max) const {
  // The command name is not an argument. The test for an empty list keeps the unsigned subtraction
  // from wrapping to a huge count.
  const std::size_t n = words.empty() ? 0 : words.size() - 1;
  if (n < min) throw CommandError("missing argument");
  if (n > max) throw CommandError("too many arguments");
}

Console::Console() {
  // The handler keeps this object's address, so a console must stay where it was constructed: help
  // in a copy would list the original's commands.
  Register("help", "help [COMMAND]", "list the commands, or show one command's usage",
           [this](const CommandArgs& args, Output& out) {
             args.Expect(0, 1);
             if (args.size() == 2) {
               auto it = commands_.find(args.words[1]);
               if (it == commands_.end()) throw CommandFailed(UnknownCommand(args.words[1]));
               out.Line(it->second.usage + "  -  " + it->second.help);
               if (it->second.details)
                 for (const std::string& l : it->second.details()) out.Line("  " + l);
               return;
             }
             std::size_t width = 0;
             for (const auto& [name, c] : commands_) width = std::max(width, c.usage.size());
             for (const auto& [name, c] : commands_)
               out.Line(c.usage + std::string(width + 2 - c.usage.size(), ' ') + c.help);
           });
}

void Console::Register(std::string name, std::string usage, std::string help,
                       CommandHandler handler) {
  // Replaces the whole entry, including its details, so help details have to be set again after a
  // command is replaced.
  commands_[std::move(name)] = Command{std::move(usage), std::move(help), std::move(handler), {}};
}

bool Console::Has(std::string_view name) const noexcept {
  return commands_.contains(name);
}

void Console::SetHelpDetails(std::string_view name, HelpDetails details) {
  if (auto it = commands_.find(name); it != commands_.end())
    it->second.details = std::move(details);
}

std::string Console::UnknownCommand(std::string_view name) const {
  std::vector<std::string> names;
  for (const auto& [n, c] : commands_) names.push_back(n);
  std::string text = "unknown command: " + std::string(name);
  const auto close = ClosestNames(name, names);
  return text + (close.empty() ? " (try help)" : " (did you mean " + JoinNames(close) + "?)");
}

std::vector<std::string> Console::Split(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char ch : line) {
    if (quoted) {
      if (ch == '"')
        quoted = false;
      else
        word += ch;
      continue;
    }
    if (ch == '#') break;
    if (ch == '"') {
      // An opening quote starts a word by itself, so "" gives an empty word instead of nothing.
      // Quotes may also sit inside a word: a"b c"d is the single word ab cd.
      quoted = inWord = true;
    } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is emptied before the next word grows
      // in it.
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  // The last word has no blank after it to push it. A quote left open ends here too, and its text
  // is kept.
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool Console::Execute(std::string_view line, Output& out) {
  CommandArgs args{Split(line)};
  if (args.words.empty()) return true;
  auto it = commands_.find(args.words[0]);
  if (it == commands_.end()) {
    out.Error(UnknownCommand(args.words[0]));
    return false;
  }
  try {
    it->second.handler(args, out);
  } catch (const CommandError& e) {
    out.Error(std::string(e.what()) + " (usage: " + it->second.usage + ")");
    return false;
  } catch (const CommandFailed& e) {
    out.Error(e.what());
    return false;
  }
  return true;
}

namespace {
struct OrderedRegistrar {
  CommandRegistrar registrar;
  int order;
};
// The list is created at the first call, so a static initialiser in any source can add to it
// whatever order the sources are initialised in.
std::vector<OrderedRegistrar>& Registrars() {
  static std::vector<OrderedRegistrar> list;
  return list;
}
}  // namespace

bool RegisterCommands(CommandRegistrar registrar, int order) {
  Registrars().push_back(OrderedRegistrar{std::move(registrar), order});
  return true;
}

void InstallRegisteredCommands(Console& console, GameSession& session) {
  // Sorting the list itself is stable and idempotent, so each console installs alike.
  auto& list = Registrars();
  std::stable_sort(
      list.begin(), list.end(),
      [](const OrderedRegistrar& a, const OrderedRegistrar& b) { return a.order < b.order; });
  for (OrderedRegistrar& r : list) r.registrar(console, session);
}

}  // namespace gw::app
