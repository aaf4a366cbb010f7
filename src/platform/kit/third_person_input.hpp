#pragma once

// The hero's input component: each frame it reads the virtual axes "Horizontal" and
// "Vertical" into the controller's movement input and the button "Jump" into a jump,
// and the shooter part reads the fire button "RT". Three locks: all input (nothing is
// read, the camera input is locked too), basic input (movement and jump) and shooting
// input (fire). Locking movement clears the movement input once. Always-aim keeps the
// hero aiming with the gun in hand (the shooter manager's flag; see hand_weapons.hpp).

#include <string>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class ThirdPersonController;

class ThirdPersonInput : public Behaviour {
 public:
  std::string horizontalInput = "Horizontal";
  std::string verticalInput = "Vertical";
  std::string jumpInput = "Jump";
  std::string shotInput = "RT";

  [[nodiscard]] bool lockInput() const noexcept { return lockInput_; }
  [[nodiscard]] bool lockBasicInput() const noexcept { return lockBasicInput_; }
  [[nodiscard]] bool lockShooterInput() const noexcept { return lockShooterInput_; }
  void SetLockAllInput(bool value);
  void SetLockBasicInput(bool value);
  void SetLockShooterInput(bool value);
  // Sets always-aim: the game's hook first (alwaysAim), then the shooter manager's
  // own flag and the animator's "IsAiming".
  void SetAlwaysAim(bool value);

  // True in frames where the fire button is held and shooting is not locked.
  [[nodiscard]] bool isShooting() const noexcept { return shooting_; }
  // Shots fired so far (one per frame the fire button is held; the weapon decides
  // the real rate).
  int shotsFired = 0;

  void Awake() override;
  void Update() override;

  [[nodiscard]] ThirdPersonController* controller() const noexcept { return cc_.get(); }

 private:
  void ClearMovement();
  Ref<ThirdPersonController> cc_;
  bool lockInput_ = false;
  bool lockBasicInput_ = false;
  bool lockShooterInput_ = false;
  bool shooting_ = false;
};

}  // namespace gw
