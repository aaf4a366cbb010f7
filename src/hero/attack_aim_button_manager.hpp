#pragma once

// The combat buttons' owner: the attack, aim-on and aim-off buttons (the canvas groups
// of its first, second and third child) and the switch between aiming and not.
//
// Aiming is a two-state switch held by the kit's always-aim flag and mirrored here:
// not aiming (aim-on shown, aim-off hidden, normal joystick look, SetLockon disabled)
// <-> aiming (aim-off shown, aim-on hidden, shooting look, SetLockon enabled, weapons
// drawn). It fills the Aiming contract (apuntar, startShooter) and provides the
// climbing hooks' aiming part (the swing system installs the hooks).

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class CanvasGroup;
class Image;
class ThirdPersonInput;
class DrawHideWeapons;
class LockOn;
class FreeClimb;

class AttackAimButtonManager : public Behaviour {
 public:
  static inline AttackAimButtonManager* instance = nullptr;

  Ref<CanvasGroup> attack;
  Ref<CanvasGroup> aimOn;
  Ref<CanvasGroup> aimOff;
  Ref<Image> joystickImg;
  Sprite joystickSpriteNormal;
  Sprite joystickSpriteShoot;
  Ref<ThirdPersonInput> shooterInput;
  Ref<DrawHideWeapons> DHweapons;
  Ref<LockOn> lockOn;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Switches aiming on or off (the aim-on and aim-off buttons; menus, death, driving).
  void Apuntar(bool aim);
  // Shows a canvas group (alpha 1, interactable, blocks touches) or hides it.
  static void ShowCanvas(CanvasGroup* group, bool value);

  // The climbing hooks' aiming part. Start: hide the aim button; the first time in a
  // climb, put the weapons away at once, end aiming and hide the three combat
  // buttons. End: the aim button back, the mark forgotten, and the equipped weapon's
  // buttons recomputed (CheckSBAA), which nothing else would do after a climb.
  static void OnClimbStart(FreeClimb& climb);
  static void OnClimbEnd(FreeClimb& climb);

 private:
  void FindKit();
};

}  // namespace gw
