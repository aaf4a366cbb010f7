#pragma once

// The missions panel of the main menu: one bar per mission kind counts completed
// missions up to MaxCount; a full bar unlocks a reward of money, orbs and shards,
// claimed once or doubled for a rewarded video, which resets that kind's count to 0.
//
// Reward window: hidden → open (claim buttons) → waiting for the video (Claim x2
// with an ads service) → claimed (accept button, amounts as paid) → hidden (paid).

#include <array>

#include "loot/chest_reward.hpp"
#include "platform/behaviour.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class QuestPanel : public Behaviour {
 public:
  // The single instance; set when created, cleared when destroyed.
  static inline QuestPanel* instance = nullptr;

  // Per kind, in QuestType order.
  std::array<Ref<Button>, 4> RewardButton;
  std::array<Ref<Text>, 4> QuestText;
  std::array<Ref<Slider>, 4> QuestProgress;
  std::array<Ref<Image>, 4> FillImage;
  std::array<int, 4> CurQuestCount{};
  int MaxCount = 10;
  Color CompletedColor = Color::green();
  Color ProgressColor = Color::white();
  Ref<GameObject> RewardPanel;
  Ref<Text> RewardDescriptionText, DinerosText, OrbesText, ShardsText;
  Ref<GameObject> ClaimButtons, AcceptButton;
  Ref<Text> ClaimRewardText, ClaimRewardBonusText, AcceptRewardText;
  int questTypeIndex = 0;
  ChestReward chestReward;
  // The double-reward video is showing / it rewarded (written by the ads service).
  bool waitingRewarded = false, bonusReward = false;

  void Awake() override;
  // The panel became active: the reward window closed, the bars refreshed.
  void OnEnable() override;
  void OnDestroy() override;

  void FindQS();
  void SetQuestProgress();
  // The reward button of kind questTypeID.
  void ShowReward(int questTypeID);
  // Claim with false, Claim x2 with true.
  void ClaimReward(bool Ads);
  Sequence ShowingAcceptReward(bool videoAsked);
  void ShowAcceptReward(bool bonus);
  // The accept button.
  void AcceptReward();
  void GetReward(bool bonus);

 private:
  void ShowAmounts(bool bonus);
  SequenceHandle claimWait_;
};

}  // namespace gw
