#pragma once

// A ring of the lock panel that the player turns by dragging it: the ring turns about
// its centre by the angle the pointer has swept around the centre since the press.
// Releasing the drag asks the minigame whether the lock is solved.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/ui/event.hpp"
#include "platform/ui/pointer_event.hpp"

namespace gw {

class RotateCircle : public Behaviour,
                     public PointerDownHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  RotateCircle() = default;
  RotateCircle(const RotateCircle& other)
      : Behaviour(other),
        dragStartRotation(other.dragStartRotation),
        dragStartInverseRotation(other.dragStartInverseRotation) {}

  // Raised with the ring's new local rotation.
  Event<Quat> OnAngleChanged;
  Quat dragStartRotation{1, 0, 0, 0};
  Quat dragStartInverseRotation{1, 0, 0, 0};

  void Awake() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  // The look rotation from the ring's centre towards a world point, world forward up.
  [[nodiscard]] Quat LookFromCentre(Vec3 point) const noexcept;
};

}  // namespace gw
