#pragma once

// The rewarded-video service, as the components that pay for a boost with a video
// see it. The requester pattern: clear its waitingRewarded and bonusReward; when the
// service is available set waitingRewarded and show a video for its purpose; then
// wait while waitingRewarded. The service reports the outcome by writing the
// requester's two flags (bonusReward = earned, waitingRewarded = false). Without a
// service the wait ends at once with no boost.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

class GameObject;

// The purpose of a rewarded video: which requester the service reports back to.
enum class RewardType : int {
  none = 0,             // no video is being shown
  dobleQuest = 1,       // the mission reward, doubled when earned
  dobleQuestChest = 2,  // the quest panel's reward chest, doubled when earned
  noWanted = 3,         // the wanted level, cleared when earned
  resurrect = 4,        // the dead hero, revived on the spot when earned
  addTimeQuest = 5,     // the running mission, given more time when earned
  reduceTime = 6,       // a production-table upgrade, shortened when earned
  medikit = 7,          // the medkits, refilled to the maximum when earned
  specialAttack = 8,    // asked by nobody: the service only resets it
  freeAds = 9,          // one of the daily free rewards, paid when earned
  lockpick = 10,        // a safe's reward, doubled when earned
};

struct RewardedAds : Contract<RewardedAds> {
  // Whether the service is there and reports back to the requester of that purpose
  // (a requester must not wait for an answer that cannot come).
  std::function<bool(RewardType purpose)> available;
  // Shows a video for that purpose; the service later writes the requester's flags.
  std::function<void(RewardType)> show;
  // Starts the advertising platform once consent is given.
  std::function<void()> init;
  // Adds the service's manager under host when there is none (the controls' set-up,
  // so that a medkit refill can always ask for a video).
  std::function<void(GameObject& host)> addAdsManager;

  // Whether a video for that purpose can be asked for now: the service is there,
  // answers that purpose and can show one.
  [[nodiscard]] bool canShow(RewardType purpose) const {
    return available && available(purpose) && show;
  }
};

}  // namespace gw
