#pragma once

// The third-person camera rig on the main camera's object: it orbits the target (the
// hero) at a distance and carries the hook sensor point used by the zip search.
//
// Camera input reads three pairs of axes: the touch pad's, the camera joystick's and
// the swing-variant joystick's. For x and y each: a positive joystick value gives the
// larger of touch pad and joystick, a negative one the smaller, zero the touch pad;
// a non-zero swing-variant pair replaces the joystick pair. Everything is 0 while the
// camera input is locked (lockCamera, or all input of the target locked).
// The input is active while the touch pad is dragged, a camera joystick is held, the
// hero climbs, or the movement joystick's lockCamera is set: then the rotation
// smoothing is 8 and the camera turns freely; otherwise the smoothing is 2 and the
// camera follows the yaw and pitch of the target's root object.

#include <string>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class VirtualJoystick;

class ThirdPersonCamera : public Behaviour {
 public:
  Ref<GameObject> target;
  float distance = 4;
  float height = 1.6f;
  float xMouseSensitivity = 3;
  float yMouseSensitivity = 3;
  float yMinLimit = -40;
  float yMaxLimit = 80;

  std::string touchPadX = "Mouse X";
  std::string touchPadY = "Mouse Y";
  std::string joystickX = "CameraX";
  std::string joystickY = "CameraY";
  std::string joystickHideX = "CameraHideX";
  std::string joystickHideY = "CameraHideY";
  Ref<VirtualJoystick> cameraJoystick;
  Ref<VirtualJoystick> cameraJoystickHide;
  Ref<VirtualJoystick> movementJoystick;
  // The touch pad (the free screen area) is being dragged.
  bool touchPadDragged = false;
  // The kit's camera input lock.
  bool lockCamera = false;
  // The hook sensor point (a child of this object; made on Awake when missing).
  Ref<GameObject> hookSensor;

  // Current yaw and pitch (degrees) and the smoothing in use.
  float mouseX = 0;
  float mouseY = 0;
  float smoothCameraRotation = 2;

  [[nodiscard]] Vec2 CameraInput() const;
  [[nodiscard]] bool CameraInputActive() const;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace gw
