// End to end: the save as a player sees it at the console when the store refuses to
// write.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class SaveE2eTest : public test::GameRunner {
 protected:
  // A game started on the data folder that reads its commands from a pipe held here,
  // running once it has answered a first command.
  struct Running {
    pid_t pid = -1;
    int commands = -1;
    int output = -1;
  };
  Running Start() {
    Running r;
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return r;
    r.pid = ::fork();
    if (r.pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(in[1]);
      ::close(out[0]);
      const std::string data = (dir / "data").string();
      ::execl(GRALLWICK_BIN, GRALLWICK_BIN, "--data-dir", data.c_str(), "--now", "2026-03-01 10:00",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    r.commands = in[1];
    r.output = out[0];
    // Booted (and holding the folder) once it answers.
    const std::string command = "show hud\n";
    if (::write(r.commands, command.data(), command.size()) < 0) return r;
    std::string seen;
    char buf[256];
    while (seen.find("Dineros: ") == std::string::npos) {
      const ssize_t n = ::read(r.output, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    return r;
  }
  static int Wait(const Running& r) {
    int status = 0;
    ::waitpid(r.pid, &status, 0);
    ::close(r.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string SettingsBytes() const {
    std::ifstream in(dir / "data" / "settings.db", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(SaveE2eTest, AStoreThatCannotWriteGivesAnErrorLineAndAFailedQuit) {
  const test::GameOutput first = Play("tap AcceptButton\nwait 2\ndebug dineros 10\nsave\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_TRUE(first.Has("\nsaved\n")) << first.out;

  // No file may grow: the database and its journal refuse every write. (The signal a
  // process gets for it is ignored, so the writes fail instead.)
  shellPrefix = "trap '' XFSZ; ulimit -f 0; ";
  const test::GameOutput full = Play("wait 2\ndebug dineros 5\nsave\nshow hud\nquit\n");
  EXPECT_TRUE(full.Has("error: line 3: Save failed: ")) << full.out;
  EXPECT_FALSE(full.Has("\nsaved\n")) << full.out;
  EXPECT_TRUE(full.Has("Dineros: 515\n")) << "the game goes on with the money:\n" << full.out;
  EXPECT_TRUE(full.Has("grallwick: quit without saving: ")) << full.out;
  EXPECT_NE(full.exitCode, 0) << full.out;

  shellPrefix.clear();
  const test::GameOutput after = Play("wait 2\nshow hud\n");
  EXPECT_EQ(after.exitCode, 0) << after.out;
  EXPECT_TRUE(after.Has("Dineros: 510\n")) << "the last confirmed save:\n" << after.out;
}

TEST_F(SaveE2eTest, AnUnreadableRecordAtStartIsSaidOnceAndItsTextKept) {
  ASSERT_EQ(Play("tap AcceptButton\nwait 2\nquit\n").exitCode, 0);
  const std::string broken = "{\"Dineros\": 5000, \"models\": [";
  for (const char* mode : {"--offline", ""}) {
    SCOPED_TRACE(mode);
    {
      // Damaged by something outside the game (a disk fault, a hand edit).
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir / "data" / "settings.db").c_str(), &db), SQLITE_OK);
      const std::string sql =
          "UPDATE settings SET value = CAST('" + broken + "' AS BLOB) WHERE key = '_FINALDATA'";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    const test::GameOutput r = Play("wait 2\nshow hud\nshow log\n", mode);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string warning =
        "warning: the saved game could not be read, a new game starts; its text is kept under "
        "_UNREADABLEDATA\n";
    const auto at = r.out.find(warning);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(warning, at + 1), std::string::npos) << "said once:\n" << r.out;
    EXPECT_TRUE(r.Has("Unreadable save record kept under _UNREADABLEDATA\n")) << r.out;
    EXPECT_TRUE(r.Has("Dineros: 500\n")) << r.out;
  }
}

TEST_F(SaveE2eTest, ASecondGameOnAFolderInUseRefusesAndAKilledOneLeavesNoLock) {
  ASSERT_EQ(Play("tap AcceptButton\nwait 2\ndebug dineros 10\nquit\n").exitCode, 0);
  Running first = Start();
  ASSERT_GT(first.pid, 0);
  const std::string before = SettingsBytes();
  const test::GameOutput second = Play("wait 2\ndebug dineros 99\nsave\nquit\n");
  EXPECT_NE(second.exitCode, 0) << second.out;
  EXPECT_TRUE(second.Has("the data folder " + (dir / "data").string() +
                         " is in use by another running game"))
      << second.out;
  EXPECT_FALSE(second.Has("saved")) << second.out;
  EXPECT_EQ(SettingsBytes(), before) << "the first game's store is untouched";
  ::close(first.commands);  // the input ends: the first game quits and saves
  EXPECT_EQ(Wait(first), 0);

  Running killed = Start();
  ASSERT_GT(killed.pid, 0);
  ::kill(killed.pid, SIGKILL);
  ::close(killed.commands);
  Wait(killed);
  const test::GameOutput next = Play("wait 2\nshow hud\n");
  EXPECT_EQ(next.exitCode, 0) << next.out;
  EXPECT_TRUE(next.Has("Dineros: 510\n")) << next.out;
}

}  // namespace
}  // namespace gw
