#pragma once

// The rectangle of an interface element on the screen. Screen space is in pixels,
// origin at the bottom-left corner, x to the right, y up. The element's pivot sits at
// its object's transform position (x, y), so elements move with their parents; the
// size is sizeDelta times the x/y of the object's lossy scale.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace gw {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] float xMin() const noexcept { return x; }
  [[nodiscard]] float yMin() const noexcept { return y; }
  [[nodiscard]] float xMax() const noexcept { return x + width; }
  [[nodiscard]] float yMax() const noexcept { return y + height; }
  [[nodiscard]] Vec2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  [[nodiscard]] bool Contains(Vec2 p) const noexcept {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  // Size in pixels before scale.
  Vec2 sizeDelta{100.f, 100.f};
  // Where the transform position lies inside the rectangle: (0, 0) bottom-left,
  // (0.5, 0.5) centre, (1, 1) top-right.
  Vec2 pivot{0.5f, 0.5f};

  // The rectangle on the screen.
  [[nodiscard]] Rect rect() const noexcept;
  // The position relative to the parent (the local x/y of the transform).
  [[nodiscard]] Vec2 anchoredPosition() const noexcept;
  void SetAnchoredPosition(Vec2 p) noexcept;
  // Width and height at the current scale.
  [[nodiscard]] Vec2 size() const noexcept;
  void SetSizeWithCurrentAnchors(Vec2 size) noexcept { sizeDelta = size; }
};

// The screen rectangle of an object: its RectTransform's, or an empty rectangle at
// its transform position when it has none.
[[nodiscard]] Rect ScreenRect(const GameObject& object) noexcept;

// Screen-space interface (no camera): a screen point is the ray (x, y, z) along +Z.
// The world point where that ray meets the plane of the element (through its position,
// facing its forward axis); false when the element is turned edge-on to the screen.
[[nodiscard]] bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                      Vec3& worldPoint) noexcept;
// The same point in the element's local space (relative to its pivot).
[[nodiscard]] bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                      Vec2& localPoint) noexcept;
// True when the point lies inside the element's screen rectangle (edges included).
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform& rect,
                                                Vec2 screenPoint) noexcept;

}  // namespace gw
