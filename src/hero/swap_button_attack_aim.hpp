#pragma once

// Which combat buttons the equipped item asks for. The check sequence (one at a time:
// CheckWeapon stops the previous one) waits for the next physics step, then frame end
// by frame end until the equipment display shows an item; then a gun (any class but
// Melee and Default) shows aim-on, or aim-off while the hero already aims, and lets
// the aim joystick fire by itself; anything else shows the attack button. The caller
// re-runs the check after the game is unpaused and shows the ammo display for every
// item but a melee weapon.

#include <memory>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"

namespace gw {

class Animator;
class AmmoDisplay;
class EquipmentDisplay;
class ThirdPersonInput;
class TouchJoystick;

class SwapButtonAttackAim : public Behaviour {
 public:
  static inline SwapButtonAttackAim* instance = nullptr;

  Ref<EquipmentDisplay> equiped;
  std::shared_ptr<Item> item;
  Ref<Animator> anim;
  Ref<ThirdPersonInput> SM;
  Ref<TouchJoystick> IJ;
  bool initied = false;
  bool isInitiating = false;
  bool checking = false;
  SequenceHandle checkRoutine;
  bool AimWeapon = false;
  bool isAiming = false;

  void Awake() override;
  void OnDestroy() override;

  // Restarts the check sequence.
  void CheckWeapon();
  // Finds what the check reads (once).
  void Init();
  void SetAimCanvas(bool value);
  void SetDisableAimCanvas(bool value);
  void SetAttackCanvas(bool value);

 private:
  Sequence Check();
};

class SwapButtonAttackAimCaller : public Behaviour {
 public:
  Ref<EquipmentDisplay> equipmentDisplay;
  Ref<AmmoDisplay> ammoDisplay;
  SequenceHandle SBAARoutine;

  void Start() override;
  // Re-runs the button check and the ammo display's choice (bound to the equipment
  // display's item change).
  void CheckSBAA();

 private:
  Sequence Run();
};

}  // namespace gw
