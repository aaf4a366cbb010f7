#pragma once

// The map screen: drives the overhead orthographic map camera (the mission
// manager's MapCompleteCamera) from its buttons. Zoom in and out in six steps (size
// startCamSize − camSizeInc × step), pan on a grid that spans −step..step on each
// axis, reset to the whole city, and a locate-the-hero effect of 4 s of real time.

#include "platform/animator/animator.hpp"
#include "platform/behaviour.hpp"
#include "platform/kit/camera.hpp"
#include "platform/ui/button.hpp"

namespace gw {

class WorldMapZoom : public Behaviour {
 public:
  static constexpr int kMaxStep = 6;

  int step = 0;
  Ref<Camera> worldMapCam;
  // The map camera's transform, looked up through the camera each time (no pointer
  // into the scene is kept across frames); null without a camera.
  Transform* camTrans() const noexcept { return worldMapCam ? &worldMapCam->transform() : nullptr; }
  Ref<Button> moreZoom, lessZoom;
  Ref<Button> moveLeft, moveRight, moveUp, moveDown;
  Ref<Button> Reset;
  Ref<Button> Player;
  Ref<Animator> locatePlayerAnimator;
  float startCamSize = 700;
  float startX = 0;
  float startZ = 400;
  float camSizeInc = 100;
  float incX = 100;
  float incZ = 133.33f;
  int moveXstep = 0, moveZstep = 0;

  void Start() override;
  // The screen opened: the locate button is usable unless its effect runs (closing
  // the screen stops the effect, so it never stays disabled).
  void OnEnable() override;

  // moreZoom with true, lessZoom with false.
  void Zoom(bool value);
  // moveRight with true, moveLeft with false.
  void MovingX(bool value);
  // moveUp with true, moveDown with false.
  void MovingZ(bool value);
  void ResetWorldMap();
  void LocatePlayer();
  Sequence LocatingPlayer();

  void CheckZoomButtons(bool forceDisabled);
  void CheckXButtons(bool forceDisabled);
  void CheckZButtons(bool forceDisabled);
  [[nodiscard]] float CamSize() const noexcept {
    return startCamSize - camSizeInc * static_cast<float>(step);
  }
  [[nodiscard]] bool locating() const noexcept { return IsRunning(locating_); }

 private:
  void SetCamera(float x, float z);
  void Sound(int which);
  SequenceHandle locating_;
};

}  // namespace gw
