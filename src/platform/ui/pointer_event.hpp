#pragma once

// A touch or mouse event as the interface hands it to a control, and the handler
// interfaces a behaviour implements to receive such events (mixed into a Behaviour:
// class TouchJoystick : public Behaviour, public DragHandler, ...).

#include "platform/game_object.hpp"
#include "platform/math.hpp"

namespace gw {

enum class PointerButton : int {
  Left = 0,  // the primary button; every touch
  Right = 1,
  Middle = 2,
};

struct PointerEventData {
  // Screen position of the pointer now, where it went down, and its move since the
  // last event (pixels, origin bottom-left).
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  Vec2 delta{0, 0};
  PointerButton button = PointerButton::Left;
  int pointerId = 0;
  int clickCount = 1;
  bool dragging = false;
  // The object the event was sent to (the one given to the dispatch) and the object
  // whose handler received it (itself or the nearest parent with a handler).
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  // Set by a handler to mark the event as consumed.
  bool used = false;
  void Use() noexcept { used = true; }
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace gw
