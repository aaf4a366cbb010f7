#pragma once

// A shooter weapon of the character kit: every Shoot() fires one shot while it has
// ammunition; AddAmmo gives rounds back. `shootFrequency` is the weapon's rate
// setting (shots per second of its own automatic fire, kept for the kit; fighters and
// the helicopter decide when to call Shoot).
//
// A shot leaves the muzzle (the weapon's own position) along its forward axis, turned
// at random within a cone of `spread` degrees, so the scatter at the target grows with
// the distance. A hit-scan weapon's ray damages the first thing it meets (see
// weapon_hits.hpp: a wall stops it); a missile launcher sends a short-lived Missile
// that blasts everything within its radius where it strikes or when its time is up.
// A weapon with no damage only counts its shots.

#include <algorithm>
#include <climits>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class ShooterWeapon : public Component {
 public:
  enum class Kind {
    hitScan,  // the shot is a ray that hits at once
    missile,  // the shot is a Missile flying at missileSpeed
  };

  int ammo = 1;
  float shootFrequency = 1.f;
  // Shots fired so far.
  int shotsFired = 0;
  // Shots (or missile blasts) that damaged something so far.
  int hits = 0;

  Kind kind = Kind::hitScan;
  // Damage of one shot (or one blast to each thing in its radius).
  float damage = 0.f;
  // How far a shot's ray reaches (a missile flies missileSpeed × missileLifetime).
  float range = 100.f;
  // Half-angle of the cone the shots scatter in, degrees.
  float spread = 0.f;
  // Layers a shot can meet.
  int hitLayers = Physics::DefaultRaycastLayers;
  // Whose shots these are (the damage's sender, passed through by its own shots);
  // empty: the nearest health in the weapon's parents (the unit holding it).
  Ref<GameObject> owner;
  float missileSpeed = 40.f;
  float missileRadius = 4.f;
  float missileLifetime = 3.f;

  // The last shot, for tools and tests: where its ray started and ended, and what it
  // damaged (empty for a wall, a miss, or a missile still in flight).
  struct Shot {
    Vec3 origin{0.f};
    Vec3 end{0.f};
    Ref<GameObject> struck;
  };
  Shot lastShot;

  // Fires one shot; false (and nothing fired) when out of ammunition.
  bool Shoot();
  // Adds rounds (negative amounts are ignored); saturates instead of overflowing.
  void AddAmmo(int amount) noexcept {
    if (amount <= 0) return;
    ammo = ammo > INT_MAX - amount ? INT_MAX : ammo + amount;
  }
  // The unit the shots belong to (owner, or the nearest health in the parents).
  [[nodiscard]] GameObject* shooter() const noexcept;

 private:
  [[nodiscard]] Vec3 ScatteredDirection() const;
};

}  // namespace gw
