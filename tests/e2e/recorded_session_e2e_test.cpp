// End to end: a session typed at a terminal (a pseudo-terminal, with real pauses
// between the commands) is recorded, then replayed headless and verified.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class RecordedSessionE2eTest : public test::GameRunner {
 protected:
  // Reads what the game prints until it shows the prompt again (or ends); bounded, so
  // a game that stops answering fails the test instead of hanging it.
  static bool ReadToPrompt(int fd, std::string& out) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::size_t before = out.size();
    for (;;) {
      if (out.size() >= before + 2 && out.compare(out.size() - 2, 2, "> ") == 0) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buf[4096];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return false;  // the game ended
      out.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Types the commands at the game on a pseudo-terminal, pausing between them.
  std::string TypeAtTerminal(const std::vector<std::string>& commands, const std::string& record) {
    int fd = -1;
    const pid_t pid = ::forkpty(&fd, nullptr, nullptr, nullptr);
    if (pid == 0) {
      const std::string data = (dir / dataName).string();
      ::execl(GRALLWICK_BIN, GRALLWICK_BIN, "--data-dir", data.c_str(), "--record", record.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    std::string out;
    EXPECT_TRUE(ReadToPrompt(fd, out)) << out;
    for (const std::string& c : commands) {
      // Real time runs between the commands, as when a person types.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      const std::string line = c + "\n";
      EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      if (c != "quit") {
        EXPECT_TRUE(ReadToPrompt(fd, out)) << out;
      }
    }
    ReadToPrompt(fd, out);  // the rest, up to the end
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return std::regex_replace(out, std::regex("\r"), "");
  }
  test::GameOutput Replay(const std::string& file, const std::string& extra = " --verify") {
    return Exec(Quote(GRALLWICK_BIN) + " --replay " + Quote(file) + extra + " < /dev/null 2>&1");
  }
};

TEST_F(RecordedSessionE2eTest, ATerminalSessionReplaysFrameExactAndAnEditFailsVerify) {
  const std::string file = (dir / "session.txt").string();
  const std::string typed =
      TypeAtTerminal({"tap AcceptButton", "wait 2", "debug dineros 10", "show hud", "wait 1",
                      "debug dineros 25", "save", "show hud", "quit"},
                     file);
  ASSERT_TRUE(typed.find("Dineros: 535\n") != std::string::npos) << typed;
  const std::string recording = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_TRUE(recording.find("\ndigest ") != std::string::npos) << recording;
  EXPECT_TRUE(recording.find("debug dineros 25\n") != std::string::npos) << recording;

  const test::GameOutput replay = Replay(file);
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_TRUE(replay.Has("Replay verified")) << replay.out;
  // The same transcript: what each show hud printed at the terminal, in order.
  for (int n = 0; n < 2; ++n) {
    const std::string shown = Shown(replay.out, "hud", n);
    ASSERT_FALSE(shown.empty()) << replay.out;
    EXPECT_TRUE(typed.find("show hud\n" + shown) != std::string::npos) << "replayed:\n"
                                                                       << shown << "typed:\n"
                                                                       << typed;
  }

  // One money grant changed: the final state is no longer the recorded one.
  std::string edited = recording;
  edited.replace(edited.find("debug dineros 25"), 16, "debug dineros 26");
  std::ofstream(dir / "edited.txt") << edited;
  const test::GameOutput bad = Replay((dir / "edited.txt").string());
  EXPECT_EQ(bad.exitCode, 1) << bad.out;
  EXPECT_TRUE(bad.Has("the replay differs from the recording")) << bad.out;

  // Another version's recording, or one with an option a replay cannot give, is refused.
  std::string other = recording;
  other.replace(other.find("\nversion ") + 9,
                other.find('\n', other.find("\nversion ") + 1) - (other.find("\nversion ") + 9),
                "0.0.0-other");
  std::ofstream(dir / "other.txt") << other;
  const test::GameOutput refused = Replay((dir / "other.txt").string());
  EXPECT_EQ(refused.exitCode, 2) << refused.out;
  EXPECT_TRUE(refused.Has("was recorded by grallwick 0.0.0-other")) << refused.out;
  std::string city = recording;
  city.insert(city.find("option seed"), "option city /tmp/elsewhere.json\n");
  std::ofstream(dir / "city.txt") << city;
  const test::GameOutput cityRefused = Replay((dir / "city.txt").string());
  EXPECT_EQ(cityRefused.exitCode, 2) << cityRefused.out;
  EXPECT_TRUE(cityRefused.Has("its option city cannot be reproduced")) << cityRefused.out;
}

}  // namespace
}  // namespace gw
