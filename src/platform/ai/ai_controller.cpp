/*
 * Runs a fighter in two rhythms: Think, at intervals, looks at the target and picks the state,
 * while Update, each frame, feeds the animator and times the attacks. Think leaves the aim point
 * and distance behind, and Update hands them to Strike, which the melee and shooter classes fill
 * in differently. State changes go through SetState, which also keeps the aiming flag and the
 * navigation path in step. Start must run first, because it looks up the agent, ragdoll and
 * animator that the rest uses.
 */
#include "platform/ai/ai_controller.hpp"

#include <algorithm>

#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/kit/weapon_hits.hpp"
#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

const char* AIStateName(AIState state) noexcept {
  switch (state) {
    case AIState::idle:
      return "idle";
    case AIState::chase:
      return "chase";
    case AIState::attack:
      return "attack";
    case AIState::dead:
      return "dead";
  }
  return "?";
}

// Component references, timers and the attack count are not taken over; the copy's own Start looks
// its components up.
AIController::AIController(const AIController& other)
    : HealthController(other),
      onHit(other.onHit),
      stats(other.stats),
      target(other.target),
      alerted(other.alerted),
      obstacleLayers(other.obstacleLayers) {}

void AIController::TakeDamage(const Damage& damage) {
  // A dead fighter returns before the event, so listeners hear nothing of hits on a body.
  if (isDead()) return;
  // A fighter that is hit knows someone is there.
  alerted = true;
  onHit.Invoke(damage);
  HealthController::TakeDamage(damage);
}

void AIController::Start() {
  agent_ = GetComponent<NavMeshAgent>();
  ragdoll_ = GetComponent<Ragdoll>();
  if (!ragdoll_) ragdoll_ = GetComponentInParent<Ragdoll>();
  anim_ = GetComponentInChildren<Animator>(true);
  thinkTimer_ = world().random().Range(0.f, std::max(stats.reactionTime, 0.f));
  OnStart();
  if (isDead()) EnterDead();
}

GameObject* AIController::FindTarget() {
  // A tagged object without the player controller is passed over and the search goes on.
  for (GameObject* g : scene().FindGameObjectsWithTag("Player"))
    if (g->GetComponent<ThirdPersonController>()) return g;
  return nullptr;
}

bool AIController::CanHarmTarget() const noexcept {
  const GameObject* t = target.get();
  if (!t || !t->activeInHierarchy()) return false;
  const HealthController* h = targetHealth_.get();
  // A target without any health component still counts as one to attack.
  return !h || (!h->isDead() && !h->isImmune());
}

void AIController::SetAnimatorBool(const char* name, bool value) {
  if (Animator* a = anim_.get(); a && a->HasParameter(name)) a->SetBool(name, value);
}

void AIController::SetState(AIState s) {
  // Think asks for the same state look after look; returning here limits the effects below to real
  // changes.
  if (state_ == s) return;
  state_ = s;
  SetAnimatorBool("IsAiming", s == AIState::attack);
  // Leaving the chase drops the path, otherwise the agent would keep running to its old
  // destination.
  if (s != AIState::chase)
    if (NavMeshAgent* a = agent_.get()) a->ResetPath();
}

void AIController::EnterDead() {
  SetState(AIState::dead);
  if (NavMeshAgent* a = agent_.get()) a->speed = 0.f;
  SetAnimatorBool("IsDead", true);
  // Update stops at once for a dead fighter, so the running value must be zeroed here or the
  // animator would keep the last one.
  if (Animator* a = anim_.get(); a && a->HasParameter("InputMagnitude"))
    a->SetFloat("InputMagnitude", 0.f);
}

void AIController::OnDeath() {
  EnterDead();
}

void AIController::Face(Vec3 point) {
  Vec3 flat = point - transform().position();
  flat.y = 0.f;
  if (SqrMagnitude(flat) > 1e-6f) transform().SetRotation(LookRotation(flat));
}

void AIController::Think() {
  // The search repeats at each look until a target has been held once; after that a lost target is
  // not replaced from here.
  if (!target && !hadTarget_) target = FindTarget();
  GameObject* t = target.get();
  hadTarget_ = hadTarget_ || t;
  // The health is looked up again only when the target object changes.
  if (t != healthOf_.get()) {
    healthOf_ = t;
    targetHealth_ = t ? t->GetComponentInParent<HealthController>() : nullptr;
  }
  if (!CanHarmTarget()) {
    SetState(AIState::idle);
    return;
  }
  const Vec3 me = transform().position();
  const Vec3 eye = me + vec3::up * stats.eyeHeight;
  const Vec3 aim = t->transform().position() + vec3::up * stats.targetHeight;
  const float dist = Distance(eye, aim);
  lastDistance_ = dist;
  if (dist > stats.detectRange) {
    SetState(AIState::idle);
    return;
  }
  if (!alerted && dist > stats.hearingRange) {
    Vec3 to = aim - me, ahead = transform().forward();
    to.y = ahead.y = 0.f;
    // The angle is measured to either side of straight ahead, hence half the cone: 120 degrees
    // allows 60 left and 60 right. Heights are removed first, so a target above or below is judged
    // by direction alone.
    if (SqrMagnitude(to) > 1e-6f && Angle(ahead, to) > stats.fieldOfView * 0.5f) {
      SetState(AIState::idle);
      return;
    }
  }
  // The ray is only as long as the distance to the aim point, so obstacles behind the target do
  // not hide him.
  const bool sight = !Physics::Of(world()).Raycast(eye, aim - eye, dist, obstacleLayers,
                                                   QueryTriggerInteraction::Ignore);
  if (sight) alerted = true;
  if (sight && dist <= stats.attackRange) {
    aimPoint_ = aim;
    if (state_ != AIState::attack) {
      SetState(AIState::attack);
      attackTimer_ = 0.f;  // the first attack comes as soon as it is seen
    }
    Face(aim);
    return;
  }
  NavMeshAgent* a = agent_.get();
  if (!alerted || !a) {
    SetState(AIState::idle);
    return;
  }
  SetState(AIState::chase);
  a->isStopped = false;
  a->speed = stats.chaseSpeed;
  // Stopping at 80% of the range, 12 for a range of 15, brings the fighter clearly inside it
  // instead of onto its edge.
  a->stoppingDistance = stats.attackRange * 0.8f;
  a->SetDestination(t->transform().position());
}

void AIController::Update() {
  if (state_ == AIState::dead) return;
  const Ragdoll* rag = ragdoll_.get();
  if (isDead() || (rag && rag->isActive())) {
    EnterDead();
    return;
  }
  const float dt = world().time().deltaTime;
  thinkTimer_ -= dt;
  if (thinkTimer_ <= 0.f) {
    // Never more often than once per frame of 50 Hz, whatever the scene says.
    thinkTimer_ = std::max(stats.reactionTime, 0.02f);
    // The look comes before the attack timer below, so a target just seen, with the timer reset to
    // 0, is attacked in this same frame.
    Think();
  }
  if (Animator* an = anim_.get(); an && an->HasParameter("InputMagnitude")) {
    const NavMeshAgent* a = agent_.get();
    const float speed = a ? Magnitude(a->velocity()) : 0.f;
    an->SetFloat("InputMagnitude",
                 stats.chaseSpeed > 0.f ? std::min(1.f, speed / stats.chaseSpeed) : 0.f);
  }
  if (state_ != AIState::attack) return;
  attackTimer_ -= dt;
  if (attackTimer_ > 0.f) return;
  // The target may have died or become immune since the last look.
  GameObject* t = target.get();
  if (!t || !CanHarmTarget() || !(stats.attacksPerSecond > 0.f)) {
    SetState(AIState::idle);
    return;
  }
  // The overshoot is carried over to hold the rate: at 0.5 attacks a second a timer at -0.01
  // becomes 1.99. The floor of 0 keeps a long frame from building up a backlog.
  attackTimer_ = std::max(0.f, attackTimer_ + 1.f / stats.attacksPerSecond);
  Face(aimPoint_);
  ++attacks_;
  if (Animator* an = anim_.get(); an && an->HasParameter("Attack")) an->SetTrigger("Attack");
  Strike(*t, aimPoint_, lastDistance_);
}

void MeleeAIController::Strike(GameObject& targetObject, Vec3 aimPoint, float distance) {
  (void)distance;
  HealthController* h = targetHealth();
  if (!h) return;
  // The target may have stepped out of reach since the last look.
  Vec3 d = targetObject.transform().position() - transform().position();
  d.y = 0.f;
  // Reach is measured flat between the two positions, with half a unit of slack beyond
  // attackRange.
  if (Magnitude(d) > stats.attackRange + 0.5f) return;
  ApplyHit(*h, stats.meleeDamage, &gameObject(), aimPoint, "melee");
}

void ShooterAIController::OnStart() {
  if (!weapon) weapon = GetComponentInChildren<ShooterWeapon>(true);
}

void ShooterAIController::Strike(GameObject& targetObject, Vec3 aimPoint, float distance) {
  (void)targetObject;
  (void)distance;
  ShooterWeapon* w = weapon.get();
  if (!w) return;
  Transform& muzzle = w->transform();
  const Vec3 d = aimPoint - muzzle.position();
  // Face turns the body only around the vertical, so the weapon itself is turned to get the height
  // of the aim point right.
  if (SqrMagnitude(d) > 1e-6f) muzzle.SetRotation(LookRotation(d));
  // An empty weapon gets one round just before the shot, which is how it never runs dry.
  if (w->ammo <= 0) w->AddAmmo(1);
  w->Shoot();
}

}  // namespace gw
