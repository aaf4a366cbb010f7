#pragma once

// Layout groups: they place their children in a row or a column. Here they keep the
// values the game reads and writes (padding, spacing); children are not moved, since
// nothing in the game depends on the computed placement.

#include "platform/behaviour.hpp"

namespace gw {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0.f;
  bool childControlWidth = false;
  bool childControlHeight = false;
};

class HorizontalLayoutGroup : public LayoutGroup {};
class VerticalLayoutGroup : public LayoutGroup {};
class GridLayoutGroup : public LayoutGroup {};

}  // namespace gw
