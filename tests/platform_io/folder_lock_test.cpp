/*
 * Checks that a folder has one lock holder at a time and that the lock ends with its holder,
 * whether that is a dropped object or a killed process. Each test works in its own temporary
 * folder, which TearDown removes.
 */
#include "platform/io/folder_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gw {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gw-lock-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so dir can be set only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  std::string error;
  auto first = FolderLock::Acquire(dir, &error);
  ASSERT_TRUE(first) << error;
  bool inUse = false;
  EXPECT_FALSE(FolderLock::Acquire(dir, &error, &inUse));
  EXPECT_TRUE(inUse);
  EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
  first.reset();
  // The lock returned here is a temporary released at the end of the statement.
  EXPECT_TRUE(FolderLock::Acquire(dir, &error)) << error;
  // A link where the lock file should be is not followed.
  fs::remove(dir / FolderLock::kFileName);
  fs::create_symlink(dir / "elsewhere", dir / FolderLock::kFileName);
  EXPECT_FALSE(FolderLock::Acquire(dir, &error, &inUse));
  // The earlier call left inUse true, so Acquire has to clear it when it fails for another reason.
  EXPECT_FALSE(inUse);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(FolderLockTest, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto lock = FolderLock::Acquire(dir, nullptr);
    const char c = lock ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();  // held until killed
    _exit(0);
  }
  // With the write end closed here, read returns 0 instead of blocking if the child dies before it
  // writes.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');
  bool inUse = false;
  EXPECT_FALSE(FolderLock::Acquire(dir, nullptr, &inUse));
  EXPECT_TRUE(inUse);
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::string error;
  EXPECT_TRUE(FolderLock::Acquire(dir, &error)) << error;
}

}  // namespace
}  // namespace gw
