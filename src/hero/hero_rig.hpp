#pragma once

// Assembles the hero and his on-foot controls as the game scene holds them: the hero
// "Protagonista" (tag "Player", layer 8) with his body, controller, input, climbing,
// weapons, animator, swing, zip and special attack; the main camera with its
// third-person rig and hook sensor; the object pool; the button panel with its canvas
// groups, medkit widgets and charge panel; the combat buttons (attack, aim on, aim off),
// the lock-on button, the weapon and ammo displays, the sniper zoom slider and the
// weapons camera; and the three touch joysticks. Used by the demo city and by tests,
// so both play the same hero.

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace gw {

class Scene;
class GameObject;
class ThirdPersonController;
class ThirdPersonInput;
class ThirdPersonCamera;
class FreeClimb;
class Animator;
class Camera;
class BalanceoSystem;
class HookSystem;
class SpecialAttack;
class ButtonsUI;
class TouchJoystick;
class ChangeCameraLayer;

// Layers of the hero's world.
inline constexpr int kLayerGround = 0;
inline constexpr int kLayerPlayer = 8;
inline constexpr int kLayerClimbable = 9;  // walls: climbable and zip-able
inline constexpr int kLayerHookable = 10;  // zip-able, not climbable (ledges, signs)

struct HeroRigOptions {
  // The hero object to complete (made when empty).
  Ref<GameObject> hero;
  Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees
  // Where the swing's anchor point sits, from the hero.
  Vec3 targetOffset{0, 14, 18};
  int zipMask = LayerMask::GetMask({kLayerClimbable, kLayerHookable});
  int groundMask = LayerMask::GetMask({kLayerGround, kLayerClimbable, kLayerHookable});
  int climbMask = LayerMask::GetMask({kLayerClimbable});
  // The special attack's delays (model 0).
  float activateLine = 0.3f;
  float deactivateLine = 1.5f;
  float smashTime = 1.0f;
  // The special attack's placement per model.
  float distance0 = 4;
  float distance1 = 6;
};

struct HeroRig {
  Ref<GameObject> hero;
  Ref<ThirdPersonController> controller;
  Ref<ThirdPersonInput> input;
  Ref<FreeClimb> climb;
  Ref<Animator> animator;
  Ref<BalanceoSystem> balanceo;
  Ref<HookSystem> hook;
  Ref<SpecialAttack> special;
  Ref<GameObject> camera;
  Ref<Camera> cameraComponent;
  Ref<ThirdPersonCamera> cameraRig;
  Ref<ChangeCameraLayer> weaponsCamera;
  Ref<GameObject> panel;
  Ref<ButtonsUI> buttons;
  Ref<TouchJoystick> moveJoystick;
  Ref<TouchJoystick> cameraJoystick;
  Ref<TouchJoystick> cameraJoystickHide;
  // The pooled templates (inactive).
  Ref<GameObject> smashEffect;
  Ref<GameObject> healingEffect;
  Ref<GameObject> specialEffect0;
  Ref<GameObject> specialEffect1;
};

HeroRig BuildHeroRig(Scene& scene, const HeroRigOptions& options = {});

}  // namespace gw
