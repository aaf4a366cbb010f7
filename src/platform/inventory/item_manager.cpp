/*
 * Turns item references into owned copies of catalogue entries and answers queries over the owned
 * list. A pickup's references go through CollectItems to AddItem, which stores the finished copy
 * before it tells the listeners and then the inventory screen.
 */
#include "platform/inventory/item_manager.hpp"

#include <string>

#include "platform/game_object.hpp"

namespace gw {

void ItemManager::Awake() {
  instance = this;
  if (!inventory)
    if (auto* inv = GetComponent<Inventory>()) inventory = inv;
}

void ItemManager::Start() {
  if (!inventory)
    if (auto* inv = GetComponent<Inventory>()) inventory = inv;
}

void ItemManager::OnDestroy() {
  // If another manager's Awake has since taken over instance, destroying this one leaves that
  // pointer alone.
  if (instance == this) instance = nullptr;
}

std::shared_ptr<Item> ItemManager::CopyOf(const Item& catalogueItem) {
  auto copy = std::make_shared<Item>(catalogueItem);
  static constexpr std::string_view kClone = "(Clone)";
  // The search restarts after each erase, so "Medkit(Clone)(Clone)" ends as "Medkit".
  for (auto pos = copy->name.find(kClone); pos != std::string::npos; pos = copy->name.find(kClone))
    copy->name.erase(pos, kClone.size());
  return copy;
}

std::shared_ptr<Item> ItemManager::AddItem(const ItemReference& reference, bool ignoreAnimation) {
  const Item* entry = itemListData.Find(reference.id);
  if (!entry) {
    Log("Item id " + std::to_string(reference.id) + " is not in the item list");
    return nullptr;
  }
  auto item = CopyOf(*entry);
  item->amount = reference.amount;
  // A non-empty list replaces the catalogue's attributes whole; nothing is merged.
  if (!reference.attributes.empty()) item->attributes = reference.attributes;
  // Equal ids are not stacked: adding id 5 with amounts 10 and 20 makes two entries, GetItem(5)
  // gives the first and GetAllAmount(5) gives 30.
  items.push_back(item);
  onAddItem.Invoke(item, !(ignoreAnimation || ignoreItemAnimation));
  if (inventory) inventory->UpdateInventory();
  return item;
}

void ItemManager::CollectItems(const std::vector<ItemReference>& references, bool ignoreAnimation) {
  for (const auto& r : references) AddItem(r, ignoreAnimation);
}

std::shared_ptr<Item> ItemManager::GetItem(int id) const noexcept {
  for (const auto& i : items)
    if (i && i->id == id) return i;
  return nullptr;
}

long long ItemManager::GetAllAmount(int id) const noexcept {
  long long sum = 0;
  for (const auto& i : items)
    if (i && i->id == id) sum += i->amount;
  return sum;
}

}  // namespace gw
