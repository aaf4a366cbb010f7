#pragma once

// The hero's character controller: health (it is the hero's health controller),
// the grounded test, walking, jumping, air control and extra gravity, driven by a
// movement input vector that the input component (or the game) writes. It moves the
// object through its Rigidbody in the physics step, relative to the main camera's yaw.

#include "platform/animator/animator.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/object.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gw {

class FreeClimb;
class Camera;

class ThirdPersonController : public HealthController {
 public:
  ThirdPersonController() = default;
  ThirdPersonController(const ThirdPersonController&) = default;

  // Tuning (scene values).
  float moveSpeed = 6;
  float jumpHeight = 12;  // upward speed given by a jump, units per second
  float airSpeed = 5;     // air-control speed
  float airSmooth = 6;    // how fast the air velocity follows the input (per second)
  float extraGravity = -30;
  float groundDistance = 0.2f;  // how far below the feet still counts as ground
  int groundLayer = LayerMask::GetMask({0});
  // While set, the kit's animator parameter update is skipped.
  bool disableAnimations = false;
  // The game's animator flags: the speed effect should be on; the next landing smashes.
  bool isSpeedEffect = false;
  bool canSmash = false;

  // Movement input in local input space: x right, z forward (camera relative).
  Vec3 input{0, 0, 0};
  [[nodiscard]] bool isGrounded() const noexcept { return isGrounded_; }
  [[nodiscard]] bool isJumping() const noexcept { return isJumping_; }
  // The body's vertical speed (units per second, negative falling).
  [[nodiscard]] float verticalVelocity() const noexcept;

  // Jumps when grounded; refused otherwise.
  void Jump();
  // Re-runs the ground test now (the physics step runs it too).
  void CheckGround();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  [[nodiscard]] Rigidbody* rigidbody() const noexcept { return rb_.get(); }
  [[nodiscard]] Animator* animator() const noexcept { return anim_.get(); }

 protected:
  void OnDeath() override;

 private:
  [[nodiscard]] Vec3 MoveDirection() const;
  Ref<Rigidbody> rb_;
  Ref<Animator> anim_;
  Ref<FreeClimb> climb_;
  mutable Ref<Camera> camera_;  // the main camera, looked up again when gone
  bool isGrounded_ = false;
  bool isJumping_ = false;
};

}  // namespace gw
