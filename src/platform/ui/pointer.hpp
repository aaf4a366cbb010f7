#pragma once

// Pointer dispatch for the console and for tests: sends one pointer event to a scene
// object the way a touch on it would arrive, and says why nothing happened when it
// could not.
//
// The event goes to the first object, from the given one up through its parents, that
// has a handler for it (a control's label passes a click to its button). It arrives
// only when
//   - the given object is active in the hierarchy (else Hidden);
//   - the touch reaches it: every transparency group above lets raycasts through and,
//     if the given object carries graphics, one of them is enabled and a raycast
//     target (else Blocked);
//   - the handler's component is enabled (else Hidden);
//   - for controls (button, toggle, slider), the control is interactable and every
//     group above allows interaction (else NotInteractable).
// Behaviours with pointer handlers and event triggers need no interaction rights,
// only the touch. Alpha plays no part. Handled means at least one handler ran.

#include <string_view>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/pointer_event.hpp"

namespace gw::ui {

enum class PointerResult : int {
  Handled = 0,      // the event reached at least one handler
  NotFound,         // no object, or nothing on it or above it takes this event
  Hidden,           // the object is inactive, or the receiving control is disabled
  NotInteractable,  // the control (or a group above) does not take input
  Blocked,          // touches do not reach it (raycasts off above it, or no raycast target)
};

// "ok", "not found", "hidden", "not interactable", "blocked".
[[nodiscard]] std::string_view ToString(PointerResult r) noexcept;

// A full tap: pointer down, pointer up, then click (button onClick, toggle flip,
// click handlers) at the centre of the object's screen rectangle. A null object gives
// NotFound.
PointerResult Click(GameObject* object);
PointerResult Click(GameObject& object);
PointerResult Click(GameObject& object, Vec2 screenPos);
// Single events at a screen position. Drag sends begin-drag first when the object has
// not been dragged since its last pointer down; PointerUp after a drag also sends
// end-drag.
PointerResult PointerDown(GameObject& object, Vec2 screenPos);
PointerResult PointerUp(GameObject& object, Vec2 screenPos);
PointerResult Drag(GameObject& object, Vec2 screenPos);
PointerResult PointerEnter(GameObject& object, Vec2 screenPos);
PointerResult PointerExit(GameObject& object, Vec2 screenPos);
// Moves a slider as a drag of its handle would: the value is set (clamped, rounded,
// onValueChanged when it changes) only if the slider takes input.
PointerResult Slide(GameObject& object, float value);

// Whether a touch on the object would reach it (the Hidden / Blocked rules above).
[[nodiscard]] PointerResult Reach(const GameObject& object);

}  // namespace gw::ui
