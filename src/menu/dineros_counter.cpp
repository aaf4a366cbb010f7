// The play screen's money counter.
#include "menu/dineros_counter.hpp"

#include "core/player_inventory.hpp"
#include "menu/menu_manager.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace gw {

void DinerosCounter::Awake() {
  instance = this;
}

// A newer counter that has already taken the pointer over keeps it.
void DinerosCounter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DinerosCounter::SetDinerosText() {
  PlayerInventory* p = PlayerInventory::Current();
  // With no current player or no text object the last shown amount stays as it is.
  if (!p || !DinerosText) return;
  DinerosText->SetText(MenuManager::FormatCounter(p->Dineros, world().app().cultureName));
}

}  // namespace gw
