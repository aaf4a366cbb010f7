#pragma once

// A hero with the kit's inventory and item manager and the player state, the save
// requester, an optional cloud service over in-memory game services, and stand-ins
// for the subsystems the record reads from (menu flag, tables, cars, rating panel).

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/core_links.hpp"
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

// Live fields of the subsystems outside core, reached through CoreLinks.
struct Others {
  static inline Others* current = nullptr;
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

  static void Install() {
    CoreLinks::fixedNegativeDineros = [] {
      return current ? &current->fixedNegativeDineros : nullptr;
    };
    CoreLinks::mesa = [] { return current ? &current->mesa : nullptr; };
    CoreLinks::refreshTables = [] {
      if (current) ++current->refreshTablesCalls;
    };
    CoreLinks::carCount = [] { return current ? static_cast<int>(current->cars.size()) : 0; };
    CoreLinks::carPurchased = [](int i) -> bool* {
      if (!current || i < 0 || i >= static_cast<int>(current->cars.size())) return nullptr;
      return &current->cars[static_cast<std::size_t>(i)];
    };
    CoreLinks::reviewed = [] { return current ? &current->reviewed : nullptr; };
    CoreLinks::savedTimePlayed = [] { return current ? &current->savedTimePlayed : nullptr; };
    CoreLinks::isDriving = [] { return current && current->driving; };
    CoreLinks::playSkinSound = [] {
      if (current) ++current->skinSounds;
    };
    CoreLinks::skinStatsInit = [] {
      if (current) ++current->skinStatsInits;
    };
    CoreLinks::apuntar = [](bool aim) {
      if (current) current->aimCalls.push_back(aim);
    };
    CoreLinks::acceptLoot = [](Behaviour&) {
      if (current) ++current->acceptLootCalls;
    };
    CoreLinks::initAllSettings = [] {
      if (current) ++current->initAllSettingsCalls;
    };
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

// Base fixture: links to stand-ins installed, emptied again after each test.
class CoreTest : public WorldTest {
 protected:
  Others others;
  void SetUp() override {
    Others::current = &others;
    Others::Install();
  }
  void TearDown() override {
    CoreLinks::Reset();
    Others::current = nullptr;
  }
};

}  // namespace gw::test
