/*
 * Links a slot button of the equipment screen with the kit's equip area and the item manager's
 * slots. Equipar and Desequipar set ignoreItemAnimation, write both stores through PutInSlot, then
 * call Refresh, which redraws the list and clears the flag. Start fetches the slot's item first,
 * so that Refresh can decide whether the remove button shows.
 */
#include "menu/equipar_item.hpp"

#include "menu/custom_inventory.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Null for a missing manager or inventory or an index out of range. The pointer leads into the
// areas vector, so use it at once and do not keep it.
EquipArea* AreaOf(int index) {
  ItemManager* im = ItemManager::instance;
  if (!im || !im->inventory) return nullptr;
  auto& areas = im->inventory->equipAreas;
  return index >= 0 && index < static_cast<int>(areas.size())
             ? &areas[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

// Counts siblings, so moving a slot or adding an object before it changes the slot it writes to.
// Without a parent it is 0.
int EquiparItem::equipSlot() const noexcept {
  const Transform* parent = transform().parent();
  if (!parent) return 0;
  const auto& siblings = parent->children();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == &gameObject()) return static_cast<int>(i);
  return 0;
}

void EquiparItem::Start() {
  if (EquipArea* area = AreaOf(equipArea)) {
    const auto slot = static_cast<std::size_t>(equipSlot());
    if (slot < area->equipSlots.size()) item = area->equipSlots[slot].item;
  }
  if (unequipButtonText) unequipButtonText->SetText(Translate::Text(Translate::_unequip));
  Refresh();
}

void EquiparItem::PutInSlot(const std::shared_ptr<Item>& value) {
  const int slot = equipSlot();
  if (EquipArea* area = AreaOf(equipArea)) {
    if (value)
      area->AddItemToEquipSlot(slot, value, false);
    else
      area->RemoveItemOfEquipSlot(slot);
  }
  // The save record keeps the item manager's slots: they follow the first area.
  ItemManager* im = ItemManager::instance;
  if (im && equipArea == 0 && slot < static_cast<int>(im->equipSlots.size())) {
    auto& s = im->equipSlots[static_cast<std::size_t>(slot)];
    if (value)
      s.AddItem(value);
    else
      s.RemoveItem();
  }
}

void EquiparItem::Equipar() {
  menu::PlayClip(&InventarioAudio::equiparItem);
  CustomInventory* list = CustomInventory::instance;
  if (list) {
    list->equipSlotID = equipSlot();
    list->HighlightSlot();
  }
  if (ItemManager* im = ItemManager::instance) im->ignoreItemAnimation = true;
  // An empty slot tapped is only selected.
  if (item) PutInSlot(item);
  Refresh();
}

void EquiparItem::Desequipar() {
  menu::PlayClip(&InventarioAudio::desequiparItem);
  // Cleared before Refresh, which hides the remove button while item is null.
  item.reset();
  if (ItemManager* im = ItemManager::instance) im->ignoreItemAnimation = true;
  PutInSlot(nullptr);
  Refresh();
}

void EquiparItem::Refresh() {
  // Draws the current category again, so its cards are set up anew after the slot has changed.
  if (CustomInventory* list = CustomInventory::instance) list->ChargeList(list->curlistID);
  if (unequipButton) unequipButton->gameObject().SetActive(item != nullptr);
  if (ItemManager* im = ItemManager::instance) im->ignoreItemAnimation = false;
}

}  // namespace gw
