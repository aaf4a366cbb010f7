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

  // Draws one frame of the scene and shows it.
  void Present(Scene& scene);
  // Draws the scene and writes the picture as a PNG; false with why set when it cannot.
  [[nodiscard]] bool Screenshot(Scene& scene, const std::string& path, std::string& why);

  // Draw calls of the last frame (instancing keeps them flat as the scene grows).
  [[nodiscard]] int drawCalls() const noexcept;

 private:
  void Close() noexcept;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  Uint64 lastPresent_ = 0;
  std::unique_ptr<ScenePainter> painter_;
};

}  // namespace gw::view
