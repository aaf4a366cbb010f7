#pragma once

// Per-object lists of callbacks for pointer events, as the scene wires them to any
// element (for example a click entry on a driving button).

#include <deque>

#include "platform/behaviour.hpp"
#include "platform/ui/event.hpp"
#include "platform/ui/pointer_event.hpp"

namespace gw {

enum class EventTriggerType : int {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  BeginDrag = 13,
  EndDrag = 14,
};

class EventTrigger : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };
  // Every entry whose eventID matches runs, in list order.
  // A deque: a callback may add entries while the list runs without moving the others.
  std::deque<Entry> triggers;

  // The first entry of that type, created when missing.
  Entry& GetOrAddEntry(EventTriggerType type);
  // Shorthand: a plain callback on the entry of that type.
  ListenerId AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    return GetOrAddEntry(type).callback.AddListener(std::move(fn));
  }
  // True when some entry of that type exists.
  [[nodiscard]] bool Handles(EventTriggerType type) const noexcept;

  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

 private:
  void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace gw
