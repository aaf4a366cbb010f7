/*
 * Turns simulated touches on a scene object into calls on the controls and handlers that take
 * them, and reports why a touch had no effect. The public calls go through Send, which checks
 * Reach, fills the event from the stored press and climbs from the target towards the root until
 * some object takes it; Slide instead sets a slider directly. Press state is shared through
 * PointerTracker, keyed by instance id: PointerDown starts it, Drag updates it and PointerUp
 * erases it, so a drag is expected between those two.
 */
#include "platform/ui/pointer.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/world.hpp"

namespace gw::ui {
namespace {

enum class Ev { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

// Maps the local event kinds to the types that trigger entries are stored under; the return after
// the switch serves only values outside the enum.
EventTriggerType TriggerType(Ev ev) noexcept {
  switch (ev) {
    case Ev::Down:
      return EventTriggerType::PointerDown;
    case Ev::Up:
      return EventTriggerType::PointerUp;
    case Ev::Click:
      return EventTriggerType::PointerClick;
    case Ev::Enter:
      return EventTriggerType::PointerEnter;
    case Ev::Exit:
      return EventTriggerType::PointerExit;
    case Ev::BeginDrag:
      return EventTriggerType::BeginDrag;
    case Ev::Drag:
      return EventTriggerType::Drag;
    case Ev::EndDrag:
      return EventTriggerType::EndDrag;
  }
  return EventTriggerType::PointerClick;
}

// Whether component c takes event ev. Controls take clicks (button, toggle) and the
// press, release, enter and exit that give them their pressed look; a slider also
// takes drags.
bool Takes(Component& c, Ev ev) {
  // Must come before the handler casts below: EventTrigger implements each of those interfaces, so
  // the casts would accept events for which it has no entry and stop them from climbing to a
  // parent.
  if (auto* t = dynamic_cast<EventTrigger*>(&c)) return t->Handles(TriggerType(ev));
  if (dynamic_cast<Selectable*>(&c)) {
    switch (ev) {
      case Ev::Click:
        // Other selectables decline the click, so it climbs on: a click on a slider inside a
        // button reaches the button.
        return dynamic_cast<Button*>(&c) || dynamic_cast<Toggle*>(&c);
      case Ev::BeginDrag:
      case Ev::Drag:
      case Ev::EndDrag:
        return dynamic_cast<Slider*>(&c) != nullptr;
      default:
        return true;
    }
  }
  switch (ev) {
    case Ev::Down:
      return dynamic_cast<PointerDownHandler*>(&c) != nullptr;
    case Ev::Up:
      return dynamic_cast<PointerUpHandler*>(&c) != nullptr;
    case Ev::Click:
      return dynamic_cast<PointerClickHandler*>(&c) != nullptr;
    case Ev::Enter:
      return dynamic_cast<PointerEnterHandler*>(&c) != nullptr;
    case Ev::Exit:
      return dynamic_cast<PointerExitHandler*>(&c) != nullptr;
    case Ev::BeginDrag:
      return dynamic_cast<BeginDragHandler*>(&c) != nullptr;
    case Ev::Drag:
      return dynamic_cast<DragHandler*>(&c) != nullptr;
    case Ev::EndDrag:
      return dynamic_cast<EndDragHandler*>(&c) != nullptr;
  }
  return false;
}

// Expects that Takes accepted c for ev, since the reference casts below throw std::bad_cast on a
// component without the interface. Controls are dealt with first and return early; event triggers
// and plain handlers reach the switch.
void Deliver(Component& c, Ev ev, PointerEventData& e) {
  if (auto* b = dynamic_cast<Button*>(&c)) {
    // Press, release, enter and exit do nothing here, yet Send still counts them as delivered, so
    // they do not climb past the button.
    if (ev == Ev::Click) b->onClick.Invoke();
    return;
  }
  if (auto* t = dynamic_cast<Toggle*>(&c)) {
    if (ev == Ev::Click) t->SetIsOn(!t->isOn());
    return;
  }
  if (dynamic_cast<Slider*>(&c)) return;  // code and ui::Slide set its value
  if (dynamic_cast<Selectable*>(&c)) return;
  switch (ev) {
    case Ev::Down:
      dynamic_cast<PointerDownHandler&>(c).OnPointerDown(e);
      break;
    case Ev::Up:
      dynamic_cast<PointerUpHandler&>(c).OnPointerUp(e);
      break;
    case Ev::Click:
      dynamic_cast<PointerClickHandler&>(c).OnPointerClick(e);
      break;
    case Ev::Enter:
      dynamic_cast<PointerEnterHandler&>(c).OnPointerEnter(e);
      break;
    case Ev::Exit:
      dynamic_cast<PointerExitHandler&>(c).OnPointerExit(e);
      break;
    case Ev::BeginDrag:
      dynamic_cast<BeginDragHandler&>(c).OnBeginDrag(e);
      break;
    case Ev::Drag:
      dynamic_cast<DragHandler&>(c).OnDrag(e);
      break;
    case Ev::EndDrag:
      dynamic_cast<EndDragHandler&>(c).OnEndDrag(e);
      break;
  }
}

// A component that is not a Behaviour has no enabled state to ask about and counts as enabled.
bool IsEnabled(const Component& c) noexcept {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

// Press and drag state per object, kept on the world so that nothing outlives it.
struct PointerTracker {
  // Both positions are in the coordinates passed by the caller. pressPosition stays put during a
  // drag, while lastPosition moves along and is the base for the next delta.
  struct Press {
    Vec2 pressPosition{0, 0};
    Vec2 lastPosition{0, 0};
    bool dragging = false;
  };
  std::unordered_map<int, Press> presses;

  // Created on first use and then shared by later calls on the same world.
  static PointerTracker& Of(World& world) {
    if (auto* t = world.services().Get<PointerTracker>()) return *t;
    return world.services().Set(std::make_unique<PointerTracker>());
  }
};

// Delivers one event to the nearest object, from target upwards, that has an enabled component
// taking it. That object ends the search even if its controls refuse: a click on a
// non-interactable button inside a clickable panel returns NotInteractable and never reaches the
// panel.
PointerResult Send(GameObject& target, Ev ev, Vec2 pos) {
  if (PointerResult r = Reach(target); r != PointerResult::Handled) return r;

  auto& press = PointerTracker::Of(target.world()).presses[target.GetInstanceID()];
  PointerEventData e;
  e.position = pos;
  // PointerDown stores the press only after sending Down, so that event must use pos; the stored
  // values would belong to an earlier touch or be zero.
  e.pressPosition = ev == Ev::Down ? pos : press.pressPosition;
  e.delta = ev == Ev::Down ? Vec2{0, 0} : pos - press.lastPosition;
  e.dragging = press.dragging;
  // Stays the touched object, while pointerPress below becomes the object whose components take
  // the event.
  e.pointerEnter = &target;

  bool sawDisabled = false;
  for (Transform* t = &target.transform(); t; t = t->parent()) {
    GameObject& holder = t->gameObject();
    // Collected before anything is delivered, so a callback that adds components does not disturb
    // the loop that looks for them.
    std::vector<Component*> handlers;
    for (const auto& c : holder.components()) {
      if (!Takes(*c, ev)) continue;
      if (IsEnabled(*c)) {
        handlers.push_back(c.get());
      } else {
        // A disabled handler does not stop the climb; it only turns a final NotFound into Hidden.
        sawDisabled = true;
      }
    }
    if (handlers.empty()) continue;

    e.pointerPress = &holder;
    bool delivered = false;
    bool refused = false;
    for (Component* c : handlers) {
      if (!IsEnabled(*c)) continue;  // an earlier handler may have switched it off
      if (auto* s = dynamic_cast<Selectable*>(c); s && !s->IsInteractable()) {
        // One refusing control does not hold back the others on this object: if an event trigger
        // beside it takes the event, the result is Handled.
        refused = true;
        continue;
      }
      Deliver(*c, ev, e);
      delivered = true;
    }
    if (delivered) return PointerResult::Handled;
    return refused ? PointerResult::NotInteractable : PointerResult::Hidden;
  }
  return sawDisabled ? PointerResult::Hidden : PointerResult::NotFound;
}

// The more telling of two failures (a reason beats "not found").
PointerResult Better(PointerResult a, PointerResult b) noexcept {
  if (a == PointerResult::Handled || b == PointerResult::Handled) return PointerResult::Handled;
  // Between two real reasons the first argument wins, so callers put the more important result
  // first: Hidden with Blocked gives Hidden.
  return a == PointerResult::NotFound ? b : a;
}

}  // namespace

std::string_view ToString(PointerResult r) noexcept {
  switch (r) {
    case PointerResult::Handled:
      return "ok";
    case PointerResult::NotFound:
      return "not found";
    case PointerResult::Hidden:
      return "hidden";
    case PointerResult::NotInteractable:
      return "not interactable";
    case PointerResult::Blocked:
      return "blocked";
  }
  return "not found";
}

// Checks whether a touch can land on the object, not whether anything there reacts. The order of
// the tests decides which reason is reported: inactive first, then the canvas groups, then the
// object's own graphics. An object without graphics passes. Interactability is left to Send and
// Slide, which report it separately.
PointerResult Reach(const GameObject& object) {
  if (!object.activeInHierarchy()) return PointerResult::Hidden;
  if (!CanvasGroup::Combined(object).blocksRaycasts) return PointerResult::Blocked;
  bool anyGraphic = false, anyEnabled = false, anyTarget = false;
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g) continue;
    anyGraphic = true;
    if (!g->enabled()) continue;
    anyEnabled = true;
    // Only enabled graphics count as targets: a disabled image that takes touches beside an
    // enabled one that does not gives Blocked.
    if (g->raycastTarget) anyTarget = true;
  }
  if (anyGraphic && !anyEnabled) return PointerResult::Hidden;
  if (anyGraphic && !anyTarget) return PointerResult::Blocked;
  return PointerResult::Handled;
}

PointerResult Click(GameObject* object) {
  return object ? Click(*object) : PointerResult::NotFound;
}

// Uses the centre of the object's rectangle as the touch point.
PointerResult Click(GameObject& object) {
  return Click(object, ScreenRect(object).center());
}

// Runs press, release and click in that order on the same object. Each step checks reachability
// anew, so if the press hides the object, the click fails and Hidden is returned even though the
// press was handled.
PointerResult Click(GameObject& object, Vec2 screenPos) {
  if (PointerResult r = Reach(object); r != PointerResult::Handled) return r;
  // The callbacks may destroy the object, so this handle is tested after the press and after the
  // release before object is used again.
  Ref<GameObject> keep(object);
  PointerResult down = PointerDown(object, screenPos);
  if (!keep) return down;
  PointerResult up = PointerUp(object, screenPos);
  if (!keep) return Better(up, down);
  PointerResult click = Send(object, Ev::Click, screenPos);
  // The click decides, but a press or release that did something counts as done.
  if (click == PointerResult::Handled) return click;
  if (down == PointerResult::Handled || up == PointerResult::Handled) {
    // Only plain pointer handlers (a joystick, a lock-on pad) act on press/release;
    // a control that refused the click stays refused.
    return click == PointerResult::NotFound ? PointerResult::Handled : click;
  }
  return Better(click, Better(up, down));
}

PointerResult PointerDown(GameObject& object, Vec2 screenPos) {
  PointerResult r = Send(object, Ev::Down, screenPos);
  // Asked again because the Down callbacks may have hidden or blocked the object. The press is
  // recorded even when nothing took Down, since a later drag still needs its start point.
  if (Reach(object) == PointerResult::Handled) {
    auto& press = PointerTracker::Of(object.world()).presses[object.GetInstanceID()];
    press.pressPosition = screenPos;
    press.lastPosition = screenPos;
    press.dragging = false;
  }
  return r;
}

PointerResult PointerUp(GameObject& object, Vec2 screenPos) {
  auto& presses = PointerTracker::Of(object.world()).presses;
  auto it = presses.find(object.GetInstanceID());
  // Copied out before sending, because Send may insert into the map, and a rehash would invalidate
  // the iterator.
  bool wasDragging = it != presses.end() && it->second.dragging;
  PointerResult r = Send(object, Ev::Up, screenPos);
  // EndDrag follows Up and precedes the erase, so its event still carries the stored press
  // position and dragging flag.
  if (wasDragging) r = Better(r, Send(object, Ev::EndDrag, screenPos));
  presses.erase(object.GetInstanceID());
  return r;
}

// Sends BeginDrag once per press, ahead of the first Drag. The entry is looked up again after each
// Send rather than held by reference, because a callback may release the pointer and erase it.
PointerResult Drag(GameObject& object, Vec2 screenPos) {
  if (PointerResult r = Reach(object); r != PointerResult::Handled) return r;
  auto& tracker = PointerTracker::Of(object.world());
  PointerResult begin = PointerResult::NotFound;
  if (!tracker.presses[object.GetInstanceID()].dragging) {
    begin = Send(object, Ev::BeginDrag, screenPos);
    // Set after BeginDrag is sent, so that event reports dragging as false and the Drag after it
    // as true.
    tracker.presses[object.GetInstanceID()].dragging = true;
  }
  PointerResult r = Better(Send(object, Ev::Drag, screenPos), begin);
  // Moved on only after sending, so delta covers the step since the previous call: a press at (10,
  // 10) dragged to (15, 12) and then (20, 12) gives (5, 2) and then (5, 0).
  tracker.presses[object.GetInstanceID()].lastPosition = screenPos;
  return r;
}

PointerResult PointerEnter(GameObject& object, Vec2 screenPos) {
  return Send(object, Ev::Enter, screenPos);
}

PointerResult PointerExit(GameObject& object, Vec2 screenPos) {
  return Send(object, Ev::Exit, screenPos);
}

// Sets the value without sending pointer events or touching the press state. It makes the same
// checks as a touch, so a slider that is unreachable, disabled or not interactable keeps its value
// and the reason is returned.
PointerResult Slide(GameObject& object, float value) {
  if (PointerResult r = Reach(object); r != PointerResult::Handled) return r;
  auto* slider = object.GetComponentInParent<Slider>();
  if (!slider) return PointerResult::NotFound;
  if (!slider->isActiveAndEnabled()) return PointerResult::Hidden;
  if (!slider->IsInteractable()) return PointerResult::NotInteractable;
  slider->SetValue(value);
  return PointerResult::Handled;
}

}  // namespace gw::ui
