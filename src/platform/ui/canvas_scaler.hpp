#pragma once

// How an interface canvas is fitted to a real screen. A canvas is a root object with a
// rectangle; its elements are laid out in canvas units for a reference resolution.
// On a screen of another size the canvas is scaled uniformly so that the reference
// resolution fits whole, and centred: the canvas rectangle's centre sits at the
// screen's centre. One mapping serves drawing (canvas to pixels) and input (pixels
// to canvas), so a touch lands on the control drawn under it at any window size.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class CanvasScaler : public Behaviour {
 public:
  static constexpr Vec2 kDefaultReference{1920.f, 1080.f};
  // The screen size, in canvas units, that the canvas was laid out for.
  Vec2 referenceResolution = kDefaultReference;

  // The reference resolution of the canvas object: its enabled scaler's, else the
  // default. Non-positive sizes count as the default.
  [[nodiscard]] static Vec2 ReferenceOf(const GameObject& canvas) noexcept;
};

// Pixels have their origin at the top-left corner of the window, y down; canvas
// units have theirs where the canvas's layout puts it, y up.
struct CanvasMapping {
  Vec2 canvasCentre{0, 0};  // canvas point drawn at the window's centre
  Vec2 windowSize{1, 1};    // pixels
  float scale = 1;          // pixels per canvas unit
};

// The mapping for a canvas whose rectangle is centred at canvasCentre, laid out for
// reference, shown in a window of windowSize pixels.
[[nodiscard]] CanvasMapping FitCanvas(Vec2 reference, Vec2 canvasCentre, Vec2 windowSize) noexcept;
// The mapping of the canvas an element is on: its root object's rectangle and
// reference resolution. Drawing and input both take it from here.
[[nodiscard]] CanvasMapping CanvasMappingOf(const GameObject& element, Vec2 windowSize) noexcept;
[[nodiscard]] Vec2 PixelToCanvas(const CanvasMapping& m, Vec2 pixel) noexcept;
[[nodiscard]] Vec2 CanvasToPixel(const CanvasMapping& m, Vec2 canvas) noexcept;

}  // namespace gw
