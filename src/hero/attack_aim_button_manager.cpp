#include "hero/attack_aim_button_manager.hpp"

#include "core/contracts/aiming.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/lockon_button.hpp"
#include "hero/swap_button_attack_aim.hpp"
#include "platform/ai/lock_on.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

CanvasGroup* ChildGroup(Transform& t, int index) {
  if (index >= t.childCount()) return nullptr;
  return t.children()[static_cast<std::size_t>(index)]->GetComponent<CanvasGroup>();
}

}  // namespace

void AttackAimButtonManager::Awake() {
  instance = this;
  const Ref<AttackAimButtonManager> self = this;
  Aiming& aiming = Aiming::Of(world());
  aiming.apuntar = [self](bool aim) {
    if (self) self->Apuntar(aim);
  };
  // The hero's shooter manager waits for the end of loading.
  World* w = &world();
  aiming.startShooter = [w] {
    if (GameObject* hero = w->scene().FindWithTag("Player"))
      if (auto* shooter = hero->GetComponent<ShooterManager>()) shooter->SetEnabled(true);
  };
}

void AttackAimButtonManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AttackAimButtonManager::FindKit() {
  if (!shooterInput) shooterInput = scene().FindObjectOfType<ThirdPersonInput>();
  if (!DHweapons) DHweapons = scene().FindObjectOfType<DrawHideWeapons>();
  if (!lockOn) lockOn = scene().FindObjectOfType<LockOn>();
}

void AttackAimButtonManager::Start() {
  FindKit();
  attack = ChildGroup(transform(), 0);
  aimOn = ChildGroup(transform(), 1);
  aimOff = ChildGroup(transform(), 2);
}

void AttackAimButtonManager::ShowCanvas(CanvasGroup* group, bool value) {
  if (group) group->SetVisible(value);
}

void AttackAimButtonManager::Apuntar(bool aim) {
  // A call before the first frame (a menu closing during loading) finds the kit now.
  FindKit();
  if (aim) {
    if (DHweapons) DHweapons->ShowWeapons();
  } else if (lockOn) {
    lockOn->SetLockOn(false);
  }
  if (SetLockon::instance) SetLockon::instance->SetEnabled(aim);
  // Ending aiming brings the aim-on button back only for a gun: the menus, the
  // hospital and the car end aiming whatever is equipped, and an aim button over a
  // melee weapon (or none) would aim nothing and hide the hero from the view.
  const SwapButtonAttackAim* swap = SwapButtonAttackAim::instance;
  const bool gun = !swap || swap->AimWeapon;
  ShowCanvas(aimOn.get(), !aim && gun);
  ShowCanvas(aimOff.get(), aim);
  if (shooterInput) shooterInput->SetAlwaysAim(aim);
  if (joystickImg) joystickImg->sprite = aim ? joystickSpriteShoot : joystickSpriteNormal;
}

void AttackAimButtonManager::OnClimbStart(FreeClimb& climb) {
  if (ButtonsUI* ui = ButtonsUI::instance) ShowCanvas(ui->aimOnButton.get(), false);
  if (climb.disarmed) return;
  if (auto* dh = climb.GetComponent<DrawHideWeapons>()) dh->HideWeapons(true);
  if (AttackAimButtonManager* m = instance) {
    m->Apuntar(false);
    ShowCanvas(m->aimOn.get(), false);
    ShowCanvas(m->aimOff.get(), false);
    ShowCanvas(m->attack.get(), false);
  }
  if (auto* in = climb.GetComponent<ThirdPersonInput>()) in->SetAlwaysAim(false);
  climb.disarmed = true;
}

void AttackAimButtonManager::OnClimbEnd(FreeClimb& climb) {
  if (ButtonsUI* ui = ButtonsUI::instance) ShowCanvas(ui->aimOnButton.get(), true);
  climb.disarmed = false;
  if (auto* caller = climb.scene().FindObjectOfType<SwapButtonAttackAimCaller>())
    caller->CheckSBAA();
}

}  // namespace gw
