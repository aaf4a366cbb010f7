// The city's core: the game manager (saving, the cloud copy, the hero's start), the
// hero object "Protagonista" with the kit's item manager and the player state, and
// the spawn point. Later parts find the hero by name and add to it.
#include <ostream>
#include <string>

#include "city/demo_city.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "core/startup/spawn_protagonista.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

std::string Amount(std::int32_t PlayerInventory::*field) {
  PlayerInventory* p = PlayerInventory::Current();
  return p ? std::to_string(p->*field) : std::string();
}

void BuildPlayer(CityContext& city) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();

  GameObject& manager = scene.Create("GameManager");
  manager.AddComponent<SaveGame>();
  auto& cloud = manager.AddComponent<GooglePlayServicesManager>();
  // Without a game-services backend (--offline) the cloud manager runs unpublished.
  cloud.gamePublished = !city.session().options().offline;
  manager.AddComponent<SpawnProtagonista>();

  const CitySpot spawn = city.Spot("spawn");
  GameObject& point = scene.Create(SpawnProtagonista::kSpawnPointName);
  point.transform().SetPosition(spawn.position);
  point.transform().SetRotation(spawn.rotation());

  GameObject& hero = scene.Create(SpawnProtagonista::kHeroName, Tag{"Player"}, Layer{8});
  auto& items = hero.AddComponent<ItemManager>();
  auto& player = hero.AddComponent<PlayerInventory>();
  items.playerInventory = player;
  // The new-game values (scene data).
  player.Dineros = data.value("Dineros", 0);
  player.Orbes = data.value("Orbes", 0);
  player.Shards = data.value("Shards", 0);

  GameSession& s = city.session();
  // A saved game that could not be read is said out loud once: a new game starts and
  // the old text waits under the key named.
  items.onLoadItems.AddListener([&s] {
    if (SaveLoadInventory::unreadableAtStart.empty()) return;
    s.EndProgressLine();
    s.out() << "warning: the saved game could not be read, a new game starts; its text is kept "
               "under "
            << SaveLoadInventory::unreadableAtStart << '\n'
            << std::flush;
    SaveLoadInventory::unreadableAtStart.clear();
  });
  s.SetHudField("Dineros", [] { return Amount(&PlayerInventory::Dineros); });
  s.SetHudField("Orbes", [] { return Amount(&PlayerInventory::Orbes); });
  s.SetHudField("Shards", [] { return Amount(&PlayerInventory::Shards); });
}

const bool kPlayerPartRegistered = RegisterCityPart("player", BuildPlayer, kCityOrderCore);

}  // namespace
}  // namespace gw::app
