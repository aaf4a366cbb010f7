/*
 * Builds the shop's two offer tables, shows one tab at a time and trades orbs for money or shards.
 * The cost, bonus, amount, button and text lists of an offer kind are parallel, so one index
 * selects the same offer in each. OnEnable fills the tables before showing a tab, because
 * ShowPanel ends by comparing the player's orbs with those costs. Both purchase handlers go
 * through Purchase, which changes the balances, and then tell the menu which ones to update.
 */
#include "store/shop_panel.hpp"

#include <cmath>
#include <string>

#include "core/currency.hpp"
#include "core/player_inventory.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Gives null for an index past the end, so a scene may supply fewer widgets than there are offers
// or tabs.
template <class T>
T* At(const std::vector<Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

// 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) noexcept {
  return static_cast<int>(std::nearbyint(value));  // the default rounding: halves to even
}

}  // namespace

void ShopPanel::Awake() {
  if (!instance) instance = this;
}

void ShopPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShopPanel::OnEnable() {
  InitDineros();
  InitOrbsToShards();
  ShowPanel(1);
}

// The two offers give 600 × 15 = 9000 without a bonus and 1.2 × 2500 × 15 = 45000 with one of 0.2.
int ShopPanel::DinerosAmount(int cost, float bonus) noexcept {
  return RoundHalfEven((bonus + 1.f) * static_cast<float>(cost) * 15.f);
}

// The two offers give 1000 × 0.5 = 500 and 2250 × 0.5 × 1.2 = 1350.
int ShopPanel::ShardsAmount(int cost, float bonus) noexcept {
  return RoundHalfEven(static_cast<float>(cost) * 0.5f * (bonus + 1.f));
}

// The length of cost drives the loop, so bonus and amount must be at least as long; the text lists
// may be shorter. A bonus of 0.2 is shown as 20 between the two translated parts, while a bonus of
// 0 empties the text.
void ShopPanel::FillTexts(const std::vector<int>& cost, const std::vector<float>& bonus,
                          const std::vector<int>& amount, std::vector<Ref<Text>>& costText,
                          std::vector<Ref<Text>>& bonusText, std::vector<Ref<Text>>& amountText) {
  const std::string& culture = world().app().cultureName;
  for (std::size_t i = 0; i < cost.size(); ++i) {
    if (Text* t = At(costText, i)) t->SetText(FormatNumber(cost[i], "#,###", culture));
    if (Text* t = At(bonusText, i))
      t->SetText(bonus[i] == 0.f ? std::string()
                                 : std::string(Translate::Text(Translate::_plusShop)) +
                                       FormatNumber(bonus[i] * 100.f, "F0", culture) +
                                       std::string(Translate::Text(Translate::_extraShop)));
    if (Text* t = At(amountText, i)) t->SetText(FormatNumber(amount[i], "#,###", culture));
  }
}

void ShopPanel::InitDineros() {
  DinerosPurchaseCost = {600, 2500};
  DinerosPurchaseBonus = {0.f, 0.2f};
  // The amounts are appended, unlike the costs and bonuses, which are assigned whole. Without this
  // clear, each time the panel is enabled the list would grow by another two entries.
  DinerosPurchaseAmount.clear();
  for (std::size_t i = 0; i < DinerosPurchaseCost.size(); ++i)
    DinerosPurchaseAmount.push_back(DinerosAmount(DinerosPurchaseCost[i], DinerosPurchaseBonus[i]));
  FillTexts(DinerosPurchaseCost, DinerosPurchaseBonus, DinerosPurchaseAmount, DinerosCostText,
            DinerosBonusText, DinerosAmountText);
}

void ShopPanel::InitOrbsToShards() {
  OrbsToShardsPurchaseCost = {1000, 2250};
  OrbsToShardsPurchaseBonus = {0.f, 0.2f};
  OrbsToShardsPurchaseAmount.clear();
  for (std::size_t i = 0; i < OrbsToShardsPurchaseCost.size(); ++i)
    OrbsToShardsPurchaseAmount.push_back(
        ShardsAmount(OrbsToShardsPurchaseCost[i], OrbsToShardsPurchaseBonus[i]));
  FillTexts(OrbsToShardsPurchaseCost, OrbsToShardsPurchaseBonus, OrbsToShardsPurchaseAmount,
            OrbsToShardsCostText, OrbsToShardsBonusText, OrbsToShardsAmountText);
}

// An ID outside 1 to 3 hides all three tabs and leaves no tab button selected. The offers are
// checked again on every call, so switching tabs brings the buttons in line with the current orbs.
void ShopPanel::ShowPanel(int ID) {
  if (InventarioAudio* bank = InventarioAudio::instance)
    bank->PlaySound(bank->categoriaButton, true);
  if (Orbes) Orbes->SetActive(ID == 1);
  if (Shards) Shards->SetActive(ID == 2);
  if (FreeAds) FreeAds->SetActive(ID == 3);
  CheckMenuButtons(ID);
  SetButtonTexts();
  CheckDinerosButtons();
}

void ShopPanel::CheckMenuButtons(int ID) {
  // All three buttons are repainted each time, so the previously selected tab need not be
  // remembered.
  for (int tab = 1; tab <= 3; ++tab) {
    const bool selected = tab == ID;
    const auto i = static_cast<std::size_t>(tab);
    if (Text* t = At(menuButtonText, i)) {
      t->fontStyle = selected ? FontStyles::SmallCaps : FontStyles::Bold | FontStyles::SmallCaps;
      t->color = selected ? textColorOn : textColorOff;
    }
    if (Image* img = At(menuButtonImg, i)) {
      img->color = selected ? selectedColor : nonSelectedColor;
      // The sprite named Off marks the selected tab.
      img->sprite = selected ? categoryButtonOff : categoryButtonOn;
    }
  }
}

void ShopPanel::SetButtonTexts() {
  if (Text* t = At(menuButtonText, 1)) t->SetText(Translate::Text(Translate::_shopMenu_orb));
  if (Text* t = At(menuButtonText, 2)) t->SetText(Translate::Text(Translate::_shopMenu_packs));
  if (Text* t = At(menuButtonText, 3)) t->SetText(Translate::Text(Translate::_shopMenu_free));
}

// With 1000 orbs the 600 money offer and the 1000 shard offer are usable, while those at 2500 and
// 2250 are not. A button without a matching cost is disabled.
void ShopPanel::CheckDinerosButtons() {
  if (MenuManager::instance) MenuManager::instance->CheckMoney(true, true, true);
  PlayerInventory* p = PlayerInventory::Current();
  // Without a player the orbs count as 0, which disables every offer, as all costs are above zero.
  const int orbs = p ? p->Orbes : 0;
  for (std::size_t i = 0; i < DinerosPurchaseButton.size(); ++i)
    if (Button* b = At(DinerosPurchaseButton, i))
      b->interactable = i < DinerosPurchaseCost.size() && orbs >= DinerosPurchaseCost[i];
  for (std::size_t i = 0; i < OrbsToShardsPurchaseButton.size(); ++i)
    if (Button* b = At(OrbsToShardsPurchaseButton, i))
      b->interactable = i < OrbsToShardsPurchaseCost.size() && orbs >= OrbsToShardsPurchaseCost[i];
}

// One offer bought with orbs: refused (its button disabled) when the orbs do not
// cover it, else paid into the chosen currency, which saturates at the largest value.
bool ShopPanel::Purchase(int buttonID, const std::vector<int>& cost, const std::vector<int>& amount,
                         const std::vector<Ref<Button>>& buttons,
                         std::int32_t PlayerInventory::*currency) {
  PlayerInventory* p = PlayerInventory::Current();
  const auto i = static_cast<std::size_t>(buttonID);
  // The sign needs its own test, because the cast turns a negative ID into a huge index. A refusal
  // here changes nothing.
  if (!p || buttonID < 0 || i >= cost.size() || i >= amount.size()) return false;
  // Checked again at the press, because an earlier purchase may have spent the orbs since the
  // buttons were last updated.
  if (p->Orbes < cost[i]) {
    if (Button* b = At(buttons, i)) b->interactable = false;
    return false;
  }
  // Cannot go below zero after the check above. Buying money offer 1 with 3000 orbs leaves 500 and
  // adds 45000 money.
  p->Orbes -= cost[i];
  p->*currency = SaturatingAdd(p->*currency, amount[i]);
  return true;
}

// Purchase stands first in the condition, so the trade goes through even without a menu; the menu
// is told only after a successful one.
void ShopPanel::PurchaseDinerosButton(int buttonID) {
  if (Purchase(buttonID, DinerosPurchaseCost, DinerosPurchaseAmount, DinerosPurchaseButton,
               &PlayerInventory::Dineros) &&
      MenuManager::instance)
    MenuManager::instance->CheckMoney(true, true, false);
}

// Works like the money purchase, but reports orbs and shards as the changed balances.
void ShopPanel::PurchaseOrbsToShardsButton(int buttonID) {
  if (Purchase(buttonID, OrbsToShardsPurchaseCost, OrbsToShardsPurchaseAmount,
               OrbsToShardsPurchaseButton, &PlayerInventory::Shards) &&
      MenuManager::instance)
    MenuManager::instance->CheckMoney(false, true, true);
}

void TitlePanel::ExitGame() {
  world().app().Quit();
}

}  // namespace gw
