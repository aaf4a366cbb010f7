/*
 * Holds one fighter as the lock target and mirrors it into the camera's lockTarget. SetTarget is
 * the only place that changes either, so the two stay equal. NextTarget cycles through the living
 * fighters in range, and LateUpdate lets go of one that no longer qualifies.
 */
#include "platform/ai/lock_on.hpp"

#include <algorithm>

#include "platform/ai/ai_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

AIController* LockOn::currentTarget() const noexcept {
  return current_.get();
}

ThirdPersonCamera* LockOn::Camera() const {
  return scene().FindObjectOfType<ThirdPersonCamera>();
}

bool LockOn::StillPossible(const AIController& f) const {
  // The state is checked besides the health because a fighter in ragdoll enters the dead state
  // with health left.
  if (f.isDead() || f.state() == AIState::dead || !f.gameObject().activeInHierarchy()) return false;
  return Magnitude(f.transform().position() - transform().position()) <= range;
}

std::vector<AIController*> LockOn::PossibleTargets() const {
  std::vector<AIController*> found;
  const Vec3 me = transform().position();
  for (Collider* c : Physics::Of(world()).OverlapSphere(me, range, targetLayers)) {
    AIController* f = c->GetComponentInParent<AIController>();
    // A fighter with several colliders turns up once per collider; only the first is kept.
    if (!f || std::find(found.begin(), found.end(), f) != found.end()) continue;
    if (StillPossible(*f)) found.push_back(f);
  }
  // Nearest first; equal distances keep the physics' (creation) order.
  std::stable_sort(found.begin(), found.end(), [&me](AIController* a, AIController* b) {
    return Magnitude(a->transform().position() - me) < Magnitude(b->transform().position() - me);
  });
  return found;
}

void LockOn::SetTarget(AIController* fighter) {
  current_ = fighter;
  if (ThirdPersonCamera* cam = Camera())
    cam->lockTarget = fighter ? Ref<GameObject>(&fighter->gameObject()) : Ref<GameObject>();
}

void LockOn::SetLockOn(bool value) {
  // Switching on picks no target yet; NextTarget does that.
  lockingOn_ = value;
  if (!value) SetTarget(nullptr);
}

void LockOn::NextTarget() {
  if (!lockingOn_) return;
  const std::vector<AIController*> targets = PossibleTargets();
  if (targets.empty()) {
    SetTarget(nullptr);
    return;
  }
  auto at = std::find(targets.begin(), targets.end(), current_.get());
  // With A, B, C in range, B leads to C and C wraps to A; a current target not in the list, or
  // none, gives the nearest.
  if (at == targets.end() || ++at == targets.end()) at = targets.begin();
  SetTarget(*at);
}

void LockOn::LateUpdate() {
  // A destroyed target reads empty here and in the camera by itself.
  if (AIController* f = current_.get(); f && !StillPossible(*f)) SetTarget(nullptr);
}

}  // namespace gw
