// End to end: the save as a player sees it at the console when the store refuses to
// write.
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

class SaveE2eTest : public test::GameRunner {};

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

}  // namespace
}  // namespace gw
