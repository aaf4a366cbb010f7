#pragma once

// The zip to anchor spots: on the ground the hero keeps looking along the camera's view
// for a surface on cullingMask farther than minDistance; the zip button is shown when
// one is found, and "Hook" pulls the hero there in a straight line at Speed units per
// second with physics frozen and input locked. Arrival, "Jump", death or entering a car
// end the zip; then "Vertical" is pressed forward for 0.5 s so the hero grabs the wall
// or steps onto the ledge, and afterwards goes back to the movement joystick's value.
//
// Life: not started (until the first physics step) -> ready (searching on the ground)
// -> zipping (isHooking) -> post-zip push (0.5 s) -> ready.

#include "platform/behaviour.hpp"
#include "platform/kit/line_renderer.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class CanvasGroup;
class Camera;
class ThirdPersonController;
class ThirdPersonInput;
class FreeClimb;
class DrawHideWeapons;
class Animator;

class HookSystem : public Behaviour {
 public:
  static inline HookSystem* instance = nullptr;

  int cullingMask = 0;
  int minDistance = 10;
  int MaxDistance = 300;
  float Speed = 45;
  RaycastHit hit;
  Vec3 loc{0, 0, 0};
  bool canHook = false;
  bool isHooking = false;
  bool isStarted = false;
  Ref<CanvasGroup> button;
  Ref<Camera> cam;
  Ref<GameObject> hookSensor;
  Ref<GameObject> hand;
  Ref<LineRenderer> LR;
  Ref<ThirdPersonController> player;
  Ref<ThirdPersonInput> playerInput;
  Ref<Rigidbody> rb;
  Ref<FreeClimb> FC;
  Ref<Animator> anim;
  Ref<DrawHideWeapons> DHweapons;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void FindSpot();
  void HookToSpot();
  void Hooking();
  void StopHooking(bool value);
  void StopVerticalAxis();
  void SetButton(bool value);

 private:
  Sequence SetUp();
  // A "Jump" press seen in a frame, used by the next zip step.
  bool jumpPressed_ = false;
  // The point a search ray returned (a missed second ray keeps the first ray's point).
  bool hasSpot_ = false;
};

// Draws a line from its own object to a target each frame.
class Linerenderertarget : public Behaviour {
 public:
  Ref<ThirdPersonController> player;
  Ref<LineRenderer> lineRenderer;
  Ref<GameObject> hand;
  Ref<GameObject> target;

  void OnEnable() override;
  void Update() override;
};

}  // namespace gw
