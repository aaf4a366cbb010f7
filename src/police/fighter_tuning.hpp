#pragma once

// The fighting numbers of the city's units, read from the city data
// ("parts": {"police": {"fighters": {...}}}, shipped in app/data/fighters.json), with
// the defaults below when a key is missing. README lists every key.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/game_object.hpp"

namespace gw {

// One kind of fighter on foot.
struct UnitTuning {
  std::string weapon = "pistol";  // "melee" fights hand to hand; any other name is a gun
  float damage = 2.f;             // per shot or strike
  float rate = 0.55f;             // shots or strikes per second
  float spread = 2.f;             // degrees of the cone the shots scatter in
  float range = 18.f;             // attack distance
  float reactionTime = 0.4f;      // seconds between two looks at the hero
  float detectRange = 60.f;       // sees the hero within this distance
  float fieldOfView = 120.f;      // degrees, before it has seen him once
  float speed = 4.5f;             // running speed
};

// The police helicopter's machine gun and missile launchers.
struct HelicopterTuning {
  float gunDamage = 3.f;
  float gunSpread = 2.f;
  float gunRange = 80.f;
  float missileDamage = 3.f;
  float missileRadius = 3.f;
  float missileSpeed = 40.f;
  float missileSpread = 3.f;
};

struct FighterTuning {
  UnitTuning cop;
  UnitTuning specialCop{"rifle", 2.f, 0.4f, 1.5f, 22.f, 0.3f, 70.f, 120.f, 5.f};
  UnitTuning bandit{"melee", 6.f, 0.8f, 0.f, 1.8f, 0.5f, 25.f, 140.f, 4.f};
  // Bandits with guns (the missions' gang members and contraband guards).
  UnitTuning banditGunner{"pistol", 2.f, 0.5f, 3.f, 16.f, 0.5f, 30.f, 120.f, 4.f};
  HelicopterTuning helicopter;
};

// Reads the "fighters" object (missing keys keep their defaults).
[[nodiscard]] FighterTuning ReadFighterTuning(const nlohmann::json& fighters);

// Makes a fighter of kind `unit` on a unit object: its navigation agent, its AI
// controller (melee or shooter by weapon), and for a shooter a gun at its hand.
void MakeFighter(GameObject& unit, const UnitTuning& t, int obstacleLayers);

}  // namespace gw
