/*
 * Fits a canvas to a window with one uniform scale and converts points both ways. CanvasMappingOf
 * climbs to the element's root object, takes its reference resolution and rectangle centre, and
 * has FitCanvas build the mapping. PixelToCanvas and CanvasToPixel undo each other, so a change to
 * one needs the matching change in the other.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace gw {

Vec2 CanvasScaler::ReferenceOf(const GameObject& canvas) noexcept {
  const auto* scaler = canvas.GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return kDefaultReference;
  const Vec2 r = scaler->referenceResolution;
  return (r.x > 0 && r.y > 0) ? r : kDefaultReference;
}

CanvasMapping FitCanvas(Vec2 reference, Vec2 canvasCentre, Vec2 windowSize) noexcept {
  // Written as a negated test so that a NaN size also falls back to the default.
  if (!(reference.x > 0 && reference.y > 0)) reference = CanvasScaler::kDefaultReference;
  // A window shrunk to nothing keeps a one-pixel mapping instead of a zero scale,
  // which could not be inverted for input.
  windowSize = glm::max(windowSize, Vec2{1, 1});
  CanvasMapping m;
  m.canvasCentre = canvasCentre;
  m.windowSize = windowSize;
  // The smaller ratio lets both sides fit: 1920x1080 in a 960x1080 window gives min(0.5, 1) = 0.5.
  m.scale = std::min(windowSize.x / reference.x, windowSize.y / reference.y);
  return m;
}

CanvasMapping CanvasMappingOf(const GameObject& element, Vec2 windowSize) noexcept {
  const Transform* top = &element.transform();
  while (top->parent()) top = top->parent();
  const GameObject& canvas = top->gameObject();
  return FitCanvas(CanvasScaler::ReferenceOf(canvas), ScreenRect(canvas).center(), windowSize);
}

Vec2 PixelToCanvas(const CanvasMapping& m, Vec2 pixel) noexcept {
  // Pixel y grows downwards, hence the swapped subtraction.
  const Vec2 fromCentre{pixel.x - m.windowSize.x * 0.5f, m.windowSize.y * 0.5f - pixel.y};
  return m.canvasCentre + fromCentre / m.scale;
}

Vec2 CanvasToPixel(const CanvasMapping& m, Vec2 canvas) noexcept {
  const Vec2 d = (canvas - m.canvasCentre) * m.scale;
  return {m.windowSize.x * 0.5f + d.x, m.windowSize.y * 0.5f - d.y};
}

}  // namespace gw
