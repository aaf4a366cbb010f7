#pragma once

// Calls from the police subsystem into subsystems built on top of it (rewarded videos,
// driving, vehicle damage effects). Each is filled once by its owner with a lambda that
// looks up its own single instance at call time; an empty link behaves as the absent
// instance. Links must not capture objects of one world: they outlive it.

#include <functional>
#include <optional>
#include <vector>

#include "hero/hero_links.hpp"
#include "platform/math.hpp"

namespace gw {

class GameObject;

// The drop chances of the loot notices (LootIncomingPanel), each in 0..1.
struct LootChances {
  float dropDineros = 0.f;
  float dropMedikits = 0.f;
  float dropAmmo = 0.f;
  // Chance of each ammunition kind k (item id k + 2) once ammunition drops.
  std::vector<float> dropAmmoType;
};

struct PoliceLinks {
  // Whether a rewarded-ads manager exists (AdmobManager::instance).
  static inline std::function<bool()> hasAds;
  // AdmobManager::instance->ShowRewarded(type); on a reward the service sets
  // GlobalWanted::instance->bonusReward and clears its waitingRewarded.
  static inline std::function<void(RewardType)> showRewarded;
  // The vehicle damage effects on a unit's object (CarDamageEffects::CheckDamage),
  // after a car hit it.
  static inline std::function<void(GameObject& unit)> checkCarDamage;
  // ModoConduccion::instance->car = car (null clears it).
  static inline std::function<void(GameObject* car)> setDrivingCar;
  // The chances of LootIncomingPanel::instance, or none while it is absent.
  static inline std::function<std::optional<LootChances>()> lootChances;
  // LootIncomingPanel::instance->CreateItemLoot(id, position).
  static inline std::function<void(int id, Vec3 position)> createItemLoot;

  // Empties every link (tests).
  static void Reset() {
    hasAds = {};
    showRewarded = {};
    checkCarDamage = {};
    setDrivingCar = {};
    lootChances = {};
    createItemLoot = {};
  }
};

}  // namespace gw
