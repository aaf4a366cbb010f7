// End to end: the example sessions of README.md, replayed and compared, so that what
// a newcomer reads is what the game prints.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

using test::GameOutput;
using test::Quote;

struct Session {
  std::string options;                // the $ line's options but --data-dir and --script
  std::string script;                 // the "> " lines
  std::vector<std::string> expected;  // every line after the $ line ("..." = any lines)
};

// getline drops the line ends and adds no empty last line after a final newline, so printed text
// and README lines compare without regard to how the text ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The options of "$ grallwick --data-dir X --script Y --now "..."   # comment".
std::string OptionsOf(const std::string& dollarLine) {
  // Two spaces and a # start the comment. Without one, find gives npos and substr keeps the whole
  // line.
  std::string line = dollarLine.substr(0, dollarLine.find("  #"));
  line = line.substr(line.find("grallwick") + 9);
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  // The added space ends the last word. Quotes are dropped but keep their spaces: --now
  // "2026-03-01 10:00" gives the two words --now and 2026-03-01 10:00.
  for (char c : line + " ") {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  std::string options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The test passes its own folder and script, so each of these options is skipped together with
    // its value.
    if (words[i] == "--data-dir" || words[i] == "--script") {
      ++i;
      continue;
    }
    options += " " + Quote(words[i]);
  }
  return options;
}

std::vector<Session> ReadmeSessions() {
  std::ifstream file(GRALLWICK_README);
  std::vector<Session> sessions;
  Session* current = nullptr;
  bool inBlock = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("```")) {
      inBlock = !inBlock;
      current = nullptr;
      continue;
    }
    if (!inBlock) continue;
    if (!current && line.starts_with("$ grallwick") && line.find("--script") != std::string::npos) {
      sessions.push_back(Session{OptionsOf(line), {}, {}});
      // The pointer into the vector stays valid because a session is added only while current is
      // null; the next fence resets it.
      current = &sessions.back();
      continue;
    }
    if (!current) continue;
    // Command lines go into both lists: the game's output must show them too, prompt included.
    current->expected.push_back(line);
    if (line.starts_with("> ")) current->script += line.substr(2) + "\n";
  }
  return sessions;
}

// Whether the actual lines follow the expected ones, "..." standing for any lines.
bool Follows(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
             std::size_t a = 0, std::size_t e = 0) {
  if (e == expected.size()) return a == actual.size();
  // Tries each possible length for "...", from no lines up to all that are left. Against A B C,
  // the pattern A ... C fails with nothing skipped and matches once B is.
  if (expected[e] == "...") {
    for (std::size_t skip = a; skip <= actual.size(); ++skip)
      if (Follows(actual, expected, skip, e + 1)) return true;
    return false;
  }
  return a < actual.size() && actual[a] == expected[e] && Follows(actual, expected, a + 1, e + 1);
}

class ReadmeRunTest : public test::GameRunner {};

TEST_F(ReadmeRunTest, EveryExampleSessionPrintsWhatTheReadmeShows) {
  const std::vector<Session> sessions = ReadmeSessions();
  // Without this, a README whose blocks are no longer recognised would pass with an empty loop.
  ASSERT_GE(sessions.size(), 2u) << "README.md has its example sessions";
  int n = 0;
  for (const Session& s : sessions) {
    const std::string name = "readme" + std::to_string(++n);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(dir / (name + ".txt")) << s.script;
    const GameOutput r =
        Exec(Quote(GRALLWICK_BIN) + " --data-dir " + Quote((dir / name).string()) + " --script " +
             Quote((dir / (name + ".txt")).string()) + s.options + " < /dev/null 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Follows(Lines(r.out), s.expected)) << "session " << n << " printed:\n" << r.out;
  }
}

}  // namespace
}  // namespace gw
