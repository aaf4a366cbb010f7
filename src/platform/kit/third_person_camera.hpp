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
//
// Camera states: a list of named views, each with its field of view; entry 0 is the
// plain view, entry 1 the aiming view, entry 2 the sniper's. While the target aims
// (its shooter manager) the state is 1, or 2 with a gun of the sniper class; the main
// camera on this object then takes that state's field of view every frame (so a zoom
// that changes it shows at once), and gets back the field of view it had when the
// plain view returns. While lockTarget is set (the lock-on) the camera turns to face
// it instead of following the input.

#include <string>
#include <vector>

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

  struct CameraState {
    std::string name;
    float fieldOfView = 60;
  };
  std::vector<CameraState> cameraStates{{"Default", 60}, {"Aiming", 50}, {"Sniper", 70}};
  // The state in use (an index into cameraStates).
  [[nodiscard]] int currentState() const noexcept { return currentState_; }
  // The state the target's aiming asks for now.
  [[nodiscard]] int WantedState() const;
  // What the lock-on keeps the view on (empty: nothing).
  Ref<GameObject> lockTarget;

  [[nodiscard]] Vec2 CameraInput() const;
  [[nodiscard]] bool CameraInputActive() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void ApplyState();
  int currentState_ = 0;
  float plainFieldOfView_ = 60;
};

}  // namespace gw
