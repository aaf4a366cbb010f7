/*
 * Gives aiming its own view: the main camera stops drawing the weapon and player layers, and the
 * camera on this object is switched on, posed for the equipped weapon. The kit's hooks drive it:
 * alwaysAim enters or leaves the view, shot kicks the camera and reload tilts it. Kick and tilt
 * are offsets that undo themselves, so SetCameraPos stops both before it writes a new pose.
 */
#include "hero/change_camera_layer.hpp"

#include <cstdio>
#include <string>

#include "hero/swap_button_attack_aim.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

void ChangeCameraLayer::Awake() {
  instance = this;
  if (auto* rig = scene().FindObjectOfType<ThirdPersonCamera>())
    mainCamera = rig->GetComponent<Camera>();
  weaponsCam = GetComponent<Camera>();
  if (weaponsCam) weaponsCam->SetEnabled(false);
  // The mask and the resting pose are captured before anything changes them; leaving the aiming
  // view restores them.
  if (mainCamera) oldMask = mainCamera->cullingMask;
  defaultPos = transform().localPosition.value();
  defaultRot = transform().localRotation.value();
  CharacterKitHooks& hooks = CharacterKitHooks::Of(world());
  // The hooks can outlive this component, so each one tests the reference before using it.
  const Ref<ChangeCameraLayer> self = this;
  hooks.alwaysAim = [self](bool value) {
    if (self) self->ChangeMask(value);
  };
  hooks.reload = [self](float reloadTime) {
    if (self) self->ReloadEffect(reloadTime);
  };
  hooks.shot = [self](float shotInterval) {
    if (self) self->RecoilEffect(shotInterval);
  };
}

void ChangeCameraLayer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ChangeCameraLayer::ChangeMask(bool value) {
  // Aiming may end before timeToChange has passed; without this the delayed view would still
  // switch on afterwards.
  if (changingRoutine) StopSequence(changingRoutine);
  changingRoutine = {};
  if (value) {
    changingRoutine = StartSequence(ViewOn());
    return;
  }
  if (mainCamera) mainCamera->cullingMask = oldMask;
  SetCameraPos(false);
  if (weaponsCam) weaponsCam->SetEnabled(false);
}

// The aiming view, timeToChange seconds of real time after aiming started.
Sequence ChangeCameraLayer::ViewOn() {
  co_await WaitForSecondsRealtime{timeToChange};
  if (mainCamera) {
    // Clearing bit n hides layer n: 1111 with bit 2 cleared is 1011. Starting from oldMask keeps
    // repeated calls from piling up.
    int mask = oldMask & ~(1 << kWeaponsLayer);
    mask &= ~(1 << kPlayerLayer);
    mainCamera->cullingMask = mask;
  }
  // Posed before it is enabled, so the camera never draws from the old pose.
  SetCameraPos(true);
  if (weaponsCam) weaponsCam->SetEnabled(true);
  changingRoutine = {};
}

void ChangeCameraLayer::SetCameraPos(bool value) {
  // A kick or tilt under way would undo itself onto the new pose.
  if (recoilRoutine) StopSequence(recoilRoutine);
  recoilRoutine = {};
  if (reloadRoutine) StopSequence(reloadRoutine);
  reloadRoutine = {};
  // The resting pose comes first and remains when nothing is equipped or no row matches.
  transform().localPosition = defaultPos;
  transform().localRotation = defaultRot;
  const SwapButtonAttackAim* swap = SwapButtonAttackAim::instance;
  if (!value || !swap || !swap->item) return;
  const Item& item = *swap->item;
  // Every match applies in table order, so the last one wins: a weapon's own pose
  // placed after its class pose overrides it.
  for (const LocalValues& v : _local.values) {
    if (v.arma != item.arma) continue;
    // A specificID of 0 or less covers the whole class. With a class row followed by a row for id
    // 12, item 12 gets the second pose and item 13 the first.
    if (v.specificID > 0 && v.specificID != item.id) continue;
    transform().localPosition = v.position;
    transform().localRotation = v.rotation;
  }
}

void ChangeCameraLayer::RecoilEffect(float frequency) {
  // A shot during a kick is ignored, so offsets never add up. The kick lasts half the interval:
  // 0.2 s between shots gives 0.1 s.
  if (IsRunning(recoilRoutine)) return;
  recoilRoutine = StartSequence(Recoil(frequency / 2.f));
}

Sequence ChangeCameraLayer::Recoil(float seconds) {
  Log("Recoiling");
  transform().localPosition = transform().localPosition.value() + recoilVec;
  co_await WaitForSeconds{seconds};
  // Takes the offset from the current position, which is right only if the pose was not replaced
  // meanwhile.
  transform().localPosition = transform().localPosition.value() - recoilVec;
  recoilRoutine = {};
}

void ChangeCameraLayer::ReloadEffect(float reloadTime) {
  if (IsRunning(reloadRoutine)) return;
  reloadRoutine = StartSequence(ReloadTilt(reloadTime));
}

// Changes only the rotation, while Recoil changes only the position, so the two can overlap.
Sequence ChangeCameraLayer::ReloadTilt(float seconds) {
  transform().localRotation = transform().localRotation.value() * Euler(reloadVec);
  co_await WaitForSeconds{seconds};
  transform().localRotation = transform().localRotation.value() * Euler(-reloadVec);
  reloadRoutine = {};
}

// Logs the current local pose, in the same terms as the position and rotation of a LocalValues
// row.
void ChangeCameraLayer::GetVariables() {
  const Vec3 p = transform().localPosition.value();
  const Quat q = transform().localRotation.value();
  char line[160];
  std::snprintf(line, sizeof line, "LocalPosition: (%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  Log(line);
  std::snprintf(line, sizeof line, "LocalRotation: (%.5f, %.5f, %.5f, %.5f)",
                static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z),
                static_cast<double>(q.w));
  Log(line);
}

}  // namespace gw
