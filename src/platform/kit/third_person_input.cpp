/*
 * Polls the world's input on each Update and turns it into the controller's movement vector, jumps
 * and a firing flag. The controller is held by a weak handle and looked up again whenever that
 * handle is empty. The full lock ends Update early, so what was set last would stay in force; that
 * is why the lock setters clear state themselves.
 */
#include "platform/kit/third_person_input.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/world.hpp"

namespace gw {

void ThirdPersonInput::Awake() {
  cc_ = GetComponent<ThirdPersonController>();
}

void ThirdPersonInput::ClearMovement() {
  if (!cc_) cc_ = GetComponent<ThirdPersonController>();
  if (cc_) cc_->input = Vec3{0, 0, 0};
}

void ThirdPersonInput::SetLockAllInput(bool value) {
  // Only the change from unlocked to locked clears the vector, so a repeated call leaves later
  // writes by other code alone.
  if (value && !lockInput_) ClearMovement();
  lockInput_ = value;
  if (value) shooting_ = false;
}

void ThirdPersonInput::SetLockBasicInput(bool value) {
  if (value && !lockBasicInput_) ClearMovement();
  lockBasicInput_ = value;
}

void ThirdPersonInput::SetLockShooterInput(bool value) {
  lockShooterInput_ = value;
  if (value) shooting_ = false;
}

void ThirdPersonInput::SetAlwaysAim(bool value) {
  Call(CharacterKitHooks::Of(world()).alwaysAim, value);
  if (auto* shooter = GetComponent<ShooterManager>()) {
    shooter->alwaysAim = value;
    shooter->UpdateAimingAnimator();
  }
}

void ThirdPersonInput::Update() {
  if (!cc_) cc_ = GetComponent<ThirdPersonController>();
  ThirdPersonController* cc = cc_.get();
  if (!cc || lockInput_) return;
  const Input& in = world().input();
  if (!lockBasicInput_) {
    cc->input = Vec3{in.GetAxis(horizontalInput), 0, in.GetAxis(verticalInput)};
    if (in.GetButtonDown(jumpInput)) cc->Jump();
  }
  // Still runs under the basic lock, so the hero can fire while movement is locked.
  shooting_ = !lockShooterInput_ && in.GetButton(shotInput);
  if (shooting_) ++shotsFired;
}

}  // namespace gw
