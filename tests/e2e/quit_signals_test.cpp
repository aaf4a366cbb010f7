// The quit signals on their own, in a child process: the first Ctrl-C or SIGTERM only
// asks the game to quit (it saves first); a second Ctrl-C ends the program at once.
#include "console/quit_signals.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace gw::app {
namespace {

// Runs body in a forked child and returns the child's exit code (-1: no normal exit).
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(QuitSignals, TheFirstSignalAsksToQuitAndASecondCtrlCEndsAtOnce) {
  struct Case {
    const char* name;
    int first, second;
    int exitCode;  // 0: the child ran on to its own end
  };
  const Case cases[] = {
      {"Ctrl-C twice", SIGINT, SIGINT, 128 + SIGINT},
      {"SIGTERM then Ctrl-C", SIGTERM, SIGINT, 128 + SIGINT},
      {"Ctrl-C then SIGTERM", SIGINT, SIGTERM, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int code = InChild([&c] {
      InstallQuitSignals();
      if (QuitSignal() != 0) return 10;
      ::raise(c.first);
      // The first signal is only noted: the program goes on to save and quit.
      if (QuitSignal() != c.first) return 11;
      ::raise(c.second);
      return 0;
    });
    EXPECT_EQ(code, c.exitCode);
  }
}

}  // namespace
}  // namespace gw::app
