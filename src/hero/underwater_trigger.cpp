/*
 * Follows the hero in and out of water volumes and switches the oxygen bar and water effect to
 * match. The trigger events only set or clear the in-water state; FixedUpdate does the rest while
 * it is set, and LeaveWater is the common way out.
 */
#include "hero/underwater_trigger.hpp"

#include "hero/buttons_ui.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/swimming.hpp"
#include "platform/physics/collider.hpp"

namespace gw {

void UnderwaterTrigger::Start() {
  if (ButtonsUI* ui = ButtonsUI::instance) {
    waterEffect = ui->underwaterEffect;
    oxygenBar = ui->oxygenBar;
  }
  swimming = GetComponent<Swimming>();
  // The swimming component may sit on a parent object instead of this one.
  if (!swimming) swimming = GetComponentInParent<Swimming>();
}

void UnderwaterTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Swimming::kWaterTag)) isSwiming = true;
}

void UnderwaterTrigger::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Swimming::kWaterTag)) LeaveWater();
}

void UnderwaterTrigger::LeaveWater() {
  isSwiming = false;
  if (oxygenBar) oxygenBar->SetActive(false);
  // The effect goes with the water, and its sound with it.
  if (waterEffect) waterEffect->SetActive(false);
}

void UnderwaterTrigger::FixedUpdate() {
  if (!isSwiming) return;
  Swimming* swim = swimming.get();
  // Moved out without an exit event (a teleport, a collider switched off).
  if (swim && !swim->isSwimming()) {
    LeaveWater();
    return;
  }
  if (oxygenBar) oxygenBar->SetActive(swim && swim->isUnderWater());
  if (waterEffect) {
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main(scene());
    const Camera* cam = camera_.get();
    // Without a camera the effect hides; a height of -1 shows it and -0.5 does not.
    const bool below = cam && cam->transform().position().y < kEffectBelow;
    if (waterEffect->activeSelf() != below) waterEffect->SetActive(below);
  }
}

}  // namespace gw
