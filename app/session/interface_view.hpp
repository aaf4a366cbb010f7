#pragma once

// The interface as the console sees it: the controls of the registered panels, how a
// finger would reach them, and the lines of `show panels` and `show controls`.
//
// A control is an object under a registered panel that takes touches: a button, a
// toggle, a slider, an object with touch handlers (event triggers, joysticks) or a
// text with links. Its layer is that of the innermost registered panel above it; a
// shown panel that covers the screen hides every control on a lower layer. Names
// are object names as shown, without the engine's "(Clone)" suffix; where two
// controls share a name, "Parent/Name" (any number of parents) tells them apart.

#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.hpp"
#include "session/game_session.hpp"

namespace gw::app {

// An object's name as the console prints it: "Pedestrian(Clone)" -> "Pedestrian".
[[nodiscard]] std::string ShownName(const GameObject& object);
// The same for a name kept as text (the object may be gone).
[[nodiscard]] std::string ShownName(std::string_view name);
// "Parent/Name": the name with its parent's, for telling equal names apart.
[[nodiscard]] std::string ShownPath(const GameObject& object);

// The scene objects a name or "Parent/Child" path names, those active in the
// hierarchy first.
[[nodiscard]] std::vector<GameObject*> FindByPath(Scene& scene, std::string_view path);

// Which command reaches a control.
enum class ControlKind { Tap, Slide, Link, Click, Drag };

struct ControlView {
  GameObject* object = nullptr;
  ControlKind kind = ControlKind::Tap;
  // The name its command takes: the object name, or the virtual button / joystick name.
  std::string command;
  const GameSession::Panel* panel = nullptr;  // the innermost registered panel above it
};

class InterfaceView {
 public:
  explicit InterfaceView(GameSession& session) : session_(&session) {}

  // Every control under the registered panels that is active in the hierarchy, in
  // panel order then hierarchy order.
  [[nodiscard]] std::vector<ControlView> Controls() const;
  // The names of every control of the scene, shown or not (for suggestions).
  [[nodiscard]] std::vector<std::string> ControlNames() const;

  // The innermost registered panel at or above object, or null.
  [[nodiscard]] const GameSession::Panel* PanelOf(const GameObject& object) const;
  // The highest shown panel that covers the screen above object's layer, or null.
  [[nodiscard]] const GameSession::Panel* CoveringPanel(const GameObject& object) const;

  // Why a finger could not use the control on object now ("" when it could): the
  // screen's own demand when a covering screen asks for something, "NAME is covered
  // by PANEL", "NAME is hidden", the control's own refusal, "NAME is not
  // interactable", "NAME does not take touches".
  [[nodiscard]] std::string Refusal(GameObject& object, std::string_view name) const;
  // What the screen demands first (its busy text), or "".
  [[nodiscard]] std::string ScreenDemand() const;
  // The refusal for a name that names nothing here: the screen's demand, else the
  // unknown-name text with suggestions.
  [[nodiscard]] std::string NotFound(std::string_view what, std::string_view name,
                                     const std::vector<std::string>& candidates) const;

  // The checks every input command makes first; each throws CommandFailed with the
  // text to show. Input is refused while the game is in the background.
  void RequireForeground() const;
  // The one object a name or path names (a control before any other object); an
  // unknown name or one naming several visible objects is refused.
  [[nodiscard]] GameObject& Resolve(std::string_view path) const;
  // Refuses when a finger could not use the control now (see Refusal).
  void RequireReach(GameObject& object, std::string_view name) const;

  // `show panels`: each shown panel as "Name:", then its texts and its controls as
  // "[Name] label state".
  [[nodiscard]] std::vector<std::string> PanelLines() const;
  // `show controls`: every control that can be used now, as the command that uses it.
  [[nodiscard]] std::vector<std::string> ControlLines() const;

 private:
  [[nodiscard]] std::string Line(const ControlView& c) const;
  GameSession* session_;
};

}  // namespace gw::app
