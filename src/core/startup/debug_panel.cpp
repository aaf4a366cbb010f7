// The debug money panel.
#include "core/startup/debug_panel.hpp"

#include "core/player_inventory.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"

namespace gw {

namespace {
PlayerInventory* Player() {
  ItemManager* im = ItemManager::instance;
  return im ? im->playerInventory.get() : nullptr;
}
void Refresh(bool dineros, bool orbes, bool shards) {
  if (MenuManager::instance) MenuManager::instance->CheckMoney(dineros, orbes, shards);
}
}  // namespace

void DebugPanel::AddDineros(int value) {
  if (PlayerInventory* p = Player()) p->AddDineros(value);
  Refresh(true, false, false);
}

void DebugPanel::AddOrbes(int value) {
  if (PlayerInventory* p = Player()) p->AddOrbes(value);
  Refresh(false, true, false);
}

void DebugPanel::AddFrags(int value) {
  if (PlayerInventory* p = Player()) p->AddShards(value);
  Refresh(false, false, true);
}

void DebugPanel::DrawDebugPanel() {
  if (panel) panel->SetActive(!panel->activeSelf());
}

}  // namespace gw
