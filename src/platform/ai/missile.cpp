/*
 * Flies the missile one physics step at a time. FixedUpdate casts over the stretch it is about to
 * fly before moving, so a fast missile cannot pass through a thin collider between steps. Impact
 * and timeout both end in Explode.
 */
#include "platform/ai/missile.hpp"

#include "platform/ai/shooter_weapon.hpp"
#include "platform/kit/weapon_hits.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

void Missile::FixedUpdate() {
  if (exploded_) return;
  const float dt = world().time().fixedDeltaTime;
  const Vec3 from = transform().position();
  const float step = speed * dt;
  Physics& physics = Physics::Of(world());
  const ShotHit hit = CastShot(physics, from, direction, step, hitLayers, owner.get());
  if (hit.hit) {
    Explode(hit.point);
    return;
  }
  transform().SetPosition(from + Normalized(direction) * step);
  age_ += dt;
  if (age_ >= lifetime) Explode(transform().position());
}

void Missile::Explode(Vec3 point) {
  if (exploded_) return;
  // Set before the damage goes out, so a call back into Explode during AreaHit stops at the check
  // above.
  exploded_ = true;
  transform().SetPosition(point);
  struck_ = AreaHit(Physics::Of(world()), point, radius, hitLayers, damage, owner.get(),
                    owner.get(), "missile");
  if (ShooterWeapon* w = launcher.get(); w && struck_ > 0) ++w->hits;
  scene().Destroy(gameObject());
}

}  // namespace gw
