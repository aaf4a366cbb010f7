#pragma once

// Lays out the interface as rectangles to draw: every active canvas of a scene from
// its UI objects (images as coloured rectangles, texts letter by letter in their
// rich-text colours, buttons, toggles and sliders in their states, transparency
// groups' alpha), and the window's own overlays (the console pane, the map's
// markers). It only computes; the scene painter uploads the list and draws it in one
// call. The list is reused from frame to frame.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace gw {
class Scene;
class GameObject;
class Selectable;
}  // namespace gw

namespace gw::view {

class GlyphAtlas;

// One rectangle: x, y, width, height in pixels (top-left origin), its texture
// coordinates in the glyph atlas (u0, v0, u1, v1) and its colour.
struct UiQuad {
  float rect[4];
  float uv[4];
  float color[4];
};

// The tints of a control's graphic by its state (multiplied into its colour).
inline constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.f};
inline constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// A toggle's check box frame and mark.
inline constexpr Color kToggleMark{0.12f, 0.12f, 0.12f, 1.f};

class CanvasPainter {
 public:
  explicit CanvasPainter(const GlyphAtlas& atlas) : atlas_(&atlas) {}

  // The drawing layer of a canvas (a root object with a rectangle): canvases are
  // drawn from the lowest layer up, in scene order within one.
  using CanvasLayer = std::function<int(const GameObject& canvas)>;

  void Clear() { quads_.clear(); }
  // Every active canvas of the scene, fitted to a window of pixels; pressed is the
  // control a finger or the mouse holds down now (drawn pressed), or null.
  void AddCanvases(Scene& scene, Vec2 pixels, const CanvasLayer& layer, const GameObject* pressed);
  // A plain rectangle at a pixel position (top-left corner).
  void AddRect(Vec2 topLeft, Vec2 size, Color color);
  // One line of plain text with its top-left corner at a pixel position, each letter
  // a cell of cellWidth pixels; the width drawn.
  float AddLine(std::string_view text, Vec2 topLeft, float cellWidth, Color color);

  [[nodiscard]] const std::vector<UiQuad>& quads() const noexcept { return quads_; }

 private:
  // A letter of a label as laid out, in canvas units.
  struct LaidGlyph {
    char32_t code;
    Rect box;
    std::optional<Color> color;
  };
  // A label's layout with what it was made from.
  struct LabelLayout {
    bool read = false;
    std::string text;
    Rect rect;
    float fontSize = 0;
    int fontStyle = 0;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = false, rich = false;
    std::vector<LaidGlyph> glyphs;
  };
  const std::vector<LaidGlyph>& LaidOut(const Text& label);
  void AddElement(GameObject& element, Vec2 pixels, const GameObject* pressed);
  void AddLabel(const Text& label, Vec2 pixels, float alpha);
  // A glyph in a cell of the given pixel box (top-left, size).
  void AddGlyph(char32_t codePoint, Vec2 topLeft, Vec2 cell, Color color);

  const GlyphAtlas* atlas_;
  std::vector<UiQuad> quads_;
  std::vector<GameObject*> canvases_;
  // Parts of sliders that the slider draws itself.
  std::vector<const GameObject*> drawnBySlider_;
  std::unordered_map<int, LabelLayout> labels_;
};

// The colour of a control's graphic in its state: disabled when the control is off or
// does not take input, pressed while held.
[[nodiscard]] Color StateColor(const Selectable& control, Color color, bool pressed) noexcept;

}  // namespace gw::view
