#pragma once

// The plain records of the player's lasting state and of the save record: daily
// stamps, tasks, medkits, hero models with skins and bonuses, production tables.
// Every field is public and is written to the save record in declaration order.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

// Date stamps of the daily reset (calendar year and day of the year, 1..366).
struct TimeCheck {
  bool wasChecked = false;
  int savedDTyears = 0;
  int savedDTdays = 0;
  int newDTyear = 0;
  int newDTdays = 0;
  bool operator==(const TimeCheck&) const = default;
};

// Today's daily tasks; claimed[0] is the chest task, 1..4 the mission tasks in the
// order of the flags below.
struct Tasks {
  bool chestOpened = false;
  bool missionEliminate = false;
  bool missionRecoger = false;
  bool missionTransportar = false;
  bool missionCarrera = false;
  std::vector<bool> claimed = std::vector<bool>(5, false);
  bool operator==(const Tasks&) const = default;
};

// Medkit stock, its limit and the game-time cooldown between two uses.
struct Medkit {
  int curAmount = 0;
  int maxAmount = 0;
  float cooldown = 0.f;
  bool operator==(const Medkit&) const = default;
};

// The stat a skin bonus raises; stored as its integer value.
enum class BonusType : int {
  health = 0,   // the hero's maximum health
  melee = 1,    // hand-to-hand and melee weapon damage
  pistol = 2,   // pistol damage
  smg = 3,      // sub-machine gun damage
  assault = 4,  // assault rifle damage
  minigun = 5,  // minigun damage
  shotgun = 6,  // shotgun damage
  sniper = 7,   // sniper rifle damage
  rockets = 8,  // rocket launcher damage
};

struct Bonus {
  BonusType type = BonusType::health;
  float value = 0.f;
  bool operator==(const Bonus&) const = default;
};

// One skin of a hero model: its bonuses, whether it is owned and its upgrade level.
struct ModelSkins {
  std::vector<Bonus> bonus;
  bool unlocked = false;
  int tier = 0;
  bool operator==(const ModelSkins&) const = default;
};

// One hero model; index in PlayerInventory::model = model id, skin index = skin id.
struct Model {
  std::vector<ModelSkins> skins;
  bool operator==(const Model&) const = default;
};

// One production table. lastTime and upgradeStart are packed local dates (signed
// 64-bit, negative when the kind bits are set); 0 means not set.
struct Mesa {
  int tier = 0;
  bool unlocked = false;
  int productionBase = 0;
  int productionPerHour = 0;
  int curProduction = 0;
  int maxProduction = 0;
  std::string lastTimeStr;
  std::int64_t lastTime = 0;
  bool setTime = true;
  std::int64_t upgradeStart = 0;
  std::string upgradeStartStr;
  bool isUpgrading = false;
  int orbCostUnlock = 0;
  int costBase = 0;
  int costUpgrade = 0;
  int remainingHours = 0;
  int horasUpgrading = 0;
  int totalHours = 0;

  [[nodiscard]] bool isProducing() const noexcept {
    return unlocked && curProduction < maxProduction;
  }
  bool operator==(const Mesa&) const = default;
};

}  // namespace gw
