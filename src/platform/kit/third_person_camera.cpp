#include "platform/kit/third_person_camera.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/kit/free_climb.hpp"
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
  if (hx != 0 || hy != 0) {
    jx = hx;
    jy = hy;
  }
  return Vec2{Combine(px, jx), Combine(py, jy)};
}

bool ThirdPersonCamera::CameraInputActive() const {
  if (touchPadDragged) return true;
  if (cameraJoystick && cameraJoystick->lockCamera) return true;
  if (cameraJoystickHide && cameraJoystickHide->lockCamera) return true;
  if (movementJoystick && movementJoystick->lockCamera) return true;
  if (target)
    if (auto* fc = target->GetComponent<FreeClimb>(); fc && fc->isClimbing) return true;
  return false;
}

void ThirdPersonCamera::LateUpdate() {
  if (!target) return;
  const float dt = world().time().deltaTime;
  if (CameraInputActive()) {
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
  const float k = std::clamp(smoothCameraRotation * dt, 0.f, 1.f);
  const Quat rot = glm::slerp(transform().rotation(), wanted, k);
  transform().SetRotation(rot);
  const Vec3 pivot = target->transform().position() + vec3::up * height;
  transform().SetPosition(pivot - (rot * vec3::forward) * distance);
}

}  // namespace gw
