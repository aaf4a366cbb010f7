#pragma once

// The player's lasting progress, on the hero beside the kit's item manager: the three
// currencies, the mission counters, the daily tasks and free-reward flags with the
// date of the last daily reset, the medkits, and the hero models with their skins.
// Other subsystems reach it through the item manager, as PlayerInventory::Current().
// Until the first load has finished the fields hold the scene's (new-game) values.

#include <cstdint>
#include <string>
#include <vector>

#include "core/player_records.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class GameObject;

// The scene objects shown only while one skin is worn.
struct VisualsElements {
  std::vector<Ref<GameObject>> elements;
};

// The scene visuals of one hero model (not saved): its mesh object (carrying a
// SkinRenderer), one material per skin id and the skin-only elements per skin id.
struct ModelGameObject {
  Ref<GameObject> mesh;
  std::vector<std::string> material;
  std::vector<VisualsElements> visuals;
};

class PlayerInventory : public Behaviour {
 public:
  std::int32_t Dineros = 0;
  std::int32_t Orbes = 0;
  std::int32_t Shards = 0;
  int EliminarCompleted = 0;
  int RecogerCompleted = 0;
  int TrasladarCompleted = 0;
  int CarreraCompleted = 0;
  Tasks tasks;
  // One flag per free-reward button: taken today (sized by the free-rewards panel).
  std::vector<bool> FreeAdsRewarded;
  TimeCheck timeCheck;
  Medkit medkit;
  // The hero models; index = model id.
  std::vector<Model> model;
  int curModel = 0;
  int curSkin = 0;

  // Not saved.
  std::vector<ModelGameObject> modelGameObject;
  // When set, the next load reads the first-time backup; cleared by every load.
  bool loadBackup = false;
  // The chest loot window.
  Ref<GameObject> lootWindow;
  // The chest system; it stores itself here when it starts.
  Ref<Behaviour> spawnCofres;

  // The player state of the item manager's single instance, or null while there is
  // no item manager or it has none: the one way other subsystems reach it.
  [[nodiscard]] static PlayerInventory* Current() noexcept;

  // Links itself into the item manager on the same object.
  void Awake() override;
  // The kit's inventory start-up (equip areas, the save when the screen closes), then
  // the options initialisation; without a cloud service object, the local load.
  void Start() override;
  void OnDestroy() override;

  // Selects a model and skin, requests a save and applies the visuals (after the
  // hero leaves a car). A later call replaces a change still waiting.
  void ChangeSkin(int modelID, int skinID);
  // The daily reset check: resets when never reset or when today is later than the
  // saved day (a clock set back changes nothing).
  void CheckFreeAdsReward();
  // The daily reset itself: free-reward flags false, new tasks, saved day = today.
  void ResetDay();
  // The loot window's accept control: the chest system's AcceptLoot.
  void GetLoot();

  // Currency changes that saturate at the signed 32-bit limits.
  void AddDineros(std::int64_t amount) noexcept;
  void AddOrbes(std::int64_t amount) noexcept;
  void AddShards(std::int64_t amount) noexcept;

 private:
  Sequence SkinChangeRoutine(int modelID, int skinID);
  void ApplySkinVisuals(int modelID, int skinID);
  std::uint32_t closeListener_ = 0;
};

}  // namespace gw
