#pragma once

// The window's part in a run of the game: it draws the session's scene after its
// frames, turns mouse clicks into taps on the control drawn under the pointer (the
// same pointer dispatch and the same refusals as the console's `tap`), and, once the
// console input has ended, plays on in real time until the window is closed, which
// quits the game as `quit` does.

#include <memory>
#include <string>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "view/game_window.hpp"

namespace gw::app {

class GameSession;

class WindowPlay {
 public:
  // Opens the window; null with why set when there is no display or it refuses one.
  [[nodiscard]] static std::unique_ptr<WindowPlay> Open(std::string& why);
  ~WindowPlay();
  WindowPlay(const WindowPlay&) = delete;
  WindowPlay& operator=(const WindowPlay&) = delete;

  // Draws after the session's frames (at most 60 times a second of real time while a
  // script runs frames faster) and links the console's window commands.
  void Attach(GameSession& session);
  // Real-time play until the game quits or the window is closed.
  void PlayLive();

  // What a click at a pixel (top-left origin) reached, as one console line.
  [[nodiscard]] std::string ClickAt(Vec2 pixel);

 private:
  WindowPlay() = default;
  // Handles the window's pending events.
  void PumpEvents();
  void AfterFrame();
  // The mapping of the canvas object is drawn on (the one the painter uses).
  [[nodiscard]] CanvasMapping MappingFor(GameObject& object) const;

  view::GameWindow window_;
  GameSession* session_ = nullptr;
  bool live_ = false;
  std::string lastClick_;
  Uint64 lastDraw_ = 0;
};

}  // namespace gw::app
