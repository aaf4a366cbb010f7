/*
 * Fills one skin card from the player's record and passes its button presses on. CheckSkins reads
 * the record, derives the price and the panel size, writes the widgets and ends by closing the
 * card through StatsButton(true). A purchase hands the price left in ShardsCost to the SkinPanel
 * instance, while wearing a skin changes the player state first and then has the panel refresh its
 * cards. CheckSkins must therefore run once modelID and skinID are set, and again after the player
 * state changes.
 */
#include "menu/skin_prefab.hpp"

#include <algorithm>
#include <string>

#include "menu/menu_access.hpp"
#include "menu/skin_panel.hpp"
#include "menu/skin_stats.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Indexed by the number of the bonus type, so the order must match BonusType and the step table of
// SkinStats: 0 is health, 8 is rocket.
const TextEntry* const kBonusLabel[SkinStats::kBonusTypes] = {
    &Translate::_bonusHealth,  &Translate::_bonusMelee,   &Translate::_bonusPistol,
    &Translate::_bonusSMG,     &Translate::_bonusAssault, &Translate::_bonusMinigun,
    &Translate::_bonusShotgun, &Translate::_bonusSniper,  &Translate::_bonusRocket};

// Null when there is no player or an index is out of range. The result points into the player's
// vectors, so look it up again for a refresh instead of storing it.
const ModelSkins* SkinOf(int modelID, int skinID) {
  PlayerInventory* p = PlayerInventory::Current();
  if (!p || modelID < 0 || modelID >= static_cast<int>(p->model.size())) return nullptr;
  const auto& skins = p->model[static_cast<std::size_t>(modelID)].skins;
  if (skinID < 0 || skinID >= static_cast<int>(skins.size())) return nullptr;
  return &skins[static_cast<std::size_t>(skinID)];
}

}  // namespace

std::string SkinPrefab::BonusText(int type, int tier, std::string_view culture) {
  // Tier 0 already counts as one step: sniper, with a step of 2, gives 2 × 3 = 6 at tier 2.
  const float amount = SkinStats::GetBonusValue(type) * static_cast<float>(tier + 1);
  const std::string label =
      type >= 0 && type < SkinStats::kBonusTypes
          ? std::string(Translate::Text(*kBonusLabel[static_cast<std::size_t>(type)]))
          : std::string();
  const std::string number = FormatNumber(amount, "", culture);
  return type == static_cast<int>(BonusType::health) ? "+ " + number + " " + label
                                                     : "+" + number + "% " + label;
}

void SkinPrefab::Awake() {
  if (showBonusIcon) startBonusIconRot = showBonusIcon->transform().localRotation;
}

void SkinPrefab::CheckSkins() {
  const ModelSkins* skin = SkinOf(modelID, skinID);
  PlayerInventory* p = PlayerInventory::Current();
  // A missing record counts as not owned at tier 0, so the card takes its locked look.
  const bool owned = skin && skin->unlocked;
  const int t = skin ? skin->tier : 0;
  const int max = static_cast<int>(star.size());
  menu::Show(EquipGO, owned);
  if (upgradeText)
    upgradeText->SetText(Translate::Text(!owned    ? Translate::_bonusUnlock
                                         : t < max ? Translate::_bonusCurrent
                                                   : Translate::_bonusMaxed));
  if (buttonsVLG) buttonsVLG->padding.top = owned && t < max ? 0 : 50;
  // Kept in a field because StatsButton(true) restores this size. An owned skin with tiers left
  // gets a height of 140, otherwise 90.
  upgradeV2 = Vec2{230, !owned ? 90.f : t < max ? 140.f : 90.f};
  if (upgradePanel) upgradePanel->sizeDelta = upgradeV2;
  menu::Show(FragsGO, t < max);

  const std::string& culture = world().app().cultureName;
  // Unlocking costs 50; upgrading costs 100 from tier 0 and 200 from tier 2.
  ShardsCost = owned ? 100 + 50 * t : 50;
  if (FragsText) FragsText->SetText(FormatNumber(ShardsCost, "#,###", culture));
  if (FragsButton) FragsButton->interactable = p && p->Shards >= ShardsCost;

  menu::Show(qualityPanel, owned);
  // A tier at or above the colours' count (the top tier, or a stored one above it)
  // draws with the last colour instead of reading past the list.
  const Color tierColor = frameColor.empty() ? lockedFrameColor
                                             : frameColor[static_cast<std::size_t>(std::clamp(
                                                   t, 0, static_cast<int>(frameColor.size()) - 1))];
  if (FrameImg) FrameImg->color = owned ? tierColor : lockedFrameColor;
  for (std::size_t i = 0; i < star.size(); ++i)
    if (star[i]) star[i]->color = static_cast<int>(i) < t ? tierColor : Color::clear();
  for (std::size_t i = 0; i < bonusTMP.size(); ++i) {
    if (!bonusTMP[i]) continue;
    // A skin with fewer bonuses than labels yields -1, which BonusText turns into an empty label.
    const int type = skin && i < skin->bonus.size() ? static_cast<int>(skin->bonus[i].type) : -1;
    bonusTMP[i]->SetText(BonusText(type, t, culture));
  }

  const bool worn = p && p->curModel == modelID && p->curSkin == skinID;
  if (EquipText)
    EquipText->SetText(Translate::Text(worn ? Translate::_equiped : Translate::_equip));
  if (EquipButton) EquipButton->interactable = !worn;
  // Has to follow the assignment of upgradeV2, or the panel would return to the size of the
  // previous refresh.
  StatsButton(true);
}

void SkinPrefab::ShowConfirmPanel(bool value) {
  if (value) {
    if (confirmButtonText) confirmButtonText->SetText(Translate::Text(Translate::_accept));
    if (cancelButtonText) cancelButtonText->SetText(Translate::Text(Translate::_cancel));
  }
  menu::Show(confirmPanel, value);
}

void SkinPrefab::BuySkin() {
  ShowConfirmPanel(false);
  // Passes the price computed by the last CheckSkins, the same one the card displays.
  if (SkinPanel* panel = SkinPanel::instance) panel->BuySkin(modelID, skinID, ShardsCost);
}

void SkinPrefab::EquipSkin() {
  if (PlayerInventory* p = PlayerInventory::Current()) p->ChangeSkin(modelID, skinID);
  // The panel refreshes its cards, not just this one, because the skin worn before must get its
  // equip button back.
  if (SkinPanel* panel = SkinPanel::instance) panel->CheckContent();
}

void SkinPrefab::StatsButton(bool reset) {
  if (reset) {
    if (showBonusIcon) showBonusIcon->transform().localRotation = startBonusIconRot;
    if (upgradePanel) upgradePanel->sizeDelta = upgradeV2;
    isStatsDisplay = false;
    menu::Show(confirmPanel, false);
    return;
  }
  if (showBonusIcon)
    showBonusIcon->transform().localRotation = Euler(0, 0, isStatsDisplay ? 0.f : 180.f);
  // A relative step, so it relies on isStatsDisplay matching the present size: 140 opens to 190
  // and closes to 140. The flag flips last since both lines above read its old value.
  if (upgradePanel) upgradePanel->sizeDelta.y += isStatsDisplay ? -50.f : 50.f;
  isStatsDisplay = !isStatsDisplay;
}

}  // namespace gw
