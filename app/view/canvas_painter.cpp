#include "view/canvas_painter.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "view/glyph_atlas.hpp"

namespace gw::view {
namespace {

Color Times(Color a, Color b) noexcept {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The control whose graphic this is: a selectable on the object whose target graphic
// it is or, with no target set, the object's own.
const Selectable* ControlOf(const GameObject& g, const Graphic& graphic) {
  for (const auto& c : g.components())
    if (const auto* s = dynamic_cast<const Selectable*>(c.get()))
      if (!s->targetGraphic || s->targetGraphic.get() == &graphic) return s;
  return nullptr;
}

char32_t StyledCase(char32_t c, int style) noexcept {
  if ((style & FontStyles::UpperCase) && c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((style & FontStyles::LowerCase) && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c;
}

}  // namespace

Color StateColor(const Selectable& control, Color color, bool pressed) noexcept {
  if (!control.isActiveAndEnabled() || !control.IsInteractable())
    return Times(color, kDisabledTint);
  return pressed ? Times(color, kPressedTint) : color;
}

void CanvasPainter::AddRect(Vec2 topLeft, Vec2 size, Color c) {
  if (c.a <= 0.f || size.x <= 0.f || size.y <= 0.f) return;
  const float u = atlas_->whiteU(), v = atlas_->whiteV();
  quads_.push_back(
      UiQuad{{topLeft.x, topLeft.y, size.x, size.y}, {u, v, u, v}, {c.r, c.g, c.b, c.a}});
}

void CanvasPainter::AddGlyph(char32_t codePoint, Vec2 topLeft, Vec2 cell, Color c) {
  const GlyphAtlas::Glyph& g = atlas_->Find(codePoint);
  if (!g.visible || c.a <= 0.f) return;
  // The font's advance fills the cell's width; its line sits in the cell's middle.
  const float k = cell.x / atlas_->advance();
  const float top = topLeft.y + (cell.y - atlas_->fontSize() * k) * 0.5f;
  quads_.push_back(
      UiQuad{{topLeft.x + g.x0 * k, top + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k},
             {g.u0, g.v0, g.u1, g.v1},
             {c.r, c.g, c.b, c.a}});
}

float CanvasPainter::AddLine(std::string_view text, Vec2 topLeft, float cellWidth, Color color) {
  const Vec2 cell{cellWidth, cellWidth * 2.5f};
  float x = topLeft.x;
  for (std::size_t at = 0; at < text.size();) {
    AddGlyph(NextCodePoint(text.data(), text.size(), at), {x, topLeft.y}, cell, color);
    x += cellWidth;
  }
  return x - topLeft.x;
}

void CanvasPainter::AddCanvases(Scene& scene, Vec2 pixels, const CanvasLayer& layer,
                                const GameObject* pressed) {
  // A canvas is an active root object with a rectangle; its elements are drawn in
  // hierarchy order, parents below their children.
  canvases_.clear();
  for (GameObject* g : scene.objects())
    if (g && !g->transform().parent() && g->activeInHierarchy() && g->GetComponent<RectTransform>())
      canvases_.push_back(g);
  if (layer)
    std::stable_sort(
        canvases_.begin(), canvases_.end(),
        [&](const GameObject* a, const GameObject* b) { return layer(*a) < layer(*b); });
  drawnBySlider_.clear();
  for (GameObject* canvas : canvases_)
    canvas->VisitHierarchy(false, [&](GameObject& e) {
      AddElement(e, pixels, pressed);
      return true;
    });
}

void CanvasPainter::AddElement(GameObject& e, Vec2 pixels, const GameObject* pressed) {
  if (std::find(drawnBySlider_.begin(), drawnBySlider_.end(), &e) != drawnBySlider_.end()) return;
  const auto* graphic = e.GetComponent<Graphic>();
  const bool drawn = graphic && graphic->enabled();
  // A slider shows its value even where it has no picture of its own.
  const auto* slider = e.GetComponent<Slider>();
  if (!drawn && !slider) return;
  const float groupAlpha = CanvasGroup::Combined(e).alpha;
  if (groupAlpha <= 0.f) return;
  if (const auto* label = dynamic_cast<const Text*>(graphic)) {
    if (drawn) AddLabel(*label, pixels, groupAlpha);
    return;
  }
  const CanvasMapping m = CanvasMappingOf(e, pixels);
  const Rect r = ScreenRect(e);
  const Vec2 topLeft = CanvasToPixel(m, {r.xMin(), r.yMax()});
  const Vec2 size{r.width * m.scale, r.height * m.scale};
  const bool held = &e == pressed;

  if (drawn) {
    Color color = graphic->color;
    color.a *= groupAlpha;
    const Selectable* control = ControlOf(e, *graphic);
    if (control) color = StateColor(*control, color, held);
    const auto* image = dynamic_cast<const Image*>(graphic);
    // A filled image (bars, cooldowns) shows its fraction, from the left.
    const float fill =
        image && image->type == Image::Type::Filled ? static_cast<float>(image->fillAmount) : 1.f;
    AddRect(topLeft, {size.x * fill, size.y}, color);

    if (const auto* toggle = dynamic_cast<const Toggle*>(control)) {
      // A check box at the toggle's right end (clear of a label at its left): a dark
      // frame round a white inside, with a dark mark in the middle while on.
      const float box = size.y * 0.6f, margin = size.y * 0.2f;
      const Vec2 at{topLeft.x + size.x - margin - box, topLeft.y + margin};
      const auto square = [&](float inset, Color c) {
        AddRect(at + Vec2{inset, inset}, {box - 2 * inset, box - 2 * inset},
                StateColor(*toggle, {c.r, c.g, c.b, groupAlpha}, false));
      };
      square(0, kToggleMark);
      square(box * 0.15f, Color::white());
      if (toggle->isOn()) square(box * 0.3f, kToggleMark);
    }
  }
  if (slider) {
    // The fill up to the value, in the fill's own colour, and the handle at it.
    const float t = std::clamp(slider->normalizedValue(), 0.f, 1.f);
    Color fillColor{0.30f, 0.60f, 1.f, 1.f};
    if (GameObject* f = slider->fillRect.get()) {
      drawnBySlider_.push_back(f);
      if (const auto* fg = f->GetComponent<Graphic>()) fillColor = fg->color;
    }
    fillColor.a *= groupAlpha;
    AddRect(topLeft, {size.x * t, size.y}, StateColor(*slider, fillColor, false));
    if (GameObject* h = slider->handleRect.get()) drawnBySlider_.push_back(h);
    const float handle = std::max(size.y * 0.5f, 2.f);
    AddRect({topLeft.x + size.x * t - handle * 0.5f, topLeft.y - size.y * 0.15f},
            {handle, size.y * 1.3f}, StateColor(*slider, {0.95f, 0.95f, 0.95f, groupAlpha}, held));
  }
}

const std::vector<CanvasPainter::LaidGlyph>& CanvasPainter::LaidOut(const Text& label) {
  // Laying out parses the rich text: done again only when what it depends on changed.
  LabelLayout& l = labels_[label.GetInstanceID()];
  const Rect rect = ScreenRect(label.gameObject());
  if (l.read && l.text == label.text && l.rect == rect && l.fontSize == label.fontSize &&
      l.fontStyle == label.fontStyle && l.alignment == label.alignment &&
      l.wrap == label.enableWordWrapping && l.rich == label.richText)
    return l.glyphs;
  l.read = true;
  l.text = label.text;
  l.rect = rect;
  l.fontSize = label.fontSize;
  l.fontStyle = label.fontStyle;
  l.alignment = label.alignment;
  l.wrap = label.enableWordWrapping;
  l.rich = label.richText;
  l.glyphs.clear();
  const TextLayout layout = LayoutLabel(label);
  for (const TextLayout::Cell& c : layout.cells) {
    const auto i = static_cast<std::size_t>(c.character);
    const std::string& ch = layout.parsed.characters[i];
    std::size_t at = 0;
    l.glyphs.push_back({StyledCase(NextCodePoint(ch.data(), ch.size(), at), label.fontStyle), c.box,
                        layout.parsed.colorOf[i]});
  }
  return l.glyphs;
}

void CanvasPainter::AddLabel(const Text& label, Vec2 pixels, float alpha) {
  if (label.text.empty()) return;
  // Labels of objects long gone are dropped now and then.
  if (labels_.size() > 4096) labels_.clear();
  const CanvasMapping m = CanvasMappingOf(label.gameObject(), pixels);
  const Vec2 cell{label.characterWidth() * m.scale, label.lineHeight() * m.scale};
  for (const LaidGlyph& g : LaidOut(label)) {
    // A colour tag gives the letter its colour; the label's alpha still applies.
    Color color = g.color ? Color{g.color->r, g.color->g, g.color->b, g.color->a * label.color.a}
                          : label.color;
    color.a *= alpha;
    AddGlyph(g.code, CanvasToPixel(m, {g.box.xMin(), g.box.yMax()}), cell, color);
  }
}

}  // namespace gw::view
