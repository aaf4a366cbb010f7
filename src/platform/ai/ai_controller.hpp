#pragma once

// AI fighters of the character kit: a fighter's health (the kit's HealthController,
// with its death event), a hit event raised before each weapon hit is applied (so
// that whoever counts the death knows who struck last), and the fight itself.
//
// A fighter looks at its target every `reactionTime` seconds (the first look comes
// at a random moment within that time, so a squad does not think in step). It sees
// the target within `detectRange` and, until it has seen him once (or was sent for
// him: `alerted`), only inside its field of view or within `hearingRange`; the sight
// line is a ray from its eyes to the target's chest against `obstacleLayers`. Seen
// and within `attackRange` it stops, faces him and attacks `attacksPerSecond` times a
// second at the place it saw him last (a target who moves fast is missed); seen
// further away, or alerted but hidden, it chases him through its navigation agent.
// It stands idle while the target is dead, immune, gone or inactive, or out of
// `detectRange` (a hero driving away); it never attacks once dead or knocked into
// ragdoll.
//
// Without a target given, the fighter takes the first object tagged "Player" that
// carries the kit's player controller, once, and keeps him.
//
// Life: idle <-> chase <-> attack -> dead (health at 0 or ragdoll; for good).
//
// Animator parameters set when the fighter's animator has them: "InputMagnitude"
// (0..1, how fast it runs), "IsAiming" (attacking with a gun), "Attack" (a trigger for
// each shot or strike), "IsDead".

#include <cstdint>

#include "platform/ai/shooter_weapon.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/object.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class Animator;
class NavMeshAgent;
class Ragdoll;

enum class AIState : std::int32_t {
  idle = 0,    // nothing to attack: no target in sight, or he cannot be harmed now
  chase = 1,   // running towards the target
  attack = 2,  // standing, facing the target, attacking at its rate
  dead = 3,    // health at 0 or ragdoll: does nothing any more
};
[[nodiscard]] const char* AIStateName(AIState state) noexcept;

// The fighting numbers of one kind of unit (scene values).
struct FighterStats {
  float attackRange = 15.f;       // attacks the target within this distance
  float attacksPerSecond = 0.5f;  // shots or strikes per second while attacking
  float meleeDamage = 10.f;       // one strike of a melee fighter
  float reactionTime = 0.4f;      // seconds between two looks at the target
  float detectRange = 50.f;       // sees the target within this distance
  float fieldOfView = 120.f;      // degrees of the cone it sees in before it is alerted
  float hearingRange = 8.f;       // notices the target this near whichever way it faces
  float chaseSpeed = 4.f;         // running speed given to the navigation agent
  float eyeHeight = 1.6f;         // height of the eyes (sight line start) above the feet
  float targetHeight = 1.f;       // height of the chest (aim point) above the target's feet
};

class AIController : public HealthController {
 public:
  AIController() = default;
  // A copy keeps the tuning, the target and the weapon, and starts idle.
  AIController(const AIController& other);

  // Raised for every weapon hit on a live fighter, before the health changes.
  Event<const Damage&> onHit;

  FighterStats stats;
  // Whom it fights (see the class comment for the default).
  Ref<GameObject> target;
  // Set when it knows where the target is (sent for him, has seen him, was hit).
  bool alerted = false;
  // What blocks its sight line.
  int obstacleLayers = 1;  // layer 0

  void TakeDamage(const Damage& damage) override;
  using HealthController::TakeDamage;

  void Start() override;
  void Update() override;

  // Gives the fighter its target, knowing where he is.
  void Engage(GameObject* newTarget) {
    target = newTarget;
    alerted = true;
  }
  [[nodiscard]] AIState state() const noexcept { return state_; }
  // The target it keeps (may be empty).
  [[nodiscard]] GameObject* currentTarget() const noexcept { return target.get(); }
  // Shots fired or strikes made so far.
  [[nodiscard]] int attacksMade() const noexcept { return attacks_; }
  // Distance to the target at the last look (0 before any).
  [[nodiscard]] float lastDistance() const noexcept { return lastDistance_; }

 protected:
  void OnDeath() override;
  // One shot or strike at the point where the target was last seen.
  virtual void Strike(GameObject& targetObject, Vec3 aimPoint, float distance) = 0;
  // Called at the end of Start (a shooter finds its gun here).
  virtual void OnStart() {}
  // The target's health (may be null).
  [[nodiscard]] HealthController* targetHealth() const noexcept { return targetHealth_.get(); }

 private:
  void Think();
  void SetState(AIState s);
  void EnterDead();
  [[nodiscard]] GameObject* FindTarget();
  [[nodiscard]] bool CanHarmTarget() const noexcept;
  void Face(Vec3 point);
  void SetAnimatorBool(const char* name, bool value);

  Ref<NavMeshAgent> agent_;
  Ref<Ragdoll> ragdoll_;
  Ref<Animator> anim_;
  Ref<HealthController> targetHealth_;
  Ref<GameObject> healthOf_;  // the target targetHealth_ was looked up for
  bool hadTarget_ = false;
  AIState state_ = AIState::idle;
  Vec3 aimPoint_{0.f};
  float thinkTimer_ = 0.f;
  float attackTimer_ = 0.f;
  float lastDistance_ = 0.f;
  int attacks_ = 0;
};

// Fights hand to hand: strikes the target within reach (attackRange).
class MeleeAIController final : public AIController {
 protected:
  void Strike(GameObject& targetObject, Vec3 aimPoint, float distance) override;
};

// Fights with its shooter weapon (`weapon`, or the first one in its children), aimed
// at the point where it saw the target last; the weapon never runs dry.
class ShooterAIController final : public AIController {
 public:
  Ref<ShooterWeapon> weapon;

 protected:
  void Strike(GameObject& targetObject, Vec3 aimPoint, float distance) override;
  void OnStart() override;
};

}  // namespace gw
