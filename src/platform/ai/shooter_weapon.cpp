/*
 * Spends a round, picks a scattered direction and sends the shot either as an immediate ray or as
 * a new Missile. Both carry the same shooter, damage and layers. A ray's result is counted here,
 * while a missile adds to hits later, from its own Explode.
 */
#include "platform/ai/shooter_weapon.hpp"

#include <cmath>

#include "platform/ai/missile.hpp"
#include "platform/kit/weapon_hits.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

// Falls back to the root object when neither an owner nor a health in the parents is found.
GameObject* ShooterWeapon::shooter() const noexcept {
  if (GameObject* o = owner.get()) return o;
  if (HealthController* h = GetComponentInParent<HealthController>()) return &h->gameObject();
  return &transform().root().gameObject();
}

Vec3 ShooterWeapon::ScatteredDirection() const {
  const Transform& t = transform();
  const Vec3 forward = t.forward();
  if (!(spread > 0.f)) return forward;
  // Uniform over the disc the cone cuts at unit distance.
  Random& rnd = world().random();
  // The square root keeps the scatter even over the disc: a random 0.25 lands at half the radius.
  // The 89 degree cap keeps the tangent finite.
  const float radius = std::tan(std::min(spread, 89.f) * kDeg2Rad) * std::sqrt(rnd.value());
  const float turn = rnd.Range(0.f, 360.f) * kDeg2Rad;
  return Normalized(forward + t.right() * (radius * std::cos(turn)) +
                    t.up() * (radius * std::sin(turn)));
}

bool ShooterWeapon::Shoot() {
  if (ammo <= 0) return false;
  --ammo;
  ++shotsFired;
  const Vec3 origin = transform().position();
  const Vec3 dir = ScatteredDirection();
  GameObject* from = shooter();
  lastShot = Shot{origin, origin + dir * range, {}};
  if (kind == Kind::missile) {
    GameObject& m = scene().Create("Missile", Tag{"Untagged"}, Layer{2});
    m.transform().SetPosition(origin);
    m.transform().SetRotation(LookRotation(dir));
    Missile& missile = m.AddComponent<Missile>();
    missile.direction = dir;
    missile.speed = missileSpeed;
    missile.radius = missileRadius;
    missile.lifetime = missileLifetime;
    missile.damage = damage;
    missile.hitLayers = hitLayers;
    missile.owner = from;
    missile.launcher = this;
    // The flight has not happened yet, so the recorded ray shrinks to the muzzle.
    lastShot.end = origin;
    return true;
  }
  const ShotHit hit = CastShot(Physics::Of(world()), origin, dir, range, hitLayers, from);
  // A miss still returns true, because the round is spent, and lastShot keeps its full-range end.
  if (!hit.hit) return true;
  lastShot.end = hit.point;
  if (hit.health && damage > 0.f) {
    lastShot.struck = &hit.health->gameObject();
    ++hits;
    ApplyHit(*hit.health, damage, from, hit.point, "shot");
  }
  return true;
}

}  // namespace gw
