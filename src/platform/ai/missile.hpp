#pragma once

// A missile of the kit's missile launcher: it flies straight at `speed` for at most
// `lifetime` seconds of game time, checking each physics step the stretch it flies
// with the shot rules of weapon_hits.hpp (so it strikes what a shot would), and
// blasts every health within `radius` once where it strikes, or where it is when its
// time runs out. Then it removes itself.
//
// Life: flying -> exploded (one blast; its object is destroyed at the frame's end).

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class ShooterWeapon;

class Missile : public Behaviour {
 public:
  Vec3 direction{0.f, 0.f, 1.f};
  float speed = 40.f;
  float radius = 4.f;
  float lifetime = 3.f;
  float damage = 0.f;
  int hitLayers = Physics::DefaultRaycastLayers;
  // The unit that fired it: the blast's sender, spared by its own missile.
  Ref<GameObject> owner;
  // The launcher, told of a blast that damaged something (may be gone by then).
  Ref<ShooterWeapon> launcher;

  [[nodiscard]] bool exploded() const noexcept { return exploded_; }
  // How many healths the blast hit.
  [[nodiscard]] int struck() const noexcept { return struck_; }

  void FixedUpdate() override;
  // Blasts at point (once) and removes the missile.
  void Explode(Vec3 point);

 private:
  float age_ = 0.f;
  bool exploded_ = false;
  int struck_ = 0;
};

}  // namespace gw
