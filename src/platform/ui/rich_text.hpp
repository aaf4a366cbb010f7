#pragma once

// Parsing and layout of rich text for labels (see text.hpp for the layout rules).
// A tag is '<', an optional '/', then a letter or '#', up to the next '>' with no '<'
// in between (at most 128 characters); anything else is plain text. Characters are
// UTF-8 code points.
//
// Colour tags nest: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color="red">
// (black, blue, green, orange, purple, red, white, yellow) and the short <#RRGGBB>
// each push a colour that </color> pops. A colour that cannot be read is pushed as
// "the label's own", so that its </color> still closes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace gw {

struct TextLink {
  std::string id;      // the tag's value, quotes removed
  std::string text;    // the visible text inside the link
  int firstCharacter;  // index of its first visible character
  int characterCount;
};

struct ParsedText {
  std::vector<std::string> characters;  // visible code points; "\n" for a line break
  std::vector<int> linkOf;              // per character: link index or −1
  // Per character: the colour its tags give it, or none for the label's own.
  std::vector<std::optional<Color>> colorOf;
  std::vector<TextLink> links;
  [[nodiscard]] std::string Joined() const;
};

[[nodiscard]] ParsedText ParseRichText(std::string_view text, bool richText = true);

// A colour tag's value ("#FF8000", "#ff800080", "#F80", "red"); none when it is
// none of these.
[[nodiscard]] std::optional<Color> ParseTagColor(std::string_view value) noexcept;

struct TextLayout {
  struct Cell {
    int character;  // index into ParsedText::characters
    int line;
    Rect box;  // screen rectangle of the character
  };
  ParsedText parsed;
  std::vector<Cell> cells;  // placed characters (line breaks and wrapped-away spaces have none)
  int lineCount = 0;
};

// Lays out the text in rect with cells characterWidth × lineHeight.
[[nodiscard]] TextLayout LayoutRichText(std::string_view text, bool richText, Rect rect,
                                        float characterWidth, float lineHeight,
                                        TextAlignment alignment, bool wordWrap);
[[nodiscard]] TextLayout LayoutLabel(const Text& label);

}  // namespace gw
