#pragma once

// The mission manager's panels: plain records of the scene's widgets, filled and
// shown by QuestSystem.

#include "platform/object.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class GameObject;

// The on-screen progress of the running mission.
struct QuestProgress {
  Ref<GameObject> panel;
  Ref<Text> questTypeText, questObjectiveText, remainingTimeText;
};

// Shown when the time is over: accept the failure or watch a video for more time.
struct QuestFailed {
  Ref<GameObject> panel;
  Ref<Text> titleText, descriptionText, acceptButtonText, addTimeButtonText;
};

// A quest giver's offer: kind, task, reward, accept and decline.
struct QuestGiverPanel {
  Ref<GameObject> Panel;
  Ref<Text> QuestTypeText, QuestDescriptionText, RewardText, RewardAmountText, AcceptText,
      DeclineText;
};

// Warns that accepting a new mission loses the running one.
struct AlertPanel {
  Ref<GameObject> panel;
  Ref<Text> alertText, AcceptText, ReturnText;
};

// The completion panel: the reward, claimed once or doubled, then accepted.
struct QuestComplete {
  Ref<GameObject> panel;
  Ref<Text> titleText, rewardText, ClaimText, ClaimBonusText;
  // Keeps the text the scene gives it.
  Ref<Text> AcceptText;
  // The group of the Claim and Claim x2 buttons, and the accept button.
  Ref<GameObject> ClaimButtons, AcceptButton;
};

}  // namespace gw
