#include <optional>
#include <string>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// A label 200 × 100 px with its top-left corner at (0, 100): 20 columns of 10 px and
// lines of 25 px (font size 20).
class TextLinkTest : public test::WorldTest {
 protected:
  GameObject& object = scene().Create("EULA");
  Text& label = object.AddComponent<Text>();
  void SetUp() override {
    auto& rt = object.AddComponent<RectTransform>();
    rt.pivot = {0, 1};
    rt.sizeDelta = {200, 100};
    object.transform().localPosition = {0, 100, 0};
    label.fontSize = 20;
  }
  // The centre of cell (column, line).
  static Vec2 Cell(int column, int line) {
    return {column * 10.f + 5.f, 100.f - line * 25.f - 12.5f};
  }
};

TEST_F(TextLinkTest, ParsingStripsTagsKeepsLiteralAnglesAndCollectsLinks) {
  ParsedText p = ParseRichText(
      "Go <#FF0000><size=32>now</color></size> <link=\"terms\">Terms</link> a < b <3<br>end");
  EXPECT_EQ(p.Joined(), "Go now Terms a < b <3\nend");
  ASSERT_EQ(p.links.size(), 1u);
  EXPECT_EQ(p.links[0].id, "terms");
  EXPECT_EQ(p.links[0].text, "Terms");
  EXPECT_EQ(p.links[0].firstCharacter, 7);
  label.text = "<b>Bold</b>";
  EXPECT_EQ(label.GetParsedText(), "Bold");
  label.richText = false;
  EXPECT_EQ(label.GetParsedText(), "<b>Bold</b>");
}

TEST_F(TextLinkTest, FindsTheLinkUnderAPointAcrossWrappedLines) {
  // "Read the " (9) + "Terms" at columns 9-13; " and the " ; "Privacy Policy" does not
  // fit after column 18 and wraps to line 1.
  label.text = "Read the <link=\"1\">Terms</link> and <link=\"0\">Privacy Policy</link>.";
  EXPECT_EQ(FindIntersectingLink(label, Cell(9, 0)), 0);
  EXPECT_EQ(FindIntersectingLink(label, Cell(13, 0)), 0);
  EXPECT_EQ(FindIntersectingLink(label, Cell(14, 0)), -1);  // the space after
  EXPECT_EQ(FindIntersectingLink(label, Cell(0, 1)), 1);    // wrapped "Privacy"
  EXPECT_EQ(FindIntersectingLink(label, Cell(7, 1)), 1);    // the space inside the link
  EXPECT_EQ(FindIntersectingLink(label, Cell(14, 1)), -1);  // the full stop
  EXPECT_EQ(FindIntersectingLink(label, Cell(3, 3)), -1);   // below the text
  EXPECT_EQ(FindIntersectingLink(label, {-5, 90}), -1);     // left of the label
  EXPECT_EQ(FindIntersectingLinkId(label, Cell(2, 1)), std::optional<std::string>("0"));
  EXPECT_EQ(FindIntersectingLinkId(label, Cell(2, 0)), std::nullopt);
  EXPECT_EQ(LinkCenter(label, 1), std::optional<Vec2>(Cell(0, 1)));
}

TEST_F(TextLinkTest, LineBreaksLongWordsAndMultibyteCharacters) {
  // <br> starts a new line; a word longer than the line is cut; each code point is one
  // cell whatever its byte length.
  label.text = "ab<br><link=x>ABCDEFGHIJKLMNOPQRSTUVWXY</link> <link=\"jp\">利用規約</link>";
  EXPECT_EQ(FindIntersectingLink(label, Cell(1, 0)), -1);
  EXPECT_EQ(FindIntersectingLink(label, Cell(19, 1)), 0);
  EXPECT_EQ(FindIntersectingLink(label, Cell(4, 2)), 0);  // "Y", cut to the next line
  EXPECT_EQ(FindIntersectingLink(label, Cell(6, 2)), 1);  // the second of 利用規約
  EXPECT_EQ(FindIntersectingLink(label, Cell(9, 2)), 1);
  EXPECT_EQ(FindIntersectingLink(label, Cell(10, 2)), -1);
}

TEST_F(TextLinkTest, AlignmentMovesTheCellsAndHiddenLabelsHaveNoLinks) {
  label.text = "<link=a>abcd</link>";
  label.alignment = TextAlignment::Center;  // 4 columns centred: x 80..120, line in the middle
  EXPECT_EQ(FindIntersectingLink(label, {85, 50}), 0);
  EXPECT_EQ(FindIntersectingLink(label, {75, 50}), -1);
  EXPECT_EQ(FindIntersectingLink(label, Cell(0, 0)), -1);
  label.alignment = TextAlignment::BottomRight;
  EXPECT_EQ(FindIntersectingLink(label, {195, 5}), 0);
  // Without word wrap a long line runs on past the label's right edge.
  label.alignment = TextAlignment::TopLeft;
  label.enableWordWrapping = false;
  label.text = "aaaaaaaaaa aaaaaaaaaa <link=far>b</link>";
  EXPECT_EQ(FindIntersectingLink(label, Cell(22, 0)), 0);
  object.SetActive(false);
  EXPECT_EQ(FindIntersectingLink(label, Cell(22, 0)), -1);
}

TEST(RichTextColorTest, ColourTagsNestAndEachCharacterKeepsItsOwn) {
  // "a" plain, "b" red, "c" green inside it, "d" red again, "e" plain; the <br> keeps
  // the colour open around it; an unreadable colour still needs its </color>.
  const ParsedText p =
      ParseRichText("a<color=#FF0000>b<#00FF00>c</color>d<br></color>e<color=nope>f</color>g");
  ASSERT_EQ(p.Joined(), "abcd\nefg");
  ASSERT_EQ(p.colorOf.size(), p.characters.size());
  const std::optional<Color> red = Color::red(), green = Color::green();
  const std::optional<Color> expected[] = {std::nullopt, red,          green,        red,
                                           red,          std::nullopt, std::nullopt, std::nullopt};
  for (std::size_t i = 0; i < p.characters.size(); ++i) {
    SCOPED_TRACE(p.characters[i]);
    EXPECT_EQ(p.colorOf[i], expected[i]);
  }
  // A stray </color> pops nothing; plain text has no colours.
  EXPECT_EQ(ParseRichText("</color>x").colorOf, std::vector<std::optional<Color>>{std::nullopt});
  EXPECT_EQ(ParseRichText("<#FF0000>x", false).colorOf.front(), std::nullopt);
}

TEST(RichTextColorTest, ReadsTheColourForms) {
  struct Case {
    const char* value;
    std::optional<Color> color;
  };
  const Case cases[] = {
      {"#FF8000", Color{1.f, 128 / 255.f, 0.f}},
      {"#ff800080", Color{1.f, 128 / 255.f, 0.f, 128 / 255.f}},
      {"#F80", Color{1.f, 136 / 255.f, 0.f}},
      {"#F808", Color{1.f, 136 / 255.f, 0.f, 136 / 255.f}},
      {"Yellow", Color{1.f, 1.f, 0.f}},
      {"#FF80G0", std::nullopt},
      {"#12345", std::nullopt},
      {"#", std::nullopt},
      {"teal", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<Color> got = ParseTagColor(c.value);
    ASSERT_EQ(got.has_value(), c.color.has_value());
    if (c.color) {
      EXPECT_TRUE(ApproximatelyEqual(*got, *c.color));
    }
  }
}

}  // namespace
}  // namespace gw
