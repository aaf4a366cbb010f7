/*
 * Matches the combat buttons and the ammo display to the equipped item, using sequences that wait
 * until what they need exists. An item change enters through CheckSBAA, whose sequence calls
 * CheckWeapon on the shared instance; that starts Check, which looks up its references once
 * through Init and then sets three canvases and the joystick's flag. Both entry points stop their
 * previous run first, so quick item changes do not pile up.
 */
#include "hero/swap_button_attack_aim.hpp"

#include "hero/attack_aim_button_manager.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/equipment_display.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/world.hpp"

namespace gw {

void SwapButtonAttackAim::Awake() {
  instance = this;
}

void SwapButtonAttackAim::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SwapButtonAttackAim::CheckWeapon() {
  if (checkRoutine) StopSequence(checkRoutine);
  checkRoutine = StartSequence(Check());
}

void SwapButtonAttackAim::Init() {
  // Set before CheckWeapon starts a new Check, so that run cannot enter Init again while this one
  // is still working.
  isInitiating = true;
  if (!SM) SM = scene().FindObjectOfType<ThirdPersonInput>();
  if (!equiped) equiped = scene().FindObjectOfType<EquipmentDisplay>();
  if (GameObject* hero = scene().FindWithTag("Player"))
    anim = hero->GetComponentInChildren<Animator>();
  CheckWeapon();
  if (GameObject* mover = scene().Find("MoverCameraJoystick");
      mover && mover->transform().childCount() > 0)
    IJ = mover->transform().children()[0]->GetComponent<TouchJoystick>();
  // The joystick's AutoShoot casts its obstacle ray from this camera and falls back to the main
  // one when it is null.
  if (TouchJoystick* j = IJ.get())
    if (auto* rig = scene().FindObjectOfType<ThirdPersonCamera>())
      j->cam = rig->GetComponent<Camera>();
  initied = true;
  isInitiating = false;
}

// Waits for the next physics step, then for an item in the equipment display, and
// sets the buttons for it. Init restarts it (a stopped sequence ends at its next
// wait), so the first check runs with everything found.
Sequence SwapButtonAttackAim::Check() {
  checking = true;
  co_await WaitForFixedUpdate{};
  for (;;) {
    // The flag is shared between runs, so one that finishes also ends another still waiting in
    // this loop.
    if (!checking) co_return;
    if (!initied && !isInitiating) Init();
    // An empty display is polled again at each frame end; past this point item() is expected to be
    // non-null.
    if (equiped && equiped->hasItem()) break;
    co_await WaitForEndOfFrame{};
  }
  item = equiped->item();
  AimWeapon = item->arma != TipoArma::Melee && item->arma != TipoArma::Default;
  isAiming = anim && anim->GetBool("IsAiming");
  // The three conditions exclude each other, so one canvas is asked to show and two to hide: a gun
  // while aiming gives false, true, false.
  SetAimCanvas(AimWeapon && !isAiming);
  SetDisableAimCanvas(AimWeapon && isAiming);
  SetAttackCanvas(!AimWeapon);
  // While this is false, AutoShoot returns before casting any ray.
  if (IJ) IJ->isAimWeapon = AimWeapon;
  checking = false;
}

void SwapButtonAttackAim::SetAimCanvas(bool value) {
  if (AttackAimButtonManager* m = AttackAimButtonManager::instance)
    AttackAimButtonManager::ShowCanvas(m->aimOn.get(), value);
}

void SwapButtonAttackAim::SetDisableAimCanvas(bool value) {
  if (AttackAimButtonManager* m = AttackAimButtonManager::instance)
    AttackAimButtonManager::ShowCanvas(m->aimOff.get(), value);
}

void SwapButtonAttackAim::SetAttackCanvas(bool value) {
  if (AttackAimButtonManager* m = AttackAimButtonManager::instance)
    AttackAimButtonManager::ShowCanvas(m->attack.get(), value);
}

void SwapButtonAttackAimCaller::Start() {
  if (!ammoDisplay) ammoDisplay = scene().FindObjectOfType<AmmoDisplay>();
  if (!equipmentDisplay) equipmentDisplay = GetComponent<EquipmentDisplay>();
}

void SwapButtonAttackAimCaller::CheckSBAA() {
  if (SBAARoutine) StopSequence(SBAARoutine);
  SBAARoutine = StartSequence(Run());
}

// Waits out a pause, re-runs the button check, then shows the ammo display for any
// item but a melee weapon.
Sequence SwapButtonAttackAimCaller::Run() {
  while (world().time().timeScale == 0.f) co_await NextFrame{};
  co_await WaitForEndOfFrame{};
  // The button check below also waits for this search, which repeats each frame until an ammo
  // display is found.
  while (!ammoDisplay) {
    ammoDisplay = scene().FindObjectOfType<AmmoDisplay>();
    if (!ammoDisplay) co_await NextFrame{};
  }
  if (SwapButtonAttackAim::instance) SwapButtonAttackAim::instance->CheckWeapon();
  co_await WaitForEndOfFrame{};
  // Everything is tested again because the item or either display may have gone during the wait.
  if (EquipmentDisplay* d = equipmentDisplay.get(); d && d->hasItem() && ammoDisplay) {
    if (d->item()->arma == TipoArma::Melee)
      ammoDisplay->Hide();
    else
      ammoDisplay->Show();
  }
  // Clears the handle so that the next CheckSBAA does not try to stop a finished sequence.
  SBAARoutine = {};
}

}  // namespace gw
