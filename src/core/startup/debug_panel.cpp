// The debug money panel.
#include "core/startup/debug_panel.hpp"

#include "core/contracts/menu.hpp"
#include "core/player_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"

namespace gw {

// Each currency method adds to the current player inventory if there is one, then calls the menu's
// checkMoney with true only in the position of the currency concerned, even when no inventory took
// the value. DrawDebugPanel flips the panel's own active flag.
void DebugPanel::AddDineros(int value) {
  if (PlayerInventory* p = PlayerInventory::Current()) p->AddDineros(value);
  Call(Menu::Of(world()).checkMoney, true, false, false);
}

void DebugPanel::AddOrbes(int value) {
  if (PlayerInventory* p = PlayerInventory::Current()) p->AddOrbes(value);
  Call(Menu::Of(world()).checkMoney, false, true, false);
}

void DebugPanel::AddFrags(int value) {
  if (PlayerInventory* p = PlayerInventory::Current()) p->AddShards(value);
  Call(Menu::Of(world()).checkMoney, false, false, true);
}

void DebugPanel::DrawDebugPanel() {
  if (panel) panel->SetActive(!panel->activeSelf());
}

}  // namespace gw
