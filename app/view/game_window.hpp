#pragma once

// The game's window: an SDL2 window with an OpenGL 3.3 core context, vsync on (or a
// 60 Hz cap where the driver gives none). It knows nothing of the game; the run
// feeds it the scene to draw and takes its events.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/math.hpp"

namespace gw {
class Scene;
}

namespace gw::view {

class ScenePainter;
struct PaintOptions;

class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window; false with why set when there is no display or it refuses
  // a window or a 3.3 context.
  [[nodiscard]] bool Open(int width, int height, std::string& why);
  [[nodiscard]] bool isOpen() const noexcept { return window_ != nullptr; }

  // The drawable size in pixels (a high-density display has more pixels than points).
  [[nodiscard]] Vec2 pixelSize() const noexcept;
  // A pointer position in window points to drawable pixels.
  [[nodiscard]] Vec2 PointsToPixels(Vec2 points) const noexcept;
  [[nodiscard]] Vec2 PixelsToPoints(Vec2 pixels) const noexcept;

  // Draws one frame of the scene and shows it.
  void Present(Scene& scene, const PaintOptions& options);
  // Draws the scene and writes the picture as a PNG; false with why set when it cannot.
  [[nodiscard]] bool Screenshot(Scene& scene, const PaintOptions& options, const std::string& path,
                                std::string& why);
  // Sets the window's size in points (as a player's resize would).
  void Resize(int width, int height);
  // Waits for the drawing of the last frame to end (for timing it).
  void Finish() const;

  // Paced (the default): vsync or the 60 Hz cap; unpaced, frames are shown at once.
  void SetPaced(bool paced);
  // Draw calls of the last frame (instancing keeps them flat as the scene grows).
  [[nodiscard]] int drawCalls() const noexcept;
  // Solids drawn in the last frame.
  [[nodiscard]] int shapes() const noexcept;
  // Seconds of the last frame's drawing spent walking the scene and laying out.
  [[nodiscard]] double collectSeconds() const noexcept;

 private:
  void Close() noexcept;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool paced_ = true;
  Uint64 lastPresent_ = 0;
  std::unique_ptr<ScenePainter> painter_;
};

}  // namespace gw::view
