#include "platform/kit/third_person_controller.hpp"

#include <algorithm>

#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace gw {

void ThirdPersonController::Awake() {
  HealthController::Awake();
  rb_ = GetComponent<Rigidbody>();
  anim_ = GetComponent<Animator>();
  climb_ = GetComponent<FreeClimb>();
}

void ThirdPersonController::Start() {
  if (!rb_) rb_ = GetComponent<Rigidbody>();
  if (!anim_) anim_ = GetComponentInChildren<Animator>();
  if (!climb_) climb_ = GetComponent<FreeClimb>();
  Call(CharacterKitHooks::Of(world()).animatorStart, *this);
}

float ThirdPersonController::verticalVelocity() const noexcept {
  return rb_ ? rb_->velocity.y : 0.f;
}

void ThirdPersonController::CheckGround() {
  const Vec3 origin = transform().position() + vec3::up * 0.5f;
  RaycastHit hit;
  const bool near = Physics::Of(world()).Raycast(origin, -vec3::up, hit, 0.5f + groundDistance,
                                                 groundLayer, QueryTriggerInteraction::Ignore);
  // Rising from a jump never counts as grounded.
  isGrounded_ = near && verticalVelocity() <= 0.5f;
  if (isJumping_ && verticalVelocity() <= 0.f) isJumping_ = false;
}

Vec3 ThirdPersonController::MoveDirection() const {
  Vec3 local{input.x, 0, input.z};
  if (Magnitude(local) > 1.f) local = Normalized(local);
  float yaw = 0;
  if (!camera_) camera_ = Camera::main(scene());
  if (Camera* cam = camera_.get())
    yaw = EulerAngles(cam->transform().rotation()).y;
  else
    yaw = EulerAngles(transform().rotation()).y;
  return Euler(0, yaw, 0) * local;
}

void ThirdPersonController::Jump() {
  if (!isGrounded_ || isDead() || !rb_) return;
  if (climb_ && climb_->isClimbing) return;
  rb_->velocity.y = jumpHeight;
  isJumping_ = true;
  isGrounded_ = false;
}

void ThirdPersonController::FixedUpdate() {
  CheckGround();
  Rigidbody* rb = rb_.get();
  if (!rb || rb->isKinematic) return;
  // A frozen body (a zip) and a climb are moved by their own components.
  if (HasConstraint(rb->constraints, RigidbodyConstraints::FreezePosition)) return;
  if (climb_ && climb_->isClimbing) return;
  const float dt = world().time().fixedDeltaTime;
  const Vec3 dir = isDead() ? Vec3{0, 0, 0} : MoveDirection();
  Vec3 v = rb->velocity;
  if (isGrounded_ && !isJumping_) {
    v.x = dir.x * moveSpeed;
    v.z = dir.z * moveSpeed;
  } else {
    const Vec3 target = dir * airSpeed;
    const float k = std::clamp(airSmooth * dt, 0.f, 1.f);
    // The air velocity follows the input at the air-control speed (none: it slows).
    v.x = Lerp(v.x, target.x, k);
    v.z = Lerp(v.z, target.z, k);
    v.y += extraGravity * dt;
  }
  rb->velocity = v;
  // Face the way the hero moves, upright.
  Vec3 flat{dir.x, 0, dir.z};
  if (Magnitude(flat) > 0.01f)
    transform().SetRotation(LookRotation(Normalized(flat), vec3::up));
  else {
    const float yaw = EulerAngles(transform().rotation()).y;
    transform().SetRotation(Euler(0, yaw, 0));
  }
}

void ThirdPersonController::Update() {
  // The physics step has moved the body since the last test: the frame's animator
  // update (and the game hooks in it) sees where the body is now.
  CheckGround();
  if (disableAnimations) return;
  Animator* anim = anim_.get();
  if (anim) {
    anim->SetBool("IsGrounded", isGrounded_);
    anim->SetFloat("InputMagnitude", std::min(1.f, Magnitude(Vec3{input.x, 0, input.z})));
  }
  if (!isGrounded_) {
    const float v = verticalVelocity();
    if (anim) anim->SetFloat("VerticalVelocity", v);
    Call(CharacterKitHooks::Of(world()).airborneAnimator, *this, v);
  } else {
    Call(CharacterKitHooks::Of(world()).groundedAnimator, *this);
  }
}

void ThirdPersonController::OnDeath() {
  input = Vec3{0, 0, 0};
  Call(CharacterKitHooks::Of(world()).death, *this);
}

}  // namespace gw
