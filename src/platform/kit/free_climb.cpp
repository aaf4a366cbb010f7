/*
 * Runs wall climbing in three stages of the frame. Update latches the jump press, FixedUpdate
 * decides whether the hero hangs and drives his body, and LateUpdate turns a change of hangs_ into
 * the climbing flag, the animation and the game's hooks.
 */
#include "platform/kit/free_climb.hpp"

#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace gw {

void FreeClimb::Awake() {
  cc_ = GetComponent<ThirdPersonController>();
}

// Casts along the forward direction flattened to the horizontal, so a tilted body still probes
// straight ahead; a forward that is almost vertical finds nothing. point and normal are written
// only on a hit.
bool FreeClimb::WallAhead(float height, Vec3& point, Vec3& normal) {
  Vec3 fwd = transform().forward();
  fwd.y = 0;
  if (Magnitude(fwd) < 1e-4f) return false;
  fwd = Normalized(fwd);
  RaycastHit hit;
  const Vec3 origin = transform().position() + vec3::up * height;
  if (!Physics::Of(world()).Raycast(origin, fwd, hit, grabDistance + 0.5f, climbLayer,
                                    QueryTriggerInteraction::Ignore))
    return false;
  point = hit.point;
  normal = hit.normal;
  return true;
}

void FreeClimb::Update() {
  // A press lasts one frame, and a frame may pass without a physics step, so it is kept until the
  // next step.
  if (world().input().GetButtonDown("Jump")) jumpPressed_ = true;
}

void FreeClimb::FixedUpdate() {
  const bool jump = jumpPressed_;
  // Cleared in every step, hanging or not, so that a jump made before the grab does not let go of
  // the wall later.
  jumpPressed_ = false;
  if (!cc_) cc_ = GetComponent<ThirdPersonController>();
  ThirdPersonController* cc = cc_.get();
  Rigidbody* rb = cc ? cc->rigidbody() : nullptr;
  if (!cc || !rb || cc->isDead()) {
    hangs_ = false;
    return;
  }
  Vec3 point, normal;
  if (!hangs_) {
    // A frozen body (a zip under way) does not grab; the grab follows its arrival.
    if (cc->isGrounded()) waitLanding_ = false;
    if (cc->isGrounded() || waitLanding_ ||
        HasConstraint(rb->constraints, RigidbodyConstraints::FreezePosition))
      return;
    if (!WallAhead(chestHeight, point, normal)) return;
    hangs_ = true;
    wallNormal_ = normal;
    rb->velocity = Vec3{0, 0, 0};
    return;
  }
  if (jump) {
    hangs_ = false;
    // Without this the next step could find the same wall still in reach and grab it again.
    waitLanding_ = true;
    rb->useGravity = true;
    rb->velocity = wallNormal_ * 4.f + vec3::up * 4.f;
    return;
  }
  if (cc->isGrounded() && cc->input.z < 0) {
    hangs_ = false;
    rb->useGravity = true;
    return;
  }
  if (!WallAhead(chestHeight, point, normal)) {
    // Over the top: step onto the ledge when the feet are still at the wall.
    Vec3 p2, n2;
    // The chest ray misses but the foot ray hits, so the edge lies between them. With chestHeight
    // 1.2 the hero goes up 1.6 and 0.9 inward, against the wall's normal.
    if (WallAhead(0.1f, p2, n2))
      transform().SetPosition(transform().position() + vec3::up * (chestHeight + 0.4f) -
                              wallNormal_ * 0.9f);
    hangs_ = false;
    rb->useGravity = true;
    rb->velocity = Vec3{0, 0, 0};
    return;
  }
  wallNormal_ = normal;
  rb->useGravity = false;
  // For a wall normal of (0, 0, -1) right is (1, 0, 0), so input.x moves along the wall and
  // input.z up or down it.
  const Vec3 right = Normalized(Cross(vec3::up, -normal));
  rb->velocity = (right * cc->input.x + vec3::up * cc->input.z) * climbSpeed;
  transform().SetRotation(LookRotation(-normal, vec3::up));
}

void FreeClimb::LateUpdate() {
  // Compares states once a frame, so a hang that starts and ends between two calls triggers
  // neither hook.
  if (hangs_ && !isClimbing) {
    Call(CharacterKitHooks::Of(world()).climbStart, *this);
    isClimbing = true;
  } else if (!hangs_ && isClimbing) {
    if (ThirdPersonController* cc = cc_.get())
      if (Animator* anim = cc->animator()) anim->CrossFadeInFixedTime("Falling", 0.f);
    transform().localScale = Vec3{1, 1, 1};
    isClimbing = false;
    Call(CharacterKitHooks::Of(world()).climbEnd, *this);
  }
}

}  // namespace gw
