// End to end: scripts that check themselves, options the game falls back from, and
// quitting by signal, which saves as `quit` does.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

namespace fs = std::filesystem;
using test::GameOutput;
using test::Quote;

// The tests run the built game as a separate process on a data folder under `dir` and judge it
// only by its exit code, its printed text and the files it leaves. Most build a shell command with
// Bin() and run it through Exec. The signal tests go through InterruptAfter, which forks by itself
// because it needs the child's process id, and then start a second run to see what the interrupted
// one stored.
class ScriptRunTest : public test::GameRunner {
 protected:
  // Both paths are quoted because the result is part of a shell command: callers append options
  // and redirections such as `2>&1` to it.
  std::string Bin() const {
    return Quote(GRALLWICK_BIN) + " --data-dir " + Quote((dir / "data").string());
  }
};

TEST_F(ScriptRunTest, StrictStopsAtTheFirstErrorAndNamesItsLine) {
  const fs::path file = dir / "checks.txt";
  std::ofstream(file) << "show hud\n# a comment\ntap Nowhere\nshow hud\n";
  const GameOutput strict = Exec(Bin() + " --strict --script " + Quote(file.string()) + " 2>&1");
  EXPECT_EQ(strict.exitCode, 1) << strict.out;
  EXPECT_TRUE(strict.Has("error: line 3: ")) << strict.out;
  EXPECT_TRUE(
      strict.Has("grallwick: " + file.string() + ":3: stopped at the first error (--strict)\n"))
      << strict.out;
  // The inner find gives the place of the failing command's echo and the outer one searches from
  // there, so the `show hud` that ran before the error is not counted.
  EXPECT_EQ(strict.out.find("> show hud", strict.out.find("> tap Nowhere")), std::string::npos)
      << "nothing runs after the error:\n"
      << strict.out;

  const GameOutput lenient = Exec(Bin() + " --script " + Quote(file.string()) + " 2>&1");
  // Without --strict a failed command is reported but leaves the exit code at 0.
  EXPECT_EQ(lenient.exitCode, 0) << lenient.out;
  EXPECT_NE(lenient.out.find("> show hud", lenient.out.find("> tap Nowhere")), std::string::npos)
      << lenient.out;
  // The script has no `quit`, so the goodbye can only come from reaching its end.
  EXPECT_TRUE(lenient.out.ends_with("Bye.\n")) << "the end of input quits as quit does:\n"
                                               << lenient.out;
}

TEST_F(ScriptRunTest, AScriptThatCannotBeReadFailsTheRun) {
  fs::create_directories(dir / "folder");
  const GameOutput folder = Exec(Bin() + " --script " + Quote((dir / "folder").string()) + " 2>&1");
  // Code 2 means the run could not start, unlike the 1 of a script that stopped at an error.
  EXPECT_EQ(folder.exitCode, 2) << folder.out;
  EXPECT_TRUE(folder.Has("cannot read script " + (dir / "folder").string() + ": it is a folder\n"))
      << folder.out;
  const GameOutput missing =
      Exec(Bin() + " --script " + Quote((dir / "none.txt").string()) + " 2>&1");
  EXPECT_EQ(missing.exitCode, 2) << missing.out;
  EXPECT_TRUE(missing.Has("cannot read script ")) << missing.out;
  // Checked after both runs, on the data folder Bin() names: an unreadable script must be noticed
  // before the settings file is created.
  EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "nothing started";
}

TEST_F(ScriptRunTest, UnknownLanguagesAndCulturesWarnAndTheSeedIsChecked) {
  // Input from /dev/null ends at once, so the game starts, prints its warnings and quits with code
  // 0.
  const GameOutput r = Exec(Bin() + " --lang Klingon --culture es-MX < /dev/null 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(
      r.Has("grallwick: warning: --lang Klingon: the game has no texts in that language; "
            "it shows English\n"))
      << r.out;
  EXPECT_TRUE(r.Has("grallwick: warning: --culture es-MX: numbers follow es-ES\n")) << r.out;
  // A culture may also be written as a system locale name, with an underscore and an encoding.
  const GameOutput known = Exec(Bin() + " --lang German --culture de_DE.UTF-8 < /dev/null 2>&1");
  EXPECT_FALSE(known.Has("warning")) << known.out;
  // One value below the range, one just past the largest unsigned 64-bit number (2^64), and one
  // with a letter after its digits. A parser that wrapped around or stopped at the first non-digit
  // would accept some of them.
  for (const char* seed : {"-1", "18446744073709551616", "12x"}) {
    const GameOutput bad = Exec(Bin() + " --seed " + seed + " < /dev/null 2>&1");
    EXPECT_EQ(bad.exitCode, 2) << seed << bad.out;
    EXPECT_TRUE(bad.Has("--seed wants a whole number from 0 to 18446744073709551615")) << bad.out;
  }
  // The upper limit itself, 2^64 - 1, is accepted.
  EXPECT_EQ(Exec(Bin() + " --seed 18446744073709551615 < /dev/null 2>&1").exitCode, 0);
}

// Runs the game on a script, sends the signal once `mark` has been printed, and
// returns what it printed and its exit code.
GameOutput InterruptAfter(const std::string& bin, const fs::path& data, const fs::path& script,
                          const std::string& mark, int signal = SIGINT) {
  GameOutput r;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return r;
  const pid_t child = ::fork();
  // The child sends both output streams into the pipe and then becomes the game. It gets past
  // execl only if that fails, and then leaves with _exit, so that it does not run the test
  // program's own exit handlers.
  if (child == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    // execl passes each argument on as it is, with no shell between, so nothing is quoted here.
    const std::string dataDir = data.string(), scriptPath = script.string();
    ::execl(bin.c_str(), bin.c_str(), "--data-dir", dataDir.c_str(), "--script", scriptPath.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  bool sent = false;
  char buf[4096];
  ssize_t n;
  // read returns 0 only when no write end is open any more, which is why the parent closes its own
  // copy first. Reading goes on after the signal to collect the goodbye.
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
    r.out.append(buf, static_cast<std::size_t>(n));
    // The search covers all the text so far, because the mark may be split over two reads. The
    // mark then stays in that text, so `sent` keeps later reads from sending the signal again.
    if (!sent && r.Has(mark)) {
      ::kill(child, signal);
      sent = true;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by the signal gives -1, so 128 + the signal's number is seen only when the game
  // catches it and exits by itself.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST_F(ScriptRunTest, InterruptingALongWaitQuitsAndKeepsTheMoneyAddedBeforeIt) {
  const fs::path script = dir / "long.txt";
  // A day of game: far longer than the signal takes to come.
  std::ofstream(script) << "tap AcceptButton\nwait 2\ndebug dineros 1000\nwait 86400\nshow hud\n";
  // The mark is the echo of the long wait, so the money has been added by the time the signal goes
  // out. The script has no `save`: quitting has to store it.
  const GameOutput r = InterruptAfter(GRALLWICK_BIN, dir / "data", script, "> wait 86400\n");
  EXPECT_EQ(r.exitCode, 128 + SIGINT) << r.out;
  EXPECT_TRUE(r.Has("dineros 500 -> 1500\n")) << r.out;
  // The goodbye directly after the wait's echo also shows that the last `show hud` was skipped.
  EXPECT_TRUE(r.out.ends_with("> wait 86400\nBye.\n")) << r.out;
  // The stored record holds the money: a new run loads it.
  const GameOutput next = Play("wait 2\nshow hud\n");
  EXPECT_TRUE(next.Has("Dineros: 1500\n")) << next.out;
}

// A supervisor's SIGTERM quits as Ctrl-C does: the game saves, says goodbye and ends
// with 128 + the signal's number.
TEST_F(ScriptRunTest, TerminatingALongWaitQuitsAndKeepsTheMoneyAddedBeforeIt) {
  const fs::path script = dir / "long.txt";
  // A new game's 500 and these 700 make the 1200 the second run must show.
  std::ofstream(script) << "tap AcceptButton\nwait 2\ndebug dineros 700\nwait 86400\nshow hud\n";
  const GameOutput r =
      InterruptAfter(GRALLWICK_BIN, dir / "data", script, "> wait 86400\n", SIGTERM);
  EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.out;
  EXPECT_TRUE(r.out.ends_with("> wait 86400\nBye.\n")) << r.out;
  const GameOutput next = Play("wait 2\nshow hud\n");
  EXPECT_TRUE(next.Has("Dineros: 1200\n")) << next.out;
}

// A data folder the game cannot make, lock or read fails the run before it starts,
// with exit code 2 and a line that names what stood in the way.
TEST_F(ScriptRunTest, ADataFolderThatCannotBeUsedFailsTheRunWithCodeTwo) {
  struct Case {
    const char* name;
    // Gets a path where nothing exists yet, so each case makes the folders it needs.
    std::function<void(const fs::path&)> spoil;
    std::string named;
  };
  const Case cases[] = {
      {"a file in its place", [](const fs::path& d) { std::ofstream(d) << "x"; }, "lock"},
      {"a settings file that is a folder",
       [](const fs::path& d) { fs::create_directories(d / "settings.db"); }, "settings.db"},
      {"a settings file that is not one",
       [](const fs::path& d) {
         fs::create_directories(d);
         // An ofstream does not create folders, so the data folder has to be there first.
         std::ofstream(d / "settings.db") << "not a database";
       },
       "settings.db"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, data1 to data3, so nothing one case leaves behind can affect
    // the next.
    const fs::path data = dir / ("data" + std::to_string(++n));
    c.spoil(data);
    const GameOutput r =
        Exec(Quote(GRALLWICK_BIN) + " --data-dir " + Quote(data.string()) + " < /dev/null 2>&1");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_TRUE(r.Has("grallwick: ")) << r.out;
    EXPECT_TRUE(r.Has(c.named)) << r.out;
    // No goodbye: the run must fail at the start, not begin and then quit normally.
    EXPECT_FALSE(r.Has("Bye.")) << r.out;
  }
}

}  // namespace
}  // namespace gw
