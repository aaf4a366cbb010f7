/*
 * Drives a weapon card from the player's inventory and money. Setup fills in the statistics and
 * ends in CheckStatus, which derives itemStatus from ownership, equip slots and price; OnButton
 * then acts on that stored status, so it must be refreshed after each change. Buying takes two
 * steps: OnButton opens the confirmation, and BuyItem checks the conditions again before it hands
 * the item to CustomInventory. Equipping and removing go through the EquiparItem that SlotOf finds
 * in the scene.
 */
#include "menu/item_prefab.hpp"

#include <algorithm>
#include <string>

#include "menu/custom_inventory.hpp"
#include "menu/equipar_item.hpp"
#include "menu/menu_access.hpp"
#include "menu/skin_stats.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

void Fill(const Ref<Image>& image, float fraction) {
  // The floor of 0.05 keeps a sliver of the bar visible even for 0, and values beyond the maximum
  // stop at a full bar.
  if (image) image->fillAmount = std::clamp(fraction, 0.05f, 1.f);
}

// The EquiparItem of slot index in the first equip area, or null.
EquiparItem* SlotOf(Scene& scene, int index) {
  // The first match is taken; callers must handle null when no slot has this index.
  for (EquiparItem* e : scene.FindObjectsOfType<EquiparItem>())
    if (e->equipArea == 0 && e->equipSlot() == index) return e;
  return nullptr;
}

}  // namespace

int ItemPrefab::BonusDamage(int base, float percent) noexcept {
  // Base 50 with 25 percent gives 62.5, which rounds to the even 62.
  return RoundToInt(static_cast<float>(base) * (1.f + percent / 100.f));
}

void ItemPrefab::Start() {
  Setup();
}

void ItemPrefab::Setup() {
  // Setup may run more than once, by the screen and again by Start; it overwrites what it shows
  // and adds nothing up.
  if (!item) return;
  isMelee = item->arma == TipoArma::Melee;
  menu::Show(meleeStats, isMelee);
  menu::Show(gunStats, !isMelee);
  menu::SetText(nameText, item->name);
  if (icon) icon->sprite = Sprite{item->icon};
  const int base = SkinStats::DamageOf(*item);
  // Without SkinStats the bonus is 0 percent, so the bonus bar and the base bar get the same
  // length.
  const float percent =
      SkinStats::instance
          ? SkinStats::instance
                ->rawBonus[static_cast<std::size_t>(SkinStats::GetIndexWeaponType(item->arma))]
                .value
          : 0.f;
  const int bonus = BonusDamage(base, percent);
  const std::string& culture = world().app().cultureName;
  if (isMelee) {
    // Both damage bars share one scale, while the text gives the damage with the bonus. With
    // maxDmg at 310, a base of 155 fills half and a bonus value of 186 fills 0.6.
    Fill(bonusMeleeImg, static_cast<float>(bonus) / maxDmg);
    Fill(meleeImg, static_cast<float>(base) / maxDmg);
    menu::SetText(meleeTMP, FormatNumber(bonus, "F0", culture));
  } else {
    Fill(bonusBulletImg, static_cast<float>(bonus) / maxDmg);
    Fill(bulletImg, static_cast<float>(base) / maxDmg);
    Fill(magImg, static_cast<float>(item->weapon.clipSize) / maxMag);
    // A shorter interval means faster fire, so the scale is inverted: with maxFreq at 1.2, an
    // interval of 0.3 fills 0.75, and one of 1.2 or more gets the minimum sliver.
    Fill(freqImg, (maxFreq - item->weapon.shotInterval) / maxFreq);
    menu::SetText(bulletTMP, FormatNumber(bonus, "F0", culture));
    menu::SetText(magTMP, FormatNumber(item->weapon.clipSize, "F0", culture));
    menu::SetText(freqTMP, FormatNumber(item->weapon.shotInterval, "", culture));
  }
  CheckStatus();
}

void ItemPrefab::CheckStatus() {
  if (!item) return;
  ItemManager* im = ItemManager::instance;
  PlayerInventory* player = PlayerInventory::Current();
  // Ownership means the item manager holds an item with this id; with no manager the card counts
  // as not owned.
  const bool owned = im && im->GetItem(item->id);
  if (owned) {
    if (frame) frame->color = hasItemColor;
    if (frameSlot) frameSlot->color = hasItemColorSlot;
    if (buttonText) buttonText->alignment = TextAlignment::Center;
    menu::Show(dinerosIconGO, false);
    // Reset before the slots are searched, or a card whose item has just been removed would stay
    // equipped.
    itemStatus = ItemStatus::bought;
    // Only the first equip area is searched, the same one SlotOf looks in, so slotID can be passed
    // to it later.
    if (im->inventory && !im->inventory->equipAreas.empty()) {
      const auto& slots = im->inventory->equipAreas.front().equipSlots;
      for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].item && slots[i].item->id == item->id) {
          itemStatus = ItemStatus::equipped;
          slotID = static_cast<int>(i);  // the last such slot wins
        }
    }
    const bool inSlot = itemStatus == ItemStatus::equipped;
    if (imageButton) imageButton->color = inSlot ? equipped : bought;
    menu::SetText(buttonText, Translate::Text(inSlot ? Translate::_unequip : Translate::_equip));
  } else {
    if (frame) frame->color = noHasItemColor;
    if (frameSlot) frameSlot->color = noHasItemColorSlot;
    if (buttonText) buttonText->alignment = TextAlignment::Right;
    menu::Show(dinerosIconGO, true);
    menu::SetText(buttonText, FormatNumber(item->Price, "#,###", world().app().cultureName));
    // A missing player is treated as too poor, which leaves the card at cantBuy.
    const bool dear = !player || player->Dineros < item->Price;
    itemStatus = dear ? ItemStatus::cantBuy : ItemStatus::canBuy;
    if (imageButton) imageButton->color = dear ? cantBuy : canBuy;
  }
  // A refresh closes the confirmation silently: only the player's own showing and
  // hiding plays the button clip, so a purchase's clip is not cut by the refresh.
  menu::Show(confirmPanel, false);
}

void ItemPrefab::ShowConfirm(bool show) {
  menu::PlayClip(&InventarioAudio::button);
  if (show) {
    menu::SetText(confirmButtonText, Translate::Text(Translate::_accept));
    menu::SetText(cancelButtonText, Translate::Text(Translate::_cancel));
  }
  menu::Show(confirmPanel, show);
}

void ItemPrefab::OnButton() {
  if (!item) return;
  switch (itemStatus) {
    case ItemStatus::canBuy:
      ShowConfirm(true);
      break;
    case ItemStatus::cantBuy:
      menu::PlayClip(&InventarioAudio::error);
      break;
    case ItemStatus::bought: {
      menu::PlayClip(&InventarioAudio::equiparItem);
      CustomInventory* list = CustomInventory::instance;
      ItemManager* im = ItemManager::instance;
      if (!list || !im) break;
      // The target is the slot selected on the list, not this card's slotID, which has meaning
      // only while equipped.
      if (EquiparItem* slot = SlotOf(gameObject().scene(), list->equipSlotID)) {
        // The slot holds the player's own item, never the catalogue entry.
        slot->item = im->GetItem(item->id);
        slot->Equipar();
      }
      // Equipping can displace another card's item, so the refresh goes through the list and not
      // just this card.
      list->CheckContent();
      break;
    }
    case ItemStatus::equipped:
      menu::PlayClip(&InventarioAudio::desequiparItem);
      // slotID dates from the last CheckStatus; the call below reads the slots again after the
      // removal.
      if (EquiparItem* slot = SlotOf(gameObject().scene(), slotID)) slot->Desequipar();
      CheckStatus();
      break;
  }
}

void ItemPrefab::BuyItem(bool value) {
  if (!value) {
    ShowConfirm(false);
    return;
  }
  CustomInventory* list = CustomInventory::instance;
  PlayerInventory* player = PlayerInventory::Current();
  ItemManager* im = ItemManager::instance;
  // The card was affordable when the confirmation opened; money spent since (on
  // ammunition) or a copy bought meanwhile must not be charged again.
  if (!item || !list || !player || !im || im->GetItem(item->id) || player->Dineros < item->Price) {
    menu::PlayClip(&InventarioAudio::error);
    // Hidden directly because ShowConfirm would play the button clip and cut the error clip.
    // CheckStatus hides it too, but returns early when there is no item.
    menu::Show(confirmPanel, false);
    CheckStatus();
    return;
  }
  menu::PlayClip(&InventarioAudio::comprar);
  // The purchase comes before both list refreshes, so they work from the inventory and money it
  // leaves.
  list->BuyNewItem(*item);
  list->CheckItems();
  list->ChargeList(list->curlistID);
}

}  // namespace gw
