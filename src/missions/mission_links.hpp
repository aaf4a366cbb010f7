#pragma once

// Calls from the missions subsystem into subsystems built on top of it (rewarded
// videos, music, the store review prompt). Each is filled once by its owner with a
// lambda that looks up its own single instance at call time; an empty link behaves
// as the absent instance. Links must not capture objects of one world: they outlive
// it.

#include <functional>

#include "hero/hero_links.hpp"
#include "missions/quest.hpp"

namespace gw {

struct MissionLinks {
  // Whether a rewarded-ads manager exists (AdmobManager::instance).
  static inline std::function<bool()> hasAds;
  // AdmobManager::instance->ShowRewarded(type). When the video ends the service
  // clears the requester's waiting flag and, only when the viewer earned the reward,
  // sets its bonus flag; a closed or failed video clears the waiting flag alone.
  // The requesters: addTimeQuest → QuestSystem waitingRewardedAddTime /
  // bonusRewardAddTime; dobleQuest → QuestSystem waitingRewarded / bonusReward;
  // dobleQuestChest → QuestPanel waitingRewarded / bonusReward.
  static inline std::function<void(RewardType)> showRewarded;
  // MusicManager::instance->StartEliminarMusic(start) ... StartCarreraMusic(start),
  // by kind: true starts, false stops the kind's music.
  static inline std::function<void(QuestType, bool start)> questMusic;
  // MusicManager::instance->PauseSpecialMusicOnPauseGame(pause).
  static inline std::function<void(bool pause)> pauseSpecialMusic;
  // RatingPanel::instance->CheckRequestReview().
  static inline std::function<void()> checkRequestReview;

  // Empties every link (tests).
  static void Reset() {
    hasAds = {};
    showRewarded = {};
    questMusic = {};
    pauseSpecialMusic = {};
    checkRequestReview = {};
  }
};

// Whether a rewarded video can be asked for now.
[[nodiscard]] inline bool MissionAdsAvailable() {
  return MissionLinks::hasAds && MissionLinks::hasAds() && MissionLinks::showRewarded;
}

}  // namespace gw
