#pragma once

// The character kit's item manager on the hero: the item catalogue, the items the
// player owns, the equip slots of the equipment screen, the events of saving and
// loading, and the flag that suppresses the pickup animation. The game's player state
// sits beside it and is reached through it.

#include <memory>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/inventory.hpp"
#include "platform/inventory/item.hpp"
#include "platform/inventory/item_event.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace gw {

class PlayerInventory;
class OptionsPanel;

class ItemManager : public Behaviour {
 public:
  // The single instance: set when created, cleared when it is destroyed.
  static inline ItemManager* instance = nullptr;

  // The item catalogue (scene data).
  ItemListData itemListData;
  // The owned items, in list order.
  std::vector<std::shared_ptr<Item>> items;
  // The equip slots of the equipment screen, in order (the record keeps six).
  std::vector<EquipSlot> equipSlots;
  // The kit's inventory screen; null when the hero has none.
  Ref<Inventory> inventory;
  // The game's player state on the hero (every Part reaches it through here).
  Ref<PlayerInventory> playerInventory;
  // The options panel whose settings start with the player state.
  Ref<OptionsPanel> optionsPanel;

  // While set, added and collected items show no pickup animation.
  bool ignoreItemAnimation = false;
  // 0 until the first load of the save record has finished, then 1 (read by the
  // loading screen as one of its progress sources).
  float curLoadScene = 0.f;
  // The running load sequence of the save record, if any.
  SequenceHandle loadRoutine;

  // Raised after the save record was written.
  ItemEvent<> onSaveItems;
  // Raised at the end of every load of the save record.
  ItemEvent<> onLoadItems;
  // Raised for each item added to the owned list; the flag tells whether a pickup
  // animation should show.
  ItemEvent<const std::shared_ptr<Item>&, bool> onAddItem;

  void Awake() override;
  // Finds the inventory screen beside it when none was given (it may be added after
  // the item manager).
  void Start() override;
  void OnDestroy() override;

  // Adds a copy of the catalogue item reference.id with the reference's amount (and
  // its attributes when it carries any). An unknown id adds nothing (log line) and
  // gives null. ignoreAnimation (or the manager's flag) suppresses the animation.
  std::shared_ptr<Item> AddItem(const ItemReference& reference, bool ignoreAnimation = false);
  // Adds every reference in order.
  void CollectItems(const std::vector<ItemReference>& references, bool ignoreAnimation = false);
  // The first owned item with that id, or null.
  [[nodiscard]] std::shared_ptr<Item> GetItem(int id) const noexcept;
  // Sum of the amounts of every owned item with that id.
  [[nodiscard]] long long GetAllAmount(int id) const noexcept;
  // A fresh copy of a catalogue entry, without the "(Clone)" the engine gives copies.
  [[nodiscard]] static std::shared_ptr<Item> CopyOf(const Item& catalogueItem);
};

}  // namespace gw
