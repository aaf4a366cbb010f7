#pragma once

// The character kit's inventory screen: its equip areas and slots, and opening and
// closing the screen (which the game's main menu is). Opening pauses game time;
// closing resumes it at time scale 1 and raises the open/close event with false.

#include <memory>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/inventory/item_event.hpp"
#include "platform/object.hpp"

namespace gw {

class GameObject;

// One equip slot: holds at most one owned item.
struct EquipSlot {
  std::shared_ptr<Item> item;

  [[nodiscard]] bool hasItem() const noexcept { return item != nullptr; }
  void AddItem(std::shared_ptr<Item> newItem) { item = std::move(newItem); }
  void RemoveItem() noexcept { item.reset(); }
};

// A row of equip slots with one selected (equipped) slot.
struct EquipArea {
  std::vector<EquipSlot> equipSlots;
  int indexOfEquippedItem = 0;
  // The item of the selected slot when it was equipped; null when none.
  std::shared_ptr<Item> currentEquippedItem;
  ItemEvent<const std::shared_ptr<Item>&> onEquipItem;
  ItemEvent<const std::shared_ptr<Item>&> onUnequipItem;

  // Puts item into slot index (out of range: ignored). With autoEquip and the slot
  // selected, the item also becomes the equipped one.
  void AddItemToEquipSlot(int index, std::shared_ptr<Item> item, bool autoEquip);
  // Empties slot index; unequips its item when it was the equipped one.
  void RemoveItemOfEquipSlot(int index);
  // Empties every slot without raising events.
  void Clear() noexcept;
  // Selects slot index (out of range: ignored): its item, or none, becomes the
  // equipped one; the item leaving raises onUnequipItem, the one arriving onEquipItem.
  void SetEquipSlot(int index);
};

class Inventory : public Behaviour {
 public:
  std::vector<EquipArea> equipAreas;
  // The screen's root object: shown while the inventory is open (scene value).
  Ref<GameObject> inventoryWindow;

  // True while the screen is open.
  bool isOpen = false;
  // Set by Init (the kit's inventory start-up).
  bool initialised = false;
  // Time scale in effect when the screen was opened.
  float timeScaleBeforeOpen = 1.f;

  // Raised with true after opening and with false after closing.
  ItemEvent<bool> onOpenCloseInventory;
  // Raised when the screens must redraw (after a load, an added item, ...).
  ItemEvent<> onUpdateInventory;

  // The kit's start-up: prepares the equip areas and listens to them. Called by the
  // player state when it starts; calling it again does nothing.
  void Init();
  // Opens the screen: remembers the time scale, sets it to 0, shows the window.
  void OpenInventory();
  // Closes the screen when it is open: time scale 1, window hidden, event(false).
  void CloseInventory();
  // Raises the update event.
  void UpdateInventory() const { onUpdateInventory.Invoke(); }
};

}  // namespace gw
