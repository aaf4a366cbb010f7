#pragma once

// The crime marker on every unit the player can harm (pedestrians, police, vehicles,
// bandits, zombies): its kind, the wanted points its death adds, and whether the last
// hit was the player's. Its death is counted once (AddWanted); from then on it ignores
// contacts and further deaths.

#include <cstdint>

#include "platform/behaviour.hpp"
#include "platform/kit/health_controller.hpp"

namespace gw {

class Wanted : public Behaviour {
 public:
  enum class Enemy : std::int32_t {
    civil = 0,       // a pedestrian
    cop = 1,         // a police officer on foot
    specialCop = 2,  // an officer of the special unit
    car = 3,         // a civilian car, parked or in traffic
    copCar = 4,      // a police car
    swatCar = 5,     // the special unit's van
    bandit = 6,      // a mission's bandit: no wanted points, drops loot
    helicopter = 7,  // the police helicopter
    zombie = 8,      // a zombie: no wanted points, may drop money
  };
  // Wanted points added by the death of each kind, by enumeration value.
  static constexpr int kPoints[9] = {1, 5, 7, 4, 10, 15, 0, 30, 0};
  // The points of a kind, or fallback for a value outside the table.
  [[nodiscard]] static int PointsOf(Enemy kind, int fallback) noexcept;

  int value = 0;
  Enemy type = Enemy::civil;
  // Whether the last hit counts as the player's.
  bool killedByPlayer = true;
  // Set once the death has been counted.
  bool addedWanted = false;
  // Scene value: on the first frame, bind AddCrime to the death of the unit's health
  // (the nearest health on this object or its parents) and follow its weapon hits.
  bool bindDeathEvent = true;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // The unit has died.
  void AddCrime() { AddWanted(); }
  // Counts the death once: adds the points when it was the player's.
  void AddWanted();
  // Reloads value from the table.
  void Init() { value = PointsOf(type, value); }
  // Applies a hit by a car, the driven car or a special attack.
  void Defeat(bool byPlayer, int damage);
  // A weapon hit through the kit's damage path: the last hit decides whose death it
  // is, so a weapon hit after a traffic bump makes it the player's again, and a
  // fighter's shot (friendly fire) makes it nobody's crime.
  void WeaponHit(const Damage& damage);
  // Drops pickups from a defeated bandit or zombie (skipped without the loot panel).
  Sequence DropingItemLoot(bool isZombie);

 private:
  void BindHealth();
};

}  // namespace gw
