/*
 * Decides what a shot or a blast strikes and sends the damage to the health found there. Both
 * queries ask for triggers too, then filter out the owner's colliders and triggers that do not
 * stand for a body. CastShot only reports its hit, leaving the caller to pass it to ApplyHit,
 * while AreaHit applies the damage itself.
 */
#include "platform/kit/weapon_hits.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/game_object.hpp"

namespace gw {

namespace {
// A null owner owns nothing, so no collider is spared.
bool IsOwnedBy(const Collider& c, const GameObject* owner) noexcept {
  return owner && c.transform().IsChildOf(owner->transform());
}
}  // namespace

HealthController* HealthOf(const Collider& collider) noexcept {
  return collider.gameObject().GetComponentInParent<HealthController>();
}

bool StandsForBody(const Collider& collider, const HealthController& health) {
  if (!collider.isTrigger) return true;
  // A walk over the components instead of a list of them: a shot allocates nothing.
  for (const auto& c : health.gameObject().components())
    if (const auto* own = dynamic_cast<const Collider*>(c.get());
        own && !own->isTrigger && own->isActiveAndEnabled())
      return false;
  return true;
}

ShotHit CastShot(Physics& physics, Vec3 origin, Vec3 direction, float range, int layerMask,
                 const GameObject* owner) {
  ShotHit result;
  // Written as a negated comparison so that a NaN range is refused as well.
  if (!(range > 0.f) || SqrMagnitude(direction) < 1e-12f) return result;
  // Reused between shots: a frame of fighting allocates nothing once it has grown.
  static std::vector<RaycastHit> hits;
  physics.RaycastAll(hits, origin, direction, range, layerMask, QueryTriggerInteraction::Collide);
  // Takes the first hit that passes the filters, so it relies on the hits being ordered by
  // distance.
  for (const RaycastHit& h : hits) {
    if (!h.collider || IsOwnedBy(*h.collider, owner)) continue;
    HealthController* health = HealthOf(*h.collider);
    // With an area trigger at 2, a unit's marker beside its solid capsule at 4 and the capsule at
    // 5, the shot stops at 5.
    if (h.collider->isTrigger && (!health || !StandsForBody(*h.collider, *health))) continue;
    result.hit = true;
    result.point = h.point;
    result.distance = h.distance;
    result.collider = h.collider;
    result.health = health;
    break;
  }
  return result;
}

void ApplyHit(HealthController& health, float amount, GameObject* sender, Vec3 point,
              std::string_view damageType) {
  Damage d;
  d.damageValue = amount;
  d.sender = sender;
  d.hitPosition = point;
  d.damageType = std::string(damageType);
  health.TakeDamage(d);
}

int AreaHit(Physics& physics, Vec3 center, float radius, int layerMask, float amount,
            GameObject* sender, const GameObject* owner, std::string_view damageType) {
  std::vector<HealthController*> struck;
  for (Collider* c :
       physics.OverlapSphere(center, radius, layerMask, QueryTriggerInteraction::Collide)) {
    if (!c || IsOwnedBy(*c, owner)) continue;
    HealthController* health = HealthOf(*c);
    // A unit with three solid colliders in the sphere is still struck once.
    if (!health || !StandsForBody(*c, *health) ||
        std::find(struck.begin(), struck.end(), health) != struck.end())
      continue;
    struck.push_back(health);
  }
  // Listeners of one hit may destroy other units: each is looked up again by handle.
  std::vector<Ref<HealthController>> refs(struck.begin(), struck.end());
  int n = 0;
  for (const Ref<HealthController>& r : refs)
    if (HealthController* h = r.get()) {
      ApplyHit(*h, amount, sender, center, damageType);
      ++n;
    }
  return n;
}

}  // namespace gw
