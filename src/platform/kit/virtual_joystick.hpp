#pragma once

// The base of an on-screen joystick of the virtual input layer: the axis names it
// drives and whether it holds the camera (lockCamera, read by the third-person
// camera). The game's joystick derives from it and writes the axes.

#include <string>

#include "platform/behaviour.hpp"

namespace gw {

class VirtualJoystick : public Behaviour {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  // This joystick turns the camera (scene value).
  bool cameraJoystick = false;
  // Read by the camera: a camera joystick sets it while held; the movement joystick
  // sets it when released.
  bool lockCamera = false;
};

}  // namespace gw
