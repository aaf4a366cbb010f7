/*
 * Flies and fights in two modes, which FixedUpdate picks from the squared distance to the hover
 * point while there is a hero. A mode change stops the other mode's repeating call, runs its own
 * once straight away and then repeats it. ChasePlayer only plans: it leaves a direction in newDir,
 * and FixedUpdate does the moving. Start must run first, as it finds the hero and squares MinDist.
 */
#include "police/helicopter_cop.hpp"

#include "platform/kit/health_controller.hpp"
#include "platform/world.hpp"
#include "police/hero_finder.hpp"

namespace gw {

namespace {
// The hero's spine bone (below "Armature", through the hips), or the hero himself.
GameObject* SpineOf(GameObject& hero) {
  Transform* armature = hero.transform().Find("Armature");
  if (!armature) return &hero;
  Transform* hips = armature->Find("Hips");
  if (!hips) return &hero;
  Transform* spine = hips->Find("Spine");
  return spine ? &spine->gameObject() : &hips->gameObject();
}
}  // namespace

void HelicopterCop::Start() {
  LookAtTarget.clear();
  for (LookAt* l : gameObject().GetComponentsInChildren<LookAt>(true)) LookAtTarget.emplace_back(l);
  player = FindHero(scene());
  if (GameObject* hero = player.get()) {
    GameObject* spine = SpineOf(*hero);
    for (const Ref<LookAt>& l : LookAtTarget)
      if (LookAt* look = l.get()) look->SetTarget(spine);
  }
  if (ShooterWeapon* gun = metralleta.get()) gun->shootFrequency = metralletaFreq;
  for (std::size_t i = 0; i < lanzamisiles.size() && i < 2; ++i)
    if (ShooterWeapon* w = lanzamisiles[i].get()) w->shootFrequency = misilesFreq;
  // Squared once so that FixedUpdate can compare it with SqrMagnitude: 30 becomes 900. A distance
  // set after Start must already be squared.
  MinDist = MinDist * MinDist;
  // The count Misiles must reach before the launchers fire. The defaults give 0.25 / 10 = 0.025,
  // which the first volley's count of 1 already passes; a zero misilesFreq gives 0 instead of a
  // division by zero.
  MisilesInterval = misilesFreq != 0.f ? metralletaFreq / misilesFreq : 0.f;
  if (auto* health = GetComponentInParent<HealthController>()) {
    Ref<HelicopterCop> self(this);
    // The handler holds a Ref because the health controller can outlive this component, which
    // FixedUpdate destroys after death.
    health->onDead.push_back([self](HealthController&) {
      if (HelicopterCop* h = self.get()) h->Dead();
    });
  }
}

Vec3 HelicopterCop::HoverPoint() const {
  const GameObject* hero = player.get();
  return hero ? hero->transform().position() + Vec3{0.f, Altitude, 0.f} : transform().position();
}

void HelicopterCop::FixedUpdate() {
  // Checked before the hero, so a helicopter shot down is removed even when no hero is left.
  if (isDead) {
    CancelInvoke("AttackPlayer");
    CancelInvoke("ChasePlayer");
    scene().Destroy(*this);
    return;
  }
  if (!player) return;
  const Vec3 d = HoverPoint() - transform().position();
  if (SqrMagnitude(d) >= MinDist) {
    transform().Translate(newDir * Speed * world().time().fixedDeltaTime);
    if (!isChasing) {
      CancelInvoke("AttackPlayer");
      // Re-arms the volley: Attacking leaves attackMode set, so without this reset the next
      // arrival would fire nothing.
      attackMode = false;
      isAttacking = false;
      // Plans at once, since the repeating call first fires after 1 s and newDir would stay stale
      // until then.
      ChasePlayer();
      InvokeRepeating("ChasePlayer", 1.f, 1.f, [this] { ChasePlayer(); });
      isChasing = true;
    }
  } else if (!isAttacking) {
    isChasing = false;
    CancelInvoke("ChasePlayer");
    Misiles = 0.f;
    AttackPlayer();
    InvokeRepeating("AttackPlayer", 0.25f, 0.25f, [this] { AttackPlayer(); });
    isAttacking = true;
  }
}

void HelicopterCop::ChasePlayer() {
  leftCol = rightCol = upCol = frontCol = false;
  Transform& t = transform();
  const Vec3 hover = HoverPoint();
  const Vec3 pos = t.position();
  const Vec3 flat{hover.x - pos.x, 0.f, hover.z - pos.z};
  // Straight above or below the hover point the flat vector is near zero and gives no heading, so
  // the old rotation stays.
  if (SqrMagnitude(flat) > 1e-6f) t.SetRotation(LookRotation(flat));
  const Vec3 forward = t.forward(), up = t.up(), right = t.right();
  Physics& physics = Physics::Of(world());
  const int mask = Obstacles.value;
  frontCol = physics.SphereCast(pos, frontSphereRad, forward, frontHit, frontDetectionDist, mask);
  if (!frontCol) {
    newDir = forward;
    // Level with the hover point only: descend to one below, climb to one above.
    if (pos.y > hover.y)
      newDir = forward - up;
    else if (pos.y < hover.y)
      newDir = forward + up;
    return;
  }
  // The way ahead is blocked: climbing over it is tried first, and the side rays are cast only
  // when that is blocked too.
  upCol = physics.Raycast(pos, Normalized(forward + up), upHit, angledetectionDist, mask);
  if (!upCol) {
    newDir = up;
    return;
  }
  leftCol = physics.Raycast(pos, Normalized(forward - right), leftHit, angledetectionDist, mask);
  rightCol = physics.Raycast(pos, Normalized(forward + right), rightHit, angledetectionDist, mask);
  if (!leftCol && !rightCol) return;  // keeps the previous direction
  if (rightCol && !leftCol) {
    RaycastHit side;
    newDir = physics.Raycast(pos, right, side, lateralDetectionDist, mask) ? up : -right;
  } else if (leftCol && !rightCol) {
    RaycastHit side;
    newDir = physics.Raycast(pos, -right, side, lateralDetectionDist, mask) ? up : right;
  } else {
    newDir = up;
  }
}

void HelicopterCop::AttackPlayer() {
  LookAtPlayer();
  if (!attackMode) StartSequence(Attacking());
}

void HelicopterCop::LookAtPlayer() {
  const GameObject* hero = player.get();
  if (!hero) return;
  const Vec3 pos = transform().position();
  const Vec3 h = hero->transform().position();
  // A point at the helicopter's own height, so the turn stays level and the nose does not dip.
  dirToLook = Vec3{h.x, pos.y, h.z};
  const Vec3 flat = dirToLook - pos;
  if (SqrMagnitude(flat) > 1e-6f) transform().SetRotation(LookRotation(flat));
}

Sequence HelicopterCop::Attacking() {
  attackMode = true;
  co_await WaitForSeconds{2.f};
  if (ShooterWeapon* gun = metralleta.get()) {
    gun->Shoot();
    gun->AddAmmo(1);
  }
  Misiles += 1.f;
  if (Misiles >= MisilesInterval) {
    for (const Ref<ShooterWeapon>& l : lanzamisiles)
      if (ShooterWeapon* w = l.get()) {
        w->Shoot();
        w->AddAmmo(1);
      }
    Misiles = 0.f;
  }
}

}  // namespace gw
