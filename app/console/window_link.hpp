#pragma once

// What the console reaches of the game window: set by the window while one is open,
// empty otherwise (a headless run, or a build without the window). The console's
// `screenshot` and `window` commands go through it, so they exist in every build and
// answer with an error line when there is no window.

#include <functional>
#include <string>
#include <vector>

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
  // Mouse or finger input sent through the window's event queue: finger -1 is the
  // mouse ("down", "move", "up" of its left button), 0 and up the fingers of a touch
  // screen. The line says what it reached ("" when nothing was reached).
  std::function<std::string(int finger, const std::string& phase, Vec2 pixel)> pointer;
  // A key of the window pressed or let go, by its name ("W", "Space", "F12", "`");
  // CommandFailed for a name the window has no key for.
  std::function<std::string(const std::string& key, bool down)> key;
  // Text typed at the window's keyboard (it reaches the console pane while open).
  std::function<std::string(const std::string& text)> type;
  // Closes the window as its close button does (the game quits and saves).
  std::function<void()> close;
  // What `show window` prints: the size, the map, the pane, what each pointer and key
  // holds.
  std::function<std::vector<std::string>()> state;
  // Resizes the window to width × height points.
  std::function<void(int width, int height)> resize;
  // The map's markers as "ROLE NAME at X,Y" and "police spawn point at X,Y"; empty
  // while the map is not shown.
  std::function<std::vector<std::string>()> markers;
  // Runs frames, each drawn, timing the game and the drawing apart.
  struct Timing {
    int frames = 0;
    double gameSeconds = 0, drawSeconds = 0, collectSeconds = 0;
    int drawCalls = 0;
    int shapes = 0;  // solids drawn in the last frame
  };
  std::function<Timing(int frames)> measure;
};

// The window's controls, as `help window` lists them: "KEY: what it does".
[[nodiscard]] const std::vector<std::string>& WindowControls();

// The link of the window open now (all functions empty when none is).
[[nodiscard]] WindowLink& ActiveWindow() noexcept;

}  // namespace gw::app
