#pragma once

// What the console reaches of the game window: set by the window while one is open,
// empty otherwise (a headless run, or a build without the window). The console's
// `screenshot` and `window` commands go through it, so they exist in every build and
// answer with an error line when there is no window.

#include <functional>
#include <string>

#include "platform/math.hpp"

namespace gw::app {

struct WindowLink {
  // Writes a PNG of the window; false with why set when it cannot.
  std::function<bool(const std::string& path, std::string& why)> screenshot;
  // A left click at a pixel (top-left origin), sent through the window's own event
  // queue; the line says what the click reached.
  std::function<std::string(Vec2 pixel)> click;
  // Where an interface object is drawn: "NAME at X,Y size WxH" (its centre and size
  // in pixels); CommandFailed when nothing is named so.
  std::function<std::string(const std::string& name)> where;
  // The drawable size in pixels.
  std::function<Vec2()> size;
};

// The link of the window open now (all functions empty when none is).
[[nodiscard]] WindowLink& ActiveWindow() noexcept;

}  // namespace gw::app
