/*
 * Moves and sizes the overhead map camera in whole steps and keeps the buttons in line with what
 * is still possible. The zoom step is the shared limit: it sets the camera size and also how many
 * pan steps each axis may be away from the centre. Zoom, MovingX, MovingZ and ResetWorldMap change
 * the counters and the camera together, then recompute the affected buttons from the counters. The
 * locate effect runs beside this as a sequence of its own.
 */
#include "missions/world_map_zoom.hpp"

#include "menu/inventario_audio.hpp"
#include "missions/quest_system.hpp"
#include "platform/game_object.hpp"

namespace gw {

namespace {

// The values index the clip array in Sound, so both must keep the same order.
enum MapSound { kFlechas, kZoomIn, kZoomOut, kCharacterLocation };

void SetClickable(const Ref<Button>& b, bool clickable) {
  if (b) b->interactable = clickable;
}

}  // namespace

// The map's sounds are heard whether the screen is opened from the menu or from
// play (the bank silences its menu-only sounds while the menu is closed).
void WorldMapZoom::Sound(int which) {
  InventarioAudio* bank = InventarioAudio::instance;
  if (!bank) return;
  const AudioClip* clips[] = {&bank->flechas, &bank->zoomIn, &bank->zoomOut,
                              &bank->characterLocation};
  bank->PlaySound(*clips[which], false);
}

void WorldMapZoom::Start() {
  // The mission manager's camera replaces an assigned one; without it the assigned camera stays in
  // use.
  if (QuestSystem* qs = QuestSystem::instance; qs && qs->MapCompleteCamera)
    if (auto* cam = qs->MapCompleteCamera->GetComponent<Camera>()) worldMapCam = cam;
  if (Transform* t = camTrans()) {
    Vec3 p = t->position();
    // The height goes in before SetCamera, which changes only x and z and keeps the y it finds.
    p.y = 1000;
    t->SetPosition(p);
    SetCamera(startX, startZ);
  }
  step = 0;
  if (worldMapCam) worldMapCam->orthographicSize = startCamSize;
  CheckZoomButtons(false);
  CheckXButtons(false);
  CheckZButtons(false);
}

void WorldMapZoom::OnEnable() {
  SetClickable(Player, !locating());
}

void WorldMapZoom::SetCamera(float x, float z) {
  if (Transform* t = camTrans()) t->SetPosition(Vec3{x, t->position().y, z});
}

void WorldMapZoom::CheckZoomButtons(bool forceDisabled) {
  SetClickable(moreZoom, !forceDisabled && step < kMaxStep);
  SetClickable(lessZoom, !forceDisabled && step > 0);
}

void WorldMapZoom::CheckXButtons(bool forceDisabled) {
  // The pan counter stays within -step..step: at step 2 it may reach 2, where moveRight turns off,
  // and at step 0 neither direction is usable.
  SetClickable(moveLeft, !forceDisabled && -step < moveXstep);
  SetClickable(moveRight, !forceDisabled && moveXstep < step);
}

void WorldMapZoom::CheckZButtons(bool forceDisabled) {
  SetClickable(moveDown, !forceDisabled && -step < moveZstep);
  SetClickable(moveUp, !forceDisabled && moveZstep < step);
}

void WorldMapZoom::Zoom(bool value) {
  Log(std::string("Zoom(") + (value ? "True" : "False") + ")");
  CheckZoomButtons(true);
  if (value) {
    Sound(kZoomIn);
    if (step < kMaxStep) step += 1;
  } else {
    Sound(kZoomOut);
    if (step > 0) step -= 1;
    // Pull the camera back into the smaller grid.
    if (Transform* t = camTrans()) {
      Vec3 p = t->position();
      const float s = static_cast<float>(step);
      // Before zooming out the counter was at most one past the new limit, so one correction is
      // enough. From step 3 to 2 with x at 300 and incX 100, x returns to 200 and moveXstep drops
      // from 3 to 2.
      if (p.x > incX * s) {
        p.x = incX * s;
        moveXstep -= 1;
      } else if (p.x < -incX * s) {
        p.x = -incX * s;
        moveXstep += 1;
      }
      // The z grid is centred on startZ: at step 2 with the default values it spans about 133 to
      // 667.
      if (p.z > startZ + incZ * s) {
        p.z = startZ + incZ * s;
        moveZstep -= 1;
      } else if (p.z < startZ - incZ * s) {
        p.z = startZ - incZ * s;
        moveZstep += 1;
      }
      t->SetPosition(p);
    }
  }
  if (worldMapCam) worldMapCam->orthographicSize = CamSize();
  CheckZoomButtons(false);
  // The pan limits depend on the zoom step, so both axes are recomputed after each zoom.
  CheckXButtons(false);
  CheckZButtons(false);
}

void WorldMapZoom::MovingX(bool value) {
  CheckXButtons(true);
  Sound(kFlechas);
  moveXstep += value ? 1 : -1;
  if (Transform* t = camTrans())
    SetCamera(startX + incX * static_cast<float>(moveXstep), t->position().z);
  CheckXButtons(false);
}

void WorldMapZoom::MovingZ(bool value) {
  CheckZButtons(true);
  moveZstep += value ? 1 : -1;
  Sound(kFlechas);
  if (Transform* t = camTrans())
    SetCamera(t->position().x, startZ + incZ * static_cast<float>(moveZstep));
  CheckZButtons(false);
}

void WorldMapZoom::ResetWorldMap() {
  Sound(kFlechas);
  if (worldMapCam) worldMapCam->orthographicSize = startCamSize;
  SetCamera(startX, startZ);
  step = moveXstep = moveZstep = 0;
  CheckZoomButtons(false);
  CheckXButtons(false);
  CheckZButtons(false);
}

void WorldMapZoom::LocatePlayer() {
  // A second request during the effect is ignored, so the handle keeps pointing at the one running
  // sequence.
  if (locating()) return;
  locating_ = StartSequence(LocatingPlayer());
}

// Real time, so the effect also runs while the game is paused.
Sequence WorldMapZoom::LocatingPlayer() {
  SetClickable(Player, false);
  Sound(kFlechas);
  co_await WaitForSecondsRealtime{1.f};
  Sound(kCharacterLocation);
  if (locatePlayerAnimator) locatePlayerAnimator->SetTrigger("LocatingPlayer");
  co_await WaitForSecondsRealtime{2.f};
  Sound(kCharacterLocation);
  co_await WaitForSecondsRealtime{1.f};
  SetClickable(Player, true);
}

}  // namespace gw
