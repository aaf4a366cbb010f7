/*
 * Turns a ring by dragging. The press stores the ring's rotation and the inverse of the pointer's
 * direction from the centre; each drag event builds the new rotation from those two, and a
 * listener added in Awake applies it.
 */
#include "loot/rotate_circle.hpp"

#include "loot/lockpick_minigame.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace gw {

namespace {
// False when the ring has no RectTransform or the screen point cannot be projected onto it.
bool WorldPoint(const Component& ring, Vec2 screen, Vec3& out) {
  const RectTransform* rect = ring.GetComponent<RectTransform>();
  return rect && ScreenPointToWorldPointInRectangle(*rect, screen, out);
}
}  // namespace

void RotateCircle::Awake() {
  OnAngleChanged.AddListener(*this,
                             [](RotateCircle& r, Quat q) { r.transform().localRotation = q; });
}

Quat RotateCircle::LookFromCentre(Vec3 point) const noexcept {
  return LookRotation(point - transform().position(), vec3::forward);
}

void RotateCircle::OnPointerDown(PointerEventData& eventData) {
  dragStartRotation = transform().localRotation;
  Vec3 start;
  if (!WorldPoint(*this, eventData.position, start)) {
    world().log().Write("Couldn't get drag start world point");
    return;
  }
  dragStartInverseRotation = glm::inverse(LookFromCentre(start));
}

void RotateCircle::OnDrag(PointerEventData& eventData) {
  Vec3 now;
  if (!WorldPoint(*this, eventData.position, now)) return;
  // Measured from the press, so errors do not add up: pressed at 10° and now at 40°, a ring that
  // began at 30° stands at 60°.
  OnAngleChanged.Invoke(LookFromCentre(now) * dragStartInverseRotation * dragStartRotation);
  if (LockpickMinigame::instance) LockpickMinigame::instance->PlayLockPickingSound();
}

void RotateCircle::OnEndDrag(PointerEventData&) {
  if (LockpickMinigame::instance) LockpickMinigame::instance->isSolved();
}

}  // namespace gw
