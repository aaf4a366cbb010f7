#pragma once

// A keyboard-and-mouse walker with a first-person camera (its child "Camera"), apart
// from the character kit: the raw mouse axes turn the body about the world's up axis
// and pitch the camera (the pitch is stored as it accumulates and clamped to ±70
// degrees only when shown), and the axes "Horizontal" and "Vertical" walk it at
// `speed`, 1.6 times as fast while Left Shift is held, through its simple character
// controller (which applies gravity). It locks the mouse cursor on its first frame.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class CharacterController;

class CharacterControl : public Behaviour {
 public:
  float speed = 10;
  float sensitivity = 100;
  float xRotation = 0;
  Ref<GameObject> cam;
  Ref<CharacterController> charController;

  void Start() override;
  void Update() override;
};

}  // namespace gw
