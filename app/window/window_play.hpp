#pragma once

// The window's part in a run of the game: it draws the session's scene after its
// frames and turns the window's input into the game's own input, through the same
// paths the console uses:
//   - a mouse button or a finger (several at once) on a control goes through the
//     pointer dispatch: joysticks and held buttons get pointer down, drag and up;
//     buttons and toggles a tap on release (with the same refusals as `tap`); sliders
//     follow the pointer. A press on the right half of the screen away from any
//     control drags the camera joystick, as a camera pad.
//   - keys: W A S D are the movement joystick (the car's pedals and wheel while
//     driving), Space and the others hold the main virtual buttons, and the game's
//     keys (Escape, E, the keypad) are pressed as `key` presses them.
//   - M shows the top-down map, T the trigger volumes, the backquote key the console
//     pane (it takes the same commands as the terminal), F12 writes a numbered
//     screenshot to the data folder.
// Once the console input has ended, it plays on in real time until the window is
// closed, which quits the game as `quit` does.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "view/game_window.hpp"
#include "view/scene_painter.hpp"

namespace gw::app {

class GameSession;
class Console;
struct ControlView;

class WindowPlay {
 public:
  // Opens the window; null with why set when there is no display or it refuses one.
  [[nodiscard]] static std::unique_ptr<WindowPlay> Open(std::string& why);
  ~WindowPlay();
  WindowPlay(const WindowPlay&) = delete;
  WindowPlay& operator=(const WindowPlay&) = delete;

  // Draws after the session's frames (at most 60 times a second of real time while a
  // script runs frames faster) and links the console's window commands; the console
  // pane runs its lines on console.
  void Attach(GameSession& session, Console& console);
  // Real-time play until the game quits or the window is closed.
  void PlayLive();

  // What a click at a pixel (top-left origin) reached, as one console line.
  [[nodiscard]] std::string ClickAt(Vec2 pixel);

 private:
  // What a pointer (the mouse, or one finger) holds since it went down.
  struct Held {
    // Nothing: no control under the press; Refused: a held control refused it.
    enum class Kind { Nothing, Refused, Direct, Tap, Slide, CameraPad } kind = Kind::Nothing;
    Ref<GameObject> object;
    std::string name;  // the control's or the joystick's
    Vec2 start{0, 0};  // pixels
  };
  static constexpr long kMouse = -1;

  WindowPlay() = default;
  void PumpEvents();
  void Handle(const SDL_Event& e);
  void AfterFrame();
  [[nodiscard]] view::PaintOptions Options();
  void Draw();

  // The control drawn highest under a pixel, with the canvas point under it.
  [[nodiscard]] const ControlView* HitControl(const std::vector<ControlView>& controls, Vec2 pixel,
                                              Vec2& point) const;
  void PointerDown(long id, Vec2 pixel);
  void PointerMoved(long id, Vec2 pixel);
  void PointerUp(long id, Vec2 pixel);
  // The camera joystick a pad drag moves now ("" when none can be reached).
  [[nodiscard]] std::string PadJoystick() const;

  void Key(SDL_Keycode key, bool down);
  // Presses or lets go of a virtual button as a finger on its control would.
  void HoldButton(const std::string& name, bool down);
  // The movement keys held now, as the movement joystick (or the car's buttons).
  void ApplyMoveKeys();

  void PaneKey(SDL_Keycode key);
  void RunPaneLine();
  void DrawPane(view::CanvasPainter& painter, Vec2 pixels) const;
  void DrawMapMarks(view::CanvasPainter& painter, Vec2 pixels);
  [[nodiscard]] std::string NumberedScreenshot();
  // Prints a line of what the window did (in live play; a script reads the command's).
  void Say(const std::string& line);

  view::GameWindow window_;
  GameSession* session_ = nullptr;
  Console* console_ = nullptr;
  bool live_ = false;
  bool pumping_ = false;
  std::string lastClick_;
  Uint64 lastDraw_ = 0;
  double lastDrawSeconds_ = 0;
  std::map<long, Held> pointers_;
  // Movement keys held: W, A, S, D.
  bool move_[4] = {false, false, false, false};
  bool stickHeld_ = false;
  std::vector<std::string> carHeld_;
  // The map (shown while mapShown_), its area fixed when it opens.
  bool mapShown_ = false;
  bool triggersShown_ = false;
  view::MapArea mapArea_;
  // The console pane: open, the line being typed, what it printed.
  bool paneOpen_ = false;
  std::string paneInput_;
  std::vector<std::string> paneLines_;
  std::vector<std::pair<const GameObject*, int>> canvasLayers_;
};

}  // namespace gw::app
