#pragma once

// How the kit's weapons meet the world: a shot's ray finds the first thing it can hit,
// and a blast finds everything within its radius. Damage goes through the kit's own
// damage path (HealthController::TakeDamage of the health found on the thing or its
// parents), so immunity, the death event and the hit listeners (the crime markers')
// all apply.
//
// What a shot meets, nearest first along its ray (triggers included):
//  - colliders of the shooter itself (under `owner`) are passed through;
//  - a solid collider stops the shot; it takes the damage when it or a parent carries
//    a health (a fighter, the hero, a car), a wall or the ground just stops it;
//  - a trigger stands for the body of a unit that has no solid collider of its own
//    (a pedestrian's crime marker) and is hit like a body; any other trigger (area
//    boxes, the hero's car detector, a fighter's marker beside its capsule) is passed
//    through, so a unit is only as wide as its body.

#include <string_view>

#include "platform/kit/health_controller.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

// The first thing a shot meets; hit false when the ray ran its whole length.
struct ShotHit {
  bool hit = false;
  Vec3 point{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  HealthController* health = nullptr;  // what takes the damage, or null (a wall)
};

// The health a collider belongs to: on its object or the nearest parent, or null.
[[nodiscard]] HealthController* HealthOf(const Collider& collider) noexcept;

// Whether a collider of the unit whose health this is counts as its body: a solid
// collider does; a trigger only when the unit's own object has no solid collider.
[[nodiscard]] bool StandsForBody(const Collider& collider, const HealthController& health);

// Casts a shot from origin along direction (any length) up to range.
[[nodiscard]] ShotHit CastShot(Physics& physics, Vec3 origin, Vec3 direction, float range,
                               int layerMask, const GameObject* owner);

// Applies one hit of amount from sender at point through the kit's damage path.
void ApplyHit(HealthController& health, float amount, GameObject* sender, Vec3 point,
              std::string_view damageType);

// Hits every health with a body (see StandsForBody) within radius of center once (the owner's own
// is spared); returns how many were hit.
int AreaHit(Physics& physics, Vec3 center, float radius, int layerMask, float amount,
            GameObject* sender, const GameObject* owner, std::string_view damageType);

}  // namespace gw
