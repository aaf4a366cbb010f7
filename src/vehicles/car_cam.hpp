#pragma once

// The driving camera rig: follows its car in the physics steps, closing in on the
// car's position and turning toward where the car goes (its forward while slow, its
// velocity once it moves faster than rotationThreshold).

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Rigidbody;
class Transform;

class CarCam : public Behaviour {
 public:
  Ref<GameObject> rootNode;
  Ref<GameObject> carCam;
  Ref<GameObject> car;
  Ref<Rigidbody> carPhysics;
  float rotationThreshold = 1;
  float cameraStickiness = 10;
  float cameraRotationSpeed = 5;

  // Takes the camera among its children and its parent (the car) with its body.
  void OnEnable() override;
  // Leaves the car's hierarchy, so that it follows by its own steps.
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace gw
