#pragma once

// A rich-text label. The text may hold tags (<b>, <color=#FF0000>, <#00A4FF>,
// <size=32>, <link="id">…</link>, <br> for a new line); they are kept in `text` as
// written and stripped when the label is laid out.
//
// Layout (for link lookup and for what the console prints): every visible character
// is one cell fontSize × 0.5 pixels wide and fontSize × 1.25 pixels high, whatever
// its script; lines are filled from the top of the label's screen rectangle, words
// wrap at spaces when enableWordWrapping (a word longer than a line is cut), "<br>"
// and '\n' start a new line, and lines are placed after `alignment`. Size tags do not
// change the cell size: a compromise that keeps the layout simple and predictable.

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.hpp"
#include "platform/ui/graphic.hpp"

namespace gw {

// Style flags of a label (FontStyles::Bold | FontStyles::Italic).
struct FontStyles {
  enum : int {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
  };
};

enum class TextAlignment : int {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

class Text : public Graphic {
 public:
  std::string text;
  int fontStyle = FontStyles::Normal;
  float fontSize = 36.f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool enableWordWrapping = true;
  // Tags are read as tags; false shows them as plain characters.
  bool richText = true;

  void SetText(std::string_view value) { text = value; }
  // The text as shown: tags stripped, "<br>" as '\n'.
  [[nodiscard]] std::string GetParsedText() const;
  [[nodiscard]] float characterWidth() const noexcept { return fontSize * 0.5f; }
  [[nodiscard]] float lineHeight() const noexcept { return fontSize * 1.25f; }
};

// The index (in order of appearance, from 0) of the link of the label under a screen
// point, or −1 when the point is over no character of a link. A label that is not
// active and enabled has no links under any point.
[[nodiscard]] int FindIntersectingLink(const Text& label, Vec2 screenPoint);
// The id of that link (the value of its link tag), or none.
[[nodiscard]] std::optional<std::string> FindIntersectingLinkId(const Text& label,
                                                                Vec2 screenPoint);
// The screen centre of the first character of link `index`, or none (for tests and the
// console: "click the privacy link").
[[nodiscard]] std::optional<Vec2> LinkCenter(const Text& label, int index);

}  // namespace gw
