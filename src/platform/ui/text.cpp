/*
 * Answers questions about a label by parsing or laying it out afresh on each call, so results
 * follow the current text, size and rectangle. A link index therefore holds only while the text
 * and its richText flag stay unchanged.
 */
#include "platform/ui/text.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/rich_text.hpp"

namespace gw {

std::string Text::GetParsedText() const {
  return ParseRichText(text, richText).Joined();
}

int FindIntersectingLink(const Text& label, Vec2 screenPoint) {
  if (!label.isActiveAndEnabled()) return -1;
  TextLayout layout = LayoutLabel(label);
  for (const auto& cell : layout.cells) {
    const Rect& b = cell.box;
    // Half-open boxes, so a point on a shared edge belongs to one character only.
    if (screenPoint.x >= b.x && screenPoint.x < b.xMax() && screenPoint.y > b.y &&
        screenPoint.y <= b.yMax())
      return layout.parsed.linkOf[cell.character];
  }
  return -1;
}

std::optional<std::string> FindIntersectingLinkId(const Text& label, Vec2 screenPoint) {
  int index = FindIntersectingLink(label, screenPoint);
  if (index < 0) return std::nullopt;
  // Parsing the same text again gives the same links, so the index is in range.
  return ParseRichText(label.text, label.richText).links[index].id;
}

std::optional<Vec2> LinkCenter(const Text& label, int index) {
  TextLayout layout = LayoutLabel(label);
  if (index < 0 || index >= static_cast<int>(layout.parsed.links.size())) return std::nullopt;
  for (const auto& cell : layout.cells)
    if (layout.parsed.linkOf[cell.character] == index) return cell.box.center();
  // Reached when the link has no placed character, such as an empty one.
  return std::nullopt;
}

}  // namespace gw
