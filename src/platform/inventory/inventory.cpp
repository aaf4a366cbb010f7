/*
 * Keeps each equip area's selected index and equipped item in step with its slots, and ties the
 * inventory screen to the world's time scale. A slot and currentEquippedItem share ownership of an
 * item, so emptying the slot does not by itself unequip it. State changes come before the events,
 * so listeners already see the new state.
 */
#include "platform/inventory/inventory.hpp"

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void EquipArea::AddItemToEquipSlot(int index, std::shared_ptr<Item> item, bool autoEquip) {
  if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
  equipSlots[static_cast<std::size_t>(index)].AddItem(item);
  if (autoEquip && index == indexOfEquippedItem) {
    currentEquippedItem = item;
    onEquipItem.Invoke(currentEquippedItem);
  }
}

void EquipArea::RemoveItemOfEquipSlot(int index) {
  if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
  auto& slot = equipSlots[static_cast<std::size_t>(index)];
  if (!slot.item) return;
  // This copy keeps the item alive for the listeners after the slot and currentEquippedItem let go
  // of it.
  auto removed = slot.item;
  slot.RemoveItem();
  if (removed == currentEquippedItem) {
    currentEquippedItem.reset();
    onUnequipItem.Invoke(removed);
  }
}

void EquipArea::Clear() noexcept {
  for (auto& s : equipSlots) s.RemoveItem();
  currentEquippedItem.reset();
}

void EquipArea::SetEquipSlot(int index) {
  if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
  indexOfEquippedItem = index;
  std::shared_ptr<Item> arriving = equipSlots[static_cast<std::size_t>(index)].item;
  // Going from one empty slot to another also ends here: the index moves, but no event is raised.
  if (arriving == currentEquippedItem) return;
  std::shared_ptr<Item> leaving = std::move(currentEquippedItem);
  currentEquippedItem = arriving;
  if (leaving) onUnequipItem.Invoke(leaving);
  if (arriving) onEquipItem.Invoke(arriving);
}

void Inventory::Init() {
  if (initialised) return;
  initialised = true;
  // With three slots, index 2 stays and 3 becomes 0; an area without slots also gets 0.
  for (auto& area : equipAreas)
    if (area.indexOfEquippedItem < 0 ||
        area.indexOfEquippedItem >= static_cast<int>(area.equipSlots.size()))
      area.indexOfEquippedItem = 0;
}

void Inventory::OpenInventory() {
  // A second open would otherwise store the paused scale, 0, in timeScaleBeforeOpen.
  if (isOpen) return;
  timeScaleBeforeOpen = world().time().timeScale;
  world().SetTimeScale(0.f);
  isOpen = true;
  if (inventoryWindow) inventoryWindow->SetActive(true);
  onOpenCloseInventory.Invoke(true);
}

void Inventory::CloseInventory() {
  if (!isOpen) return;
  isOpen = false;
  world().SetTimeScale(1.f);
  if (inventoryWindow) inventoryWindow->SetActive(false);
  onOpenCloseInventory.Invoke(false);
}

}  // namespace gw
