/*
 * Turns the completion counters in the player state into bars, claim buttons and a reward window.
 * Enabling the panel takes the limit from QuestSystem and then reads the counters. ShowReward
 * remembers the pressed kind in questTypeIndex, ClaimReward starts a sequence that waits for the
 * video's result, and ShowAcceptReward stores the outcome in chestReward.isBonused. Money is paid
 * only at the end, when AcceptReward passes that stored outcome to GetReward.
 */
#include "missions/quest_panel.hpp"

#include "core/contracts/rating.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "missions/mission_ui.hpp"
#include "missions/quest_system.hpp"
#include "text/translate.hpp"

namespace gw {

using missions::Amount;
using missions::SetShown;
using missions::SetText;

void QuestPanel::Awake() {
  instance = this;
}

void QuestPanel::OnDestroy() {
  // The test keeps the pointer when another panel has already replaced this one in instance.
  if (instance == this) instance = nullptr;
}

void QuestPanel::OnEnable() {
  SetShown(RewardPanel, false);
  // Must run before SetQuestProgress, which compares each counter with MaxCount.
  FindQS();
  SetQuestProgress();
}

void QuestPanel::FindQS() {
  // Without a QuestSystem, MaxCount keeps its earlier value, 10 by default.
  if (QuestSystem::instance) MaxCount = QuestSystem::instance->MaxQuestForReward;
  for (const Ref<Slider>& s : QuestProgress)
    if (s) s->SetMaxValue(static_cast<float>(MaxCount));
}

void QuestPanel::SetQuestProgress() {
  PlayerInventory* p = PlayerInventory::Current();
  if (!p) return;
  for (int i = 0; i < 4; ++i) {
    const int count = missions::CompletedCounter(*p, i);
    CurQuestCount[static_cast<std::size_t>(i)] = count;
    // With MaxCount 10, a count of 9 is labelled "9/10" and its button stays locked; 10 or more
    // shows the claim text and unlocks it.
    const bool full = count >= MaxCount;
    const auto k = static_cast<std::size_t>(i);
    SetText(QuestText[k], full ? std::string(Translate::Text(Translate::_claim))
                               : std::to_string(count) + "/" + std::to_string(MaxCount) + " " +
                                     std::string(Translate::Text(Translate::_completed)));
    if (RewardButton[k]) RewardButton[k]->interactable = full;
    if (FillImage[k]) FillImage[k]->color = full ? CompletedColor : ProgressColor;
    if (QuestProgress[k]) QuestProgress[k]->SetValue(static_cast<float>(count));
  }
}

void QuestPanel::ShowAmounts(bool bonus) {
  SetText(DinerosText, Amount(world(), ChestReward::Paid(chestReward.Dineros, bonus)));
  SetText(OrbesText, Amount(world(), ChestReward::Paid(chestReward.Orbes, bonus)));
  SetText(ShardsText, Amount(world(), ChestReward::Paid(chestReward.Shards, bonus)));
}

void QuestPanel::ShowReward(int questTypeID) {
  // The id later selects the counter that GetReward resets, so anything outside 0 to 3 is refused
  // here.
  if (questTypeID < 0 || questTypeID >= 4) return;
  if (InventarioAudio* bank = InventarioAudio::instance) bank->PlaySound(bank->showReward, true);
  questTypeIndex = questTypeID;
  SetText(RewardDescriptionText, Translate::Text(Translate::_reward));
  SetText(ClaimRewardText, Translate::Text(Translate::_claim));
  SetText(ClaimRewardBonusText, Translate::Text(Translate::_claimDoble));
  ShowAmounts(false);
  SetShown(ClaimButtons, true);
  SetShown(AcceptButton, false);
  SetShown(RewardPanel, true);
}

void QuestPanel::ClaimReward(bool Ads) {
  // One pending video at a time: a new press ends the earlier wait without a boost.
  StopSequence(claimWait_);
  // Both flags are cleared before the video is requested, so a result written during show is kept.
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& service = RewardedAds::Of(world());
  const bool videoAsked = Ads && service.canShow(RewardType::dobleQuestChest);
  if (videoAsked) {
    waitingRewarded = true;
    service.show(RewardType::dobleQuestChest);
  }
  claimWait_ = StartSequence(ShowingAcceptReward(videoAsked));
}

// Waits for the double-reward video: earned shows the doubled amounts, no video the
// single ones; a closed or failed video leaves the window with its claim buttons.
Sequence QuestPanel::ShowingAcceptReward(bool videoAsked) {
  while (waitingRewarded) co_await NextFrame{};
  const bool earned = bonusReward;
  bonusReward = false;
  if (earned || !videoAsked) ShowAcceptReward(earned);
}

void QuestPanel::ShowAcceptReward(bool bonus) {
  // Kept until AcceptReward, so the payment uses the same doubling as the amounts on screen.
  chestReward.isBonused = bonus;
  SetShown(ClaimButtons, false);
  SetText(RewardDescriptionText, Translate::Text(Translate::_claimed));
  SetText(AcceptRewardText, Translate::Text(Translate::_accept));
  ShowAmounts(bonus);
  SetShown(AcceptButton, true);
}

void QuestPanel::AcceptReward() {
  GetReward(chestReward.isBonused);
}

void QuestPanel::GetReward(bool bonus) {
  if (PlayerInventory* p = PlayerInventory::Current()) {
    p->AddDineros(ChestReward::Paid(chestReward.Dineros, bonus));
    p->AddOrbes(ChestReward::Paid(chestReward.Orbes, bonus));
    p->AddShards(ChestReward::Paid(chestReward.Shards, bonus));
    if (MenuManager::instance) MenuManager::instance->CheckMoney(true, true, true);
    // Completions above the limit are dropped, not carried over: a count of 12 with a limit of 10
    // becomes 0, not 2.
    missions::CompletedCounter(*p, questTypeIndex) = 0;
  }
  chestReward.isBonused = false;
  // Comes after the reset, so the bar and button of the claimed kind show the new count.
  SetQuestProgress();
  SetShown(ClaimButtons, true);
  SetShown(AcceptButton, false);
  SetShown(RewardPanel, false);
  Call(Rating::Of(world()).checkRequestReview);
}

}  // namespace gw
