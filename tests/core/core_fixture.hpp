#pragma once

// A hero with the kit's inventory and item manager and the player state, the save
// requester, an optional cloud service over in-memory game services, and stand-ins
// for the subsystems the record reads from (menu flag, tables, cars, rating panel).

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/contracts/aiming.hpp"
#include "core/contracts/driving.hpp"
#include "core/contracts/game_options.hpp"
#include "core/contracts/garage.hpp"
#include "core/contracts/loot_panel.hpp"
#include "core/contracts/menu.hpp"
#include "core/contracts/production_tables.hpp"
#include "core/contracts/rating.hpp"
#include "core/contracts/skins.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "core/skin_renderer.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/services/memory_game_services.hpp"
#include "platform/world.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

// Live fields of the subsystems outside core, answered through their contracts.
struct Others {
  bool fixedNegativeDineros = false;
  std::vector<Mesa> mesa;
  int refreshTablesCalls = 0;
  std::deque<bool> cars;  // deque: its elements can be pointed at
  bool reviewed = false;
  float savedTimePlayed = 0.f;
  bool driving = false;
  int skinSounds = 0;
  int skinStatsInits = 0;
  std::vector<bool> aimCalls;
  int acceptLootCalls = 0;
  int initAllSettingsCalls = 0;

  // Answers the contracts of world with these fields (the world must not outlive them).
  void Install(World& world) {
    Menu& menu = Menu::Of(world);
    menu.fixedNegativeDineros = [this] { return &fixedNegativeDineros; };
    menu.playSkinSound = [this] { ++skinSounds; };
    ProductionTables& tables = ProductionTables::Of(world);
    tables.mesa = [this] { return &mesa; };
    tables.refreshTables = [this] { ++refreshTablesCalls; };
    Garage& garage = Garage::Of(world);
    garage.carCount = [this] { return static_cast<int>(cars.size()); };
    garage.carPurchased = [this](int i) -> bool* {
      if (i < 0 || i >= static_cast<int>(cars.size())) return nullptr;
      return &cars[static_cast<std::size_t>(i)];
    };
    Rating& rating = Rating::Of(world);
    rating.reviewed = [this] { return &reviewed; };
    rating.savedTimePlayed = [this] { return &savedTimePlayed; };
    Driving::Of(world).isDriving = [this] { return driving; };
    Skins::Of(world).skinStatsInit = [this] { ++skinStatsInits; };
    Aiming::Of(world).apuntar = [this](bool aim) { aimCalls.push_back(aim); };
    LootPanel::Of(world).acceptLoot = [this](Behaviour&) { ++acceptLootCalls; };
    GameOptions::Of(world).initAllSettings = [this] { ++initAllSettingsCalls; };
  }
};

// The catalogue: the six ammunition ids and a few weapons.
inline ItemListData Catalogue() {
  ItemListData list;
  auto add = [&list](int id, std::string name, TipoArma arma, int price) {
    Item i;
    i.id = id;
    i.name = std::move(name);
    i.arma = arma;
    i.Price = price;
    list.items.push_back(std::move(i));
  };
  add(13, "Rifle Ammo", TipoArma::Default, 5);
  add(14, "Pistol Ammo", TipoArma::Default, 2);
  add(15, "SMG Ammo", TipoArma::Default, 3);
  add(17, "Shotgun Ammo", TipoArma::Default, 4);
  add(18, "Rockets", TipoArma::Default, 50);
  add(19, "Sniper Ammo", TipoArma::Default, 8);
  add(101, "Pistol(Clone)", TipoArma::Pistola, 500);
  add(102, "Rifle", TipoArma::Assault, 1500);
  add(103, "Katana", TipoArma::Melee, 800);
  return list;
}

// The hero of one world, with the scene's new-game values.
struct Hero {
  GameObject* object = nullptr;
  Inventory* inventory = nullptr;
  ItemManager* itemManager = nullptr;
  PlayerInventory* player = nullptr;
  std::vector<GameObject*> meshes;
  std::vector<std::vector<GameObject*>> skinElements;  // [model] -> one element per skin
};

inline Hero BuildHero(World& world, int models = 2, int skins = 3) {
  Scene& scene = world.scene();
  Hero h;
  h.object = &scene.Create("Protagonista");
  h.inventory = &h.object->AddComponent<Inventory>();
  h.inventory->equipAreas.resize(1);
  h.inventory->equipAreas[0].equipSlots.resize(6);
  h.itemManager = &h.object->AddComponent<ItemManager>();
  h.itemManager->itemListData = Catalogue();
  h.itemManager->equipSlots.resize(6);
  h.player = &h.object->AddComponent<PlayerInventory>();
  PlayerInventory& p = *h.player;
  p.Dineros = 100;
  p.Orbes = 5;
  p.Shards = 1;
  p.medkit = Medkit{1, 3, 30.f};
  p.FreeAdsRewarded = {false, false, false};
  for (int m = 0; m < models; ++m) {
    Model model;
    for (int s = 0; s < skins; ++s) {
      ModelSkins skin;
      skin.bonus = {Bonus{BonusType::health, 0.05f * static_cast<float>(s)},
                    Bonus{BonusType::melee, 0.1f}};
      skin.unlocked = m == 0 && s == 0;
      skin.tier = skin.unlocked ? 1 : 0;
      model.skins.push_back(skin);
    }
    p.model.push_back(model);
    GameObject& mesh = scene.Create("Model" + std::to_string(m));
    mesh.transform().SetParent(&h.object->transform(), false);
    mesh.AddComponent<SkinRenderer>();
    mesh.SetActive(m == 0);
    h.meshes.push_back(&mesh);
    ModelGameObject mgo;
    mgo.mesh = &mesh;
    h.skinElements.emplace_back();
    for (int s = 0; s < skins; ++s) {
      mgo.material.push_back("M" + std::to_string(m) + "S" + std::to_string(s));
      GameObject& e = scene.Create("Hat" + std::to_string(m) + std::to_string(s));
      e.transform().SetParent(&mesh.transform(), false);
      e.SetActive(false);
      mgo.visuals.push_back(VisualsElements{{Ref<GameObject>(&e)}});
      h.skinElements.back().push_back(&e);
    }
    p.modelGameObject.push_back(mgo);
  }
  return h;
}

inline SaveGame& BuildSaveGame(World& world) {
  return world.scene().Create("SaveGame").AddComponent<SaveGame>();
}

// Installs in-memory game services and the cloud service object.
inline MemoryGameServices& InstallServices(World& world) {
  auto owned = std::make_unique<MemoryGameServices>();
  MemoryGameServices& ref = *owned;
  world.services().Set<GameServices>(std::move(owned));
  return ref;
}
inline GooglePlayServicesManager& BuildCloud(World& world) {
  return world.scene().Create("GPGS").AddComponent<GooglePlayServicesManager>();
}

// Number of log lines equal to text.
inline int CountLog(World& world, std::string_view text) {
  int n = 0;
  for (const auto& l : world.log().Lines())
    if (l == text) ++n;
  return n;
}

// A copy of in-memory stored settings, to start the next session of one device.
inline std::unique_ptr<Settings> CopySettings(Settings& from) {
  auto copy = std::make_unique<MemorySettings>();
  if (auto* mem = dynamic_cast<MemorySettings*>(&from)) {
    for (const auto& [key, value] : mem->values()) {
      if (const auto* s = std::get_if<std::string>(&value)) copy->SetString(key, *s);
      if (const auto* i = std::get_if<int>(&value)) copy->SetInt(key, *i);
      if (const auto* f = std::get_if<float>(&value)) copy->SetFloat(key, *f);
    }
  }
  return copy;
}

// Holds the stand-ins in a base made before the fixture's world and destroyed after
// it, so that the world's last frames (destroys that save) still find them.
struct OthersHolder {
  Others others;
};

// Base fixture: the fixture's world answers through the stand-ins.
class CoreTest : public OthersHolder, public WorldTest {
 protected:
  void SetUp() override { others.Install(world); }
};

}  // namespace gw::test
