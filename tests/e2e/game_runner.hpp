#pragma once

// Runs the built grallwick on a console script in a fresh data folder, as a player or
// CI runs it, and hands back what it printed and its exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace gw::test {

struct GameOutput {
  std::string out;
  int exitCode = -1;
  [[nodiscard]] bool Has(std::string_view text) const {
    return out.find(text) != std::string::npos;
  }
};

// A word for the shell, single-quoted.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class GameRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grallwick-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs the game on a script (its lines joined by '\n') with extra options, at a
  // fixed local date so that daily rules replay the same way.
  GameOutput Play(const std::string& script, const std::string& options = "",
                  const std::string& stdinFrom = "/dev/null") {
    const std::filesystem::path file = dir / ("script" + std::to_string(++scripts) + ".txt");
    std::ofstream(file) << script;
    const std::string cmd = shellPrefix + Quote(GRALLWICK_BIN) + " --data-dir " +
                            Quote((dir / dataName).string()) + " --script " + Quote(file.string()) +
                            " --now \"2026-03-01 10:00\" " + options + " < " + stdinFrom + " 2>&1";
    return Exec(cmd);
  }
  static GameOutput Exec(const std::string& cmd) {
    GameOutput r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  // The lines printed by the n-th (from 0) "show TOPIC" command, up to the next command.
  static std::string Shown(const std::string& out, std::string_view topic, int n) {
    const std::string head = "> show " + std::string(topic) + "\n";
    std::size_t at = 0;
    for (int i = 0; i <= n; ++i) {
      at = out.find(head, at);
      if (at == std::string::npos) return {};
      at += head.size();
    }
    return out.substr(at, out.find("> ", at) - at);
  }

  std::filesystem::path dir;
  // The data folder under dir that Play runs on (a new name starts a new player).
  std::string dataName = "data";
  int scripts = 0;
  // Shell words run before the game in the same shell (limits, ignored signals).
  std::string shellPrefix;
};

}  // namespace gw::test
