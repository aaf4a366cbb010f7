#pragma once

// Questions the hero's movement asks of subsystems built on top of it (driving). Each
// answers as "absent" while its owner has not filled it.

#include "core/core_links.hpp"

namespace gw {

// Whether the hero is driving (ModoConduccion::isDriving); false without driving.
[[nodiscard]] inline bool HeroIsDriving() {
  return CoreLinks::isDriving && CoreLinks::isDriving();
}

}  // namespace gw

#include <functional>

namespace gw {

class GameObject;

// Purposes of a rewarded video (the ad service's RewardType).
enum class RewardType : int {
  none = 0,
  dobleQuest = 1,
  dobleQuestChest = 2,
  noWanted = 3,
  resurrect = 4,
  addTimeQuest = 5,
  reduceTime = 6,
  medikit = 7,
  specialAttack = 8,
  freeAds = 9,
  lockpick = 10,
};

// Calls from the hero's controls into subsystems built later. Empty links behave as
// the absent single instance.
struct HeroLinks {
  // Whether a rewarded-ads manager exists (AdmobManager::instance).
  static inline std::function<bool()> hasAds;
  // AdmobManager::instance->ShowRewarded(type): the service later clears the
  // requester's waitingRewarded and sets its bonusReward.
  static inline std::function<void(RewardType)> showRewarded;
  // Adds a rewarded-ads manager to host when none exists (the button panel's start).
  static inline std::function<void(GameObject& host)> addAdsManager;
  // MenuManager::instance->panelID = id.
  static inline std::function<void(int)> setMenuPanel;

  static void Reset() {
    hasAds = {};
    showRewarded = {};
    addAdsManager = {};
    setMenuPanel = {};
  }
};

}  // namespace gw

namespace gw {

// Driving (ModoConduccion): EnterCar / ExitCar and whether a car is near.
struct DrivingLinks {
  static inline std::function<bool()> carNear;
  static inline std::function<void()> enterCar;
  static inline std::function<void()> exitCar;
  static void Reset() {
    carNear = {};
    enterCar = {};
    exitCar = {};
  }
};

}  // namespace gw
