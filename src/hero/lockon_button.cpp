/*
 * Two components work with a LockOn: one reads it each frame to choose a picture, the other
 * switches it from pointer events. They never call each other; a target gained by touch reaches
 * the button through currentTarget() on a later Update. Both search the scene for a LockOn in
 * Start when none was assigned.
 */
#include "hero/lockon_button.hpp"

#include "hero/attack_aim_button_manager.hpp"
#include "platform/ai/lock_on.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"

namespace gw {

void LockonButton::Start() {
  if (!vlockon) vlockon = scene().FindObjectOfType<LockOn>();
}

void LockonButton::Update() {
  // Alpha must be exactly zero, so a half-faded group still blocks the button, and so does a
  // missing one.
  canLockon = balanceo && balanceo->alpha == 0.f && hook && hook->alpha == 0.f;
  if (lockonImg) {
    const bool hasTarget = vlockon && vlockon->currentTarget();
    lockonImg->sprite = hasTarget ? spriteOFF : spriteON;
  }
  if (canLockon && !activatedGraphics) {
    AttackAimButtonManager::ShowCanvas(lockon.get(), true);
    activatedGraphics = true;
  } else if (!canLockon && activatedGraphics) {
    AttackAimButtonManager::ShowCanvas(lockon.get(), false);
    activatedGraphics = false;
  }
}

void SetLockon::Awake() {
  instance = this;
}

void SetLockon::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SetLockon::Start() {
  if (!lockOn) lockOn = scene().FindObjectOfType<LockOn>();
  SetEnabled(false);
}

void SetLockon::OnPointerDown(PointerEventData&) {
  LockOn* l = lockOn.get();
  if (!l) return;
  if (!l->isLockingOn()) l->SetLockOn(true);
  if (!l->currentTarget()) l->NextTarget();
}

void SetLockon::OnDrag(PointerEventData&) {
  LockOn* l = lockOn.get();
  if (!l) return;
  if (!l->isLockingOn()) {
    l->SetLockOn(true);
    // The choice of a target is left to the next drag event.
    return;
  }
  if (l->currentTarget()) return;
  if (l->PossibleTargets().empty())
    l->SetLockOn(false);
  else
    l->NextTarget();
}

void SetLockon::OnPointerUp(PointerEventData&) {
  if (LockOn* l = lockOn.get()) l->SetLockOn(false);
}

}  // namespace gw
