/*
 * Turns the player's stored reward flags into button states and pays a position once its video has
 * been answered. CheckRewarded derives each button's state from those flags, so it runs after they
 * change. Reward asks for the video and starts a sequence that waits until waitingRewarded is
 * false, then hands bonusReward to GetReward, which sets the flag and pays. The countdown text
 * runs in a separate sequence while the panel is enabled.
 */
#include "store/free_ads_panel.hpp"

#include <string>

#include "core/currency.hpp"
#include "core/player_inventory.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "store/admob_manager.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Takes a pointer to member, so the clip is read only once the bank is known to exist; without a
// bank nothing plays.
void PlayBank(AudioClip InventarioAudio::*clip) {
  if (InventarioAudio* bank = InventarioAudio::instance) bank->PlaySound(bank->*clip, true);
}

// Replaces the first occurrence only; a text without the placeholder is left unchanged.
void Fill(std::string& text, std::string_view hole, const std::string& value) {
  if (auto at = text.find(hole); at != std::string::npos) text.replace(at, hole.size(), value);
}

}  // namespace

void FreeAdsPanel::Awake() {
  instance = this;
}

void FreeAdsPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FreeAdsPanel::Start() {
  SetTexts();
}

// The fallback search can also find nothing, so callers must handle null.
PlayerInventory* FreeAdsPanel::Player() const {
  if (PlayerInventory* p = PlayerInventory::Current()) return p;
  return scene().FindObjectOfType<PlayerInventory>(true);
}

// Position 0 pays several items in different amounts, so it shows a translated label instead of a
// number.
void FreeAdsPanel::SetTexts() {
  for (std::size_t i = 0; i < itemButton.size(); ++i) {
    ItemButton& b = itemButton[i];
    if (b.amountText)
      b.amountText->SetText(i == 0 ? std::string(Translate::Text(Translate::_ammoCounter))
                                   : std::to_string(b.amount));
    if (b.showAdText) b.showAdText->SetText(Translate::Text(Translate::_viewAd));
  }
}

void FreeAdsPanel::OnEnable() {
  if (PlayerInventory* p = Player()) {
    // A stored record with fewer flags than buttons (an older record, or one more
    // reward since) keeps its flags and gets false for the new positions.
    if (p->FreeAdsRewarded.size() < itemButton.size()) p->FreeAdsRewarded.resize(itemButton.size());
    // Runs before CheckRewarded below, so the buttons are derived from flags that have already
    // been through the daily reset.
    p->CheckFreeAdsReward();
  }
  // Set before the sequence starts, because its loop tests this flag first.
  checking = true;
  StartSequence(CheckRemainingTime());
  CheckRewarded();
}

void FreeAdsPanel::OnDisable() {
  checking = false;
}

void FreeAdsPanel::CheckRewarded() {
  PlayerInventory* p = Player();
  auto taken = [p](std::size_t i) {
    return p && i < p->FreeAdsRewarded.size() && p->FreeAdsRewarded[i];
  };
  for (std::size_t i = 0; i < itemButton.size(); ++i) {
    ItemButton& b = itemButton[i];
    b.isRewarded = taken(i);
    // With flags true, true, false, false only position 2 is active: 0 and 1 are taken and 3 waits
    // for 2. Without an inventory nothing counts as taken, so position 0 is active.
    b.isActived = !b.isRewarded && (i == 0 || taken(i - 1));
    if (b.button) b.button->interactable = b.isActived;
    if (b.frameImg) b.frameImg->color = b.isActived ? frameColorOn : frameColorOff;
  }
}

std::string FreeAdsPanel::RemainingTimeText() const {
  const LocalDateTime now = world().clock().Now();
  // Seconds left until 23:59:59. At 21:30:00 this is 86399 - 77400 = 8999, shown as 2 hours and 29
  // minutes.
  const int left = 23 * 3600 + 59 * 60 + 59 - (now.hour * 3600 + now.minute * 60 + now.second);
  std::string text(Translate::Text(Translate::_remainingResetTime));
  Fill(text, "{0}", std::to_string(left / 3600));
  Fill(text, "{1}", std::to_string(left % 3600 / 60));
  return text;
}

// While the panel is shown: the time left until the rewards reset, every 10 s of
// real time.
Sequence FreeAdsPanel::CheckRemainingTime() {
  while (checking) {
    if (remainingTimeText) remainingTimeText->SetText(RemainingTimeText());
    co_await WaitForSecondsRealtime{10.f};
  }
}

void FreeAdsPanel::Reward(int ID) {
  if (ID < 0 || static_cast<std::size_t>(ID) >= itemButton.size()) return;
  PlayBank(&InventarioAudio::button);
  if (itemButton[static_cast<std::size_t>(ID)].button)
    itemButton[static_cast<std::size_t>(ID)].button->interactable = false;
  // Both fields are reset before the video is requested, so an answer that arrives during the call
  // is not overwritten.
  waitingRewarded = true;
  bonusReward = false;
  if (AdmobManager::instance)
    AdmobManager::instance->ShowRewarded(RewardType::freeAds);
  else
    waitingRewarded = false;
  // A sequence left from an earlier press is stopped, so one answer cannot pay two positions.
  StopSequence(rewardingRutina);
  rewardingRutina = StartSequence(Rewarding(ID));
}

Sequence FreeAdsPanel::Rewarding(int ID) {
  while (waitingRewarded) co_await NextFrame{};
  GetReward(bonusReward, ID);
}

void FreeAdsPanel::GetReward(bool bonus, int ID) {
  Log("GetReward(" + std::to_string(ID) + ") = " + (bonus ? "True" : "False"));
  PlayerInventory* p = Player();
  // CheckRewarded makes the button that Reward disabled usable again, as its flag is still unset.
  if (!bonus || !p || ID < 0 || static_cast<std::size_t>(ID) >= itemButton.size()) {
    PlayBank(&InventarioAudio::error);
    CheckRewarded();
    return;
  }
  PlayBank(&InventarioAudio::mesaClaimClip);
  const auto at = static_cast<std::size_t>(ID);
  if (p->FreeAdsRewarded.size() <= at) p->FreeAdsRewarded.resize(at + 1);
  p->FreeAdsRewarded[at] = true;
  CheckRewarded();
  const int amount = itemButton[at].amount;
  MenuManager* menu = MenuManager::instance;
  switch (ID) {
    case 0:
      if (ItemManager* items = ItemManager::instance) {
        items->ignoreItemAnimation = true;
        for (const AmmoPack& a : kAmmoPack) items->AddItem(ItemReference{a.amount, a.id, {}});
        items->ignoreItemAnimation = false;
      }
      break;
    case 1:
    case 2:
      p->Dineros = SaturatingAdd(p->Dineros, amount);
      // The three arguments stand for money, orbs and shards in that order; each case names the
      // balance it changed.
      if (menu) menu->CheckMoney(true, false, false);
      break;
    case 3:
    case 4:
      p->Orbes = SaturatingAdd(p->Orbes, amount);
      if (menu) menu->CheckMoney(false, true, false);
      break;
    case 5:
    case 6:
      p->Shards = SaturatingAdd(p->Shards, amount);
      if (menu) menu->CheckMoney(false, false, true);
      break;
    default:
      break;  // the flag only
  }
}

}  // namespace gw
