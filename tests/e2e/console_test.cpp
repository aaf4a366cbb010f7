// The console's line language on its own: words, quotes, comments, number arguments
// and the error lines of unknown commands and bad arguments.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace gw::app {
namespace {

// Tests the console in three layers, from text to effect. Split turns a line into words,
// CommandArgs reads those words as numbers or throws, and Execute runs the registered command and
// turns what it throws into one error line. No game world is involved; output goes to a string.
TEST(ConsoleSplit, WordsQuotesAndComments) {
  using W = std::vector<std::string>;
  EXPECT_EQ(Console::Split("  tap   AcceptButton  "), (W{"tap", "AcceptButton"}));
  // A tab separates words as a space does, and a carriage return at the end is dropped, so it does
  // not become part of the number.
  EXPECT_EQ(Console::Split("wait\t2\r"), (W{"wait", "2"}));
  EXPECT_EQ(Console::Split("# all comment"), W{});
  EXPECT_EQ(Console::Split("show hud # the counters"), (W{"show", "hud"}));
  EXPECT_EQ(Console::Split("tap \"Two Words\" x"), (W{"tap", "Two Words", "x"}));
  EXPECT_EQ(Console::Split("say \"a # inside\""), (W{"say", "a # inside"}));
  // Quotes make a word even when nothing is between them, unlike an empty line, which has none.
  EXPECT_EQ(Console::Split("tap \"\""), (W{"tap", ""}));
  EXPECT_EQ(Console::Split("tap \"unclosed quote"), (W{"tap", "unclosed quote"}));
  EXPECT_EQ(Console::Split(""), W{});
}

TEST(ConsoleArgs, NumbersAreReadWholeOrRefused) {
  const CommandArgs a{{"cmd", "2.5", "-3", "+4", "5x", "nan", "inf", "1e3", "", "99999999999"}};
  EXPECT_FLOAT_EQ(a.Float(1), 2.5f);
  EXPECT_EQ(a.Int(2), -3);
  EXPECT_EQ(a.Int(3), 4);
  EXPECT_FLOAT_EQ(a.Float(7), 1000.f);
  for (std::size_t bad : {4u, 5u, 6u, 8u}) EXPECT_THROW((void)a.Float(bad), CommandError) << bad;
  // 2.5 and 1e3 are fine as Float but not as whole numbers, and the last word is too large for an
  // int.
  for (std::size_t bad : {1u, 4u, 7u, 8u, 9u}) EXPECT_THROW((void)a.Int(bad), CommandError) << bad;
  EXPECT_THROW((void)a.Word(10), CommandError);
  // Words are joined by one space each, so the empty word 8 leaves two spaces in a row.
  EXPECT_EQ(a.Rest(2), "-3 +4 5x nan inf 1e3  99999999999");
  EXPECT_THROW(a.Expect(0, 3), CommandError);
  EXPECT_THROW(a.Expect(10, 12), CommandError);
  // The command's own name is not counted, so ten words are nine arguments.
  EXPECT_NO_THROW(a.Expect(9, 9));
}

TEST(ConsoleExecute, ErrorsAreOneLineAndTheConsoleGoesOn) {
  Console c;
  int runs = 0;
  c.Register("count", "count N", "count to N", [&runs](const CommandArgs& a, Output& out) {
    // Checked before anything is added, so the refused calls leave runs untouched and the final 3
    // comes from "count 3" alone.
    a.Expect(1, 1);
    runs += a.Int(1);
    out.Line("counted");
  });
  c.Register("busy", "busy", "always busy",
             [](const CommandArgs&, Output&) { throw CommandFailed("busy right now"); });
  std::ostringstream text;
  Output out(text);
  EXPECT_FALSE(c.Execute("jump", out));
  EXPECT_FALSE(c.Execute("count", out));
  EXPECT_FALSE(c.Execute("count two", out));
  EXPECT_FALSE(c.Execute("busy", out));
  // A line with nothing but a comment succeeds and prints nothing.
  EXPECT_TRUE(c.Execute("   # nothing", out));
  EXPECT_TRUE(c.Execute("count 3", out));
  EXPECT_EQ(runs, 3);
  // Argument errors carry the command's usage, while a command that fails for its own reasons
  // gives just its message.
  EXPECT_EQ(text.str(),
            "error: unknown command: jump (try help)\n"
            "error: missing argument (usage: count N)\n"
            "error: not a whole number: two (usage: count N)\n"
            "error: busy right now\n"
            "counted\n");
  text.str("");
  EXPECT_TRUE(c.Execute("help", out));
  EXPECT_NE(text.str().find("count N"), std::string::npos);
  EXPECT_NE(text.str().find("help [COMMAND]"), std::string::npos);
  text.str("");
  EXPECT_TRUE(c.Execute("help count", out));
  EXPECT_EQ(text.str(), "count N  -  count to N\n");
}

}  // namespace
}  // namespace gw::app
