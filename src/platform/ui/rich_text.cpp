/*
 * Turns tagged text into positioned character cells in two stages. ParseRichText strips the tags
 * and records, for each visible character, the link and colour in force at that point.
 * LayoutRichText then breaks those characters into lines and columns, and only afterwards computes
 * screen boxes, since centred and right-aligned lines need their final width first. Cells refer to
 * characters by index, so the parsed text travels with them in the same TextLayout.
 */
#include "platform/ui/rich_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gw {
namespace {

// Length in bytes of the UTF-8 sequence starting with byte c (1 for a stray byte).
std::size_t CodePointLength(unsigned char c) noexcept {
  // Only the lead byte is examined; the bytes after it are not checked, and the caller limits the
  // length to what is left of the text.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

// The length of the tag starting at text[i] (including '<' and '>'), or 0 when the
// '<' there does not start a tag.
std::size_t TagLength(std::string_view text, std::size_t i) noexcept {
  std::size_t j = i + 1;
  if (j < text.size() && text[j] == '/') ++j;
  if (j >= text.size()) return 0;
  unsigned char first = static_cast<unsigned char>(text[j]);
  if (!std::isalpha(first) && first != '#') return 0;
  for (std::size_t k = j; k < text.size() && k - i <= 128; ++k) {
    // In "a<b<i>" the first '<' yields 0 here and stays plain text, while "<i>" is matched on its
    // own when the parser gets to it.
    if (text[k] == '<') return 0;
    if (text[k] == '>') return k - i + 1;
  }
  return 0;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 0x7F can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The value of a tag like link="id", link='id' or link=id.
std::string TagValue(std::string_view body) {
  auto eq = body.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view v = body.substr(eq + 1);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // Quotes go only as a matching pair; the size check keeps a lone quote from counting as both
  // ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(const std::string& c) noexcept {
  return c == " " || c == "\t";
}

}  // namespace

std::string ParsedText::Joined() const {
  std::string out;
  for (const auto& c : characters) out += c;
  return out;
}

std::optional<Color> ParseTagColor(std::string_view v) noexcept {
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    // #RGB and #RGBA repeat each digit; #RRGGBB and #RRGGBBAA give each channel whole.
    const bool shortForm = v.size() == 3 || v.size() == 4;
    if (!shortForm && v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha stays 1 when the value has only three channels.
    float channel[4] = {1, 1, 1, 1};
    const std::size_t width = shortForm ? 1 : 2;
    for (std::size_t i = 0; i * width < v.size(); ++i) {
      int value = 0;
      for (std::size_t k = 0; k < width; ++k) {
        const int d = HexDigit(v[i * width + k]);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
      }
      // Multiplying by 17 repeats the hex digit: 8 becomes 136 (0x88) and F becomes 255.
      if (shortForm) value *= 17;
      channel[i] = static_cast<float>(value) / 255.f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNamed[] = {
      {"black", Color::black()},
      {"blue", Color::blue()},
      {"green", Color::green()},
      {"orange", Color{1.f, 0.5f, 0.f}},
      {"purple", Color{0.627f, 0.125f, 0.941f}},
      {"red", Color::red()},
      {"white", Color::white()},
      {"yellow", Color{1.f, 1.f, 0.f}},
  };
  const std::string lower = Lower(v);
  for (const Named& n : kNamed)
    if (lower == n.name) return n.color;
  return std::nullopt;
}

// characters, linkOf and colorOf grow together, one entry each per visible character, so one index
// serves all three. Keep this in any new branch that emits a character.
ParsedText ParseRichText(std::string_view text, bool richText) {
  ParsedText p;
  // Links do not nest: a new link tag replaces the open one, and the closing tag returns to -1
  // rather than to an outer link.
  int openLink = -1;
  // The colours pushed by open colour tags, innermost last.
  std::vector<std::optional<Color>> colors;
  for (std::size_t i = 0; i < text.size();) {
    if (richText && text[i] == '<') {
      if (std::size_t n = TagLength(text, i)) {
        std::string_view body = text.substr(i + 1, n - 2);
        std::string name = Lower(body.substr(0, body.find_first_of("= ")));
        if (name == "br") {
          p.characters.emplace_back("\n");
          p.linkOf.push_back(openLink);
          p.colorOf.push_back(colors.empty() ? std::nullopt : colors.back());
        } else if (name == "color") {
          colors.push_back(ParseTagColor(TagValue(body)));
        } else if (name.starts_with('#')) {
          // The short form has no '=', so the whole body, '#' included, is the colour value.
          colors.push_back(ParseTagColor(body));
        } else if (name == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (name == "link") {
          p.links.push_back({TagValue(body), {}, static_cast<int>(p.characters.size()), 0});
          openLink = static_cast<int>(p.links.size()) - 1;
        } else if (name == "/link") {
          openLink = -1;
        }
        // Every recognised tag is skipped here, including those with no branch above such as <b>
        // or <size=32>, so they leave no visible characters.
        i += n;
        continue;
      }
    }
    // A sequence cut off by the end of the text keeps just the bytes that remain.
    std::size_t len =
        std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string ch(text.substr(i, len));
    i += len;
    // Dropping the carriage return makes "\r\n" count as a single line break.
    if (ch == "\r") continue;
    if (openLink >= 0) {
      p.links[openLink].text += ch;
      ++p.links[openLink].characterCount;
    }
    p.characters.push_back(std::move(ch));
    p.linkOf.push_back(openLink);
    p.colorOf.push_back(colors.empty() ? std::nullopt : colors.back());
  }
  return p;
}

TextLayout LayoutRichText(std::string_view text, bool richText, Rect rect, float characterWidth,
                          float lineHeight, TextAlignment alignment, bool wordWrap) {
  TextLayout layout;
  layout.parsed = ParseRichText(text, richText);
  const auto& chars = layout.parsed.characters;
  // Zero or negative cell sizes fall back to 1, which keeps the division by cw below defined.
  const float cw = characterWidth > 0.f ? characterWidth : 1.f;
  const float lh = lineHeight > 0.f ? lineHeight : 1.f;
  int maxColumns = 0;  // 0: no limit
  // At least one column remains even when the rectangle is narrower than a cell. Width 100 with
  // 18-pixel cells gives 5 columns.
  if (wordWrap && rect.width > 0.f)
    maxColumns = std::max(1, static_cast<int>(std::floor(rect.width / cw)));

  // First place characters on (line, column); positions on the screen come after,
  // once every line's width is known.
  struct Placed {
    int character, line, column;
  };
  std::vector<Placed> placed;
  std::vector<int> lineWidth{0};  // columns used, trailing spaces excluded
  int line = 0, column = 0;
  auto newLine = [&] {
    ++line;
    column = 0;
    lineWidth.push_back(0);
  };
  for (std::size_t i = 0; i < chars.size();) {
    if (chars[i] == "\n") {
      newLine();
      ++i;
      continue;
    }
    if (IsSpace(chars[i])) {
      // A space that no longer fits on the line is where the line breaks: dropped.
      if (maxColumns == 0 || column < maxColumns)
        placed.push_back({static_cast<int>(i), line, column++});
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < chars.size() && chars[end] != "\n" && !IsSpace(chars[end])) ++end;
    int wordLength = static_cast<int>(end - i);
    // With 10 columns, a 5-letter word at column 6 would need 11 and moves down whole. At column 0
    // no break is made, as it would only leave an empty line before an overlong word.
    if (maxColumns > 0 && column > 0 && column + wordLength > maxColumns) newLine();
    for (; i < end; ++i) {
      if (maxColumns > 0 && column >= maxColumns) newLine();  // a word longer than a line
      placed.push_back({static_cast<int>(i), line, column++});
      // Only words update the width, so a space counts once a word follows it: "ab " is 2 columns
      // wide, "ab c" is 4.
      lineWidth[line] = column;
    }
  }
  layout.lineCount = line + 1;

  // This relies on TextAlignment listing its values row by row, three to a row: Center is 4,
  // giving h 1 and v 1.
  const int h = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int v = static_cast<int>(alignment) / 3;  // 0 top, 1 middle, 2 bottom
  const float total = layout.lineCount * lh;
  float top = rect.yMax();
  // Text taller than the rectangle spills equally past both edges: height 100 with 135 of text
  // starts 17.5 above the top.
  if (v == 1) top = rect.yMax() - (rect.height - total) * 0.5f;
  if (v == 2) top = rect.y + total;
  layout.cells.reserve(placed.size());
  for (const Placed& pc : placed) {
    float width = lineWidth[pc.line] * cw;
    float left = rect.x;
    if (h == 1) left = rect.x + (rect.width - width) * 0.5f;
    if (h == 2) left = rect.xMax() - width;
    float y = top - (pc.line + 1) * lh;
    layout.cells.push_back({pc.character, pc.line, Rect{left + pc.column * cw, y, cw, lh}});
  }
  return layout;
}

TextLayout LayoutLabel(const Text& label) {
  return LayoutRichText(label.text, label.richText, ScreenRect(label.gameObject()),
                        label.characterWidth(), label.lineHeight(), label.alignment,
                        label.enableWordWrapping);
}

}  // namespace gw
