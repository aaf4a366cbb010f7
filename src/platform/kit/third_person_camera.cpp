/*
 * Places the camera behind a pivot above the target and turns it smoothly towards a wanted yaw and
 * pitch. Each LateUpdate first settles the view state and field of view, then takes the angles
 * from the lock-on, the player's input or the target's root, in that order of preference. All
 * three write mouseX and mouseY, so a change of source carries on from the last angles. Without a
 * target nothing moves.
 */
#include "platform/kit/third_person_camera.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/kit/virtual_joystick.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

float Combine(float pad, float stick) {
  if (stick > 0) return std::max(pad, stick);
  if (stick < 0) return std::min(pad, stick);
  return pad;
}

}  // namespace

void ThirdPersonCamera::Awake() {
  if (!hookSensor) {
    GameObject& s = scene().Create("HookSensor");
    s.transform().SetParent(&transform(), false);
    s.transform().localPosition = Vec3{0, 0, 0};
    hookSensor = &s;
  }
}

Vec2 ThirdPersonCamera::CameraInput() const {
  if (lockCamera) return Vec2{0, 0};
  if (target)
    if (auto* in = target->GetComponent<ThirdPersonInput>(); in && in->lockInput())
      return Vec2{0, 0};
  const Input& in = world().input();
  const float px = in.GetAxis(touchPadX), py = in.GetAxis(touchPadY);
  float jx = in.GetAxis(joystickX), jy = in.GetAxis(joystickY);
  const float hx = in.GetAxis(joystickHideX), hy = in.GetAxis(joystickHideY);
  // One non-zero axis replaces the whole pair: hx 0.3 with hy 0 also discards jy.
  if (hx != 0 || hy != 0) {
    jx = hx;
    jy = hy;
  }
  return Vec2{Combine(px, jx), Combine(py, jy)};
}

// Can be true while CameraInput is 0, as in a climb without touch; the view then holds its angles
// instead of swinging back behind the hero.
bool ThirdPersonCamera::CameraInputActive() const {
  if (touchPadDragged) return true;
  if (cameraJoystick && cameraJoystick->lockCamera) return true;
  if (cameraJoystickHide && cameraJoystickHide->lockCamera) return true;
  if (movementJoystick && movementJoystick->lockCamera) return true;
  if (target)
    if (auto* fc = target->GetComponent<FreeClimb>(); fc && fc->isClimbing) return true;
  return false;
}

int ThirdPersonCamera::WantedState() const {
  const ShooterManager* shooter = target ? target->GetComponent<ShooterManager>() : nullptr;
  if (!shooter || !shooter->IsAiming()) return 0;
  const int wanted = shooter->rWeapon->arma == TipoArma::Sniper ? 2 : 1;
  // A list too short for the wanted view falls back to the plain one, which keeps the index used
  // in ApplyState within range.
  return wanted < static_cast<int>(cameraStates.size()) ? wanted : 0;
}

void ThirdPersonCamera::ApplyState() {
  Camera* cam = GetComponent<Camera>();
  const int wanted = WantedState();
  if (!cam) {
    currentState_ = wanted;
    return;
  }
  if (wanted != currentState_) {
    // Saved only on leaving the plain view, before the field of view is overwritten; going from
    // aiming to sniper must not store the aiming value as the plain one.
    if (currentState_ == 0) plainFieldOfView_ = cam->fieldOfView;
    if (wanted == 0) cam->fieldOfView = plainFieldOfView_;
    currentState_ = wanted;
  }
  if (currentState_ != 0)
    cam->fieldOfView = cameraStates[static_cast<std::size_t>(currentState_)].fieldOfView;
}

void ThirdPersonCamera::LateUpdate() {
  if (!target) return;
  ApplyState();
  const float dt = world().time().deltaTime;
  if (GameObject* locked = lockTarget.get()) {
    // Face the locked target from the pivot: yaw and pitch towards its chest.
    const Vec3 pivot = target->transform().position() + vec3::up * height;
    const Vec3 to = locked->transform().position() + vec3::up * 1.f - pivot;
    if (Magnitude(to) > 1e-3f) {
      const Vec3 e = EulerAngles(LookRotation(Normalized(to), vec3::up));
      mouseX = e.y;
      // Angles above 180 become negative before clamping: 350 turns into -10, where the raw value
      // would be cut to yMaxLimit.
      const float pitch = e.x > 180 ? e.x - 360 : e.x;
      mouseY = std::clamp(pitch, yMinLimit, yMaxLimit);
    }
    smoothCameraRotation = 8;
  } else if (CameraInputActive()) {
    smoothCameraRotation = 8;
    const Vec2 input = CameraInput();
    mouseX += input.x * xMouseSensitivity;
    mouseY = std::clamp(mouseY - input.y * yMouseSensitivity, yMinLimit, yMaxLimit);
  } else {
    smoothCameraRotation = 2;
    const Vec3 e = EulerAngles(target->transform().root().rotation());
    mouseX = e.y;
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    mouseY = std::clamp(pitch, yMinLimit, yMaxLimit);
  }
  const Quat wanted = Euler(mouseY, mouseX, 0);
  // The share of the remaining turn made this frame: smoothing 8 at 0.02 s gives 0.16, smoothing 2
  // gives 0.04. The clamp stops a long frame from overshooting.
  const float k = std::clamp(smoothCameraRotation * dt, 0.f, 1.f);
  const Quat rot = glm::slerp(transform().rotation(), wanted, k);
  transform().SetRotation(rot);
  const Vec3 pivot = target->transform().position() + vec3::up * height;
  // Uses the smoothed rotation, not the wanted one, so the pivot stays straight ahead at the set
  // distance during a turn.
  transform().SetPosition(pivot - (rot * vec3::forward) * distance);
}

}  // namespace gw
