#include "core/save_game.hpp"

#include "core/save_load_inventory.hpp"
#include "platform/inventory/item_manager.hpp"

namespace gw {

void SaveGame::Awake() {
  instance = this;
}

void SaveGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SaveGame::Save(bool save) {
  saveDelay = 10.f;
  if (isPending()) {
    StopSequence(saveRoutine);
    pending_ = false;
    saveDelay = 5.f;
  }
  if (!save) return;
  pending_ = true;
  saveRoutine = StartSequence(DelayedSave(saveDelay));
  if (!saveRoutine) pending_ = false;  // refused: the object is inactive
}

// Waits the delay in real time (a paused game still saves), then saves now.
Sequence SaveGame::DelayedSave(float delay) {
  co_await WaitForSecondsRealtime{delay};
  pending_ = false;
  if (ItemManager::instance) SaveLoadInventory::SaveInventory(*ItemManager::instance);
}

void SaveGame::SaveNow() {
  Save(false);
  if (ItemManager::instance) SaveLoadInventory::SaveInventory(*ItemManager::instance);
}

void SaveGame::Request() {
  if (instance) instance->Save(true);
}

}  // namespace gw
