/*
 * Captures the car and its body from the parent before Start detaches the rig; the physics steps
 * then work from those saved references alone.
 */
#include "vehicles/car_cam.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world.hpp"

namespace gw {

void CarCam::OnEnable() {
  if (auto* cam = gameObject().GetComponentInChildren<Camera>(true)) carCam = cam->gameObject();
  rootNode = gameObject();
  // Once detached, the rig has no parent, so a later enable keeps the car already found.
  if (Transform* parent = transform().parent()) {
    car = parent->gameObject();
    carPhysics = parent->gameObject().GetComponent<Rigidbody>();
  }
}

void CarCam::Start() {
  if (rootNode) rootNode->transform().SetParent(nullptr);
}

void CarCam::FixedUpdate() {
  if (!car || !rootNode) return;
  const float dt = world().time().fixedDeltaTime;
  Transform& root = rootNode->transform();
  const Transform& target = car->transform();
  // With stickiness 10 and a 0.02 s step, this closes 20% of the remaining gap.
  root.SetPosition(Lerp(root.position(), target.position(), cameraStickiness * dt));
  Vec3 direction = target.forward();
  if (carPhysics && Magnitude(carPhysics->velocity) >= rotationThreshold)
    direction = Normalized(carPhysics->velocity);
  // A near-zero direction gives no usable heading, so the old rotation stays.
  if (SqrMagnitude(direction) < 1e-8f) return;
  root.SetRotation(Slerp(root.rotation(), LookRotation(direction), cameraRotationSpeed * dt));
}

}  // namespace gw
