#include "core/player_inventory.hpp"

#include "core/contracts/aiming.hpp"
#include "core/contracts/driving.hpp"
#include "core/contracts/game_options.hpp"
#include "core/contracts/loot_panel.hpp"
#include "core/contracts/menu.hpp"
#include "core/currency.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "core/skin_renderer.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace gw {

PlayerInventory* PlayerInventory::Current() noexcept {
  ItemManager* im = ItemManager::instance;
  return im ? im->playerInventory.get() : nullptr;
}

void PlayerInventory::Awake() {
  // A new player state is a new session: nothing is loaded yet, saving is refused.
  SaveLoadInventory::ResetSession();
  if (auto* im = GetComponent<ItemManager>())
    if (!im->playerInventory) im->playerInventory = this;
}

void PlayerInventory::Start() {
  ItemManager* im = ItemManager::instance;
  if (im && !im->inventory)
    if (auto* inv = im->GetComponent<Inventory>()) im->inventory = inv;
  if (im && im->inventory) {
    Inventory& inv = *im->inventory;
    inv.Init();
    // Closing the main menu (the kit's inventory screen) saves at once, then aiming
    // goes off.
    closeListener_ = inv.onOpenCloseInventory.AddListener([this](bool open) {
      if (open) return;
      Log("Save data from OnOpenCloseInventory");
      if (ItemManager::instance) SaveLoadInventory::SaveInventory(*ItemManager::instance);
      Call(Aiming::Of(world()).apuntar, false);
    });
  }
  Call(GameOptions::Of(world()).initAllSettings);
  // Without the game-services object the game runs as unpublished: the local record
  // loads shortly after start, as the cloud service would do.
  if (!GooglePlayServicesManager::instance) {
    Invoke("LoadDelayed", 0.1f, [] {
      if (ItemManager::instance) SaveLoadInventory::LoadInventory(*ItemManager::instance, "");
    });
  }
}

void PlayerInventory::OnDestroy() {
  if (ItemManager* im = ItemManager::instance)
    if (im->inventory && closeListener_ != 0)
      im->inventory->onOpenCloseInventory.RemoveListener(closeListener_);
  closeListener_ = 0;
  SaveLoadInventory::ResetSession();
}

void PlayerInventory::ChangeSkin(int modelID, int skinID) {
  Call(Menu::Of(world()).playSkinSound);
  // A change still waiting (the hero in a car) never applies.
  StopAllSequences();
  // The choice is stored at once, even when the visuals must wait.
  curModel = modelID;
  curSkin = skinID;
  SaveGame::Request();
  if (gameObject().activeInHierarchy())
    StartSequence(SkinChangeRoutine(modelID, skinID));
  else
    ApplySkinVisuals(modelID, skinID);
}

// Waits, one frame at a time, while the hero drives, then shows the chosen model
// with its skin.
Sequence PlayerInventory::SkinChangeRoutine(int modelID, int skinID) {
  while (Ask(Driving::Of(world()).isDriving, false)) co_await NextFrame{};
  ApplySkinVisuals(modelID, skinID);
}

void PlayerInventory::ApplySkinVisuals(int modelID, int skinID) {
  for (std::size_t i = 0; i < modelGameObject.size(); ++i) {
    ModelGameObject& m = modelGameObject[i];
    const bool chosen = static_cast<int>(i) == modelID;
    if (m.mesh) m.mesh->SetActive(chosen);
    if (!chosen) continue;
    if (m.mesh && skinID >= 0 && skinID < static_cast<int>(m.material.size()))
      if (auto* r = m.mesh->GetComponent<SkinRenderer>())
        r->material = m.material[static_cast<std::size_t>(skinID)];
    for (auto& v : m.visuals)
      for (auto& e : v.elements)
        if (e) e->SetActive(false);
  }
  if (modelID < 0 || modelID >= static_cast<int>(modelGameObject.size())) return;
  auto& visuals = modelGameObject[static_cast<std::size_t>(modelID)].visuals;
  if (skinID < 0 || skinID >= static_cast<int>(visuals.size())) return;
  for (auto& e : visuals[static_cast<std::size_t>(skinID)].elements)
    if (e) e->SetActive(true);
}

void PlayerInventory::CheckFreeAdsReward() {
  const LocalDateTime now = world().clock().Now();
  timeCheck.newDTyear = now.year;
  timeCheck.newDTdays = static_cast<int>(DaysFromCivil(now.year, now.month, now.day) -
                                         DaysFromCivil(now.year, 1, 1)) +
                        1;
  if (!timeCheck.wasChecked) {
    ResetDay();
    return;
  }
  const bool later = timeCheck.newDTyear > timeCheck.savedDTyears ||
                     (timeCheck.newDTyear == timeCheck.savedDTyears &&
                      timeCheck.newDTdays > timeCheck.savedDTdays);
  if (later) ResetDay();
}

void PlayerInventory::ResetDay() {
  for (std::size_t i = 0; i < FreeAdsRewarded.size(); ++i) FreeAdsRewarded[i] = false;
  tasks = Tasks{};
  timeCheck.savedDTyears = timeCheck.newDTyear;
  timeCheck.savedDTdays = timeCheck.newDTdays;
  timeCheck.wasChecked = true;
}

void PlayerInventory::GetLoot() {
  if (spawnCofres) Call(LootPanel::Of(world()).acceptLoot, *spawnCofres.get());
}

void PlayerInventory::AddDineros(std::int64_t amount) noexcept {
  Dineros = SaturatingAdd(Dineros, amount);
}
void PlayerInventory::AddOrbes(std::int64_t amount) noexcept {
  Orbes = SaturatingAdd(Orbes, amount);
}
void PlayerInventory::AddShards(std::int64_t amount) noexcept {
  Shards = SaturatingAdd(Shards, amount);
}

}  // namespace gw
