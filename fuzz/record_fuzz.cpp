// libFuzzer target over the save record text: every input is loaded onto one hero; the
// load must reach its finish and the state must save back to a readable record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/inventory_data.hpp"
#include "core/player_inventory.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace {

struct Hero {
  gw::World world{};
  gw::ItemManager* im = nullptr;
  Hero() {
    gw::GameObject& hero = world.scene().Create("Protagonista");
    auto& inv = hero.AddComponent<gw::Inventory>();
    inv.equipAreas.resize(1);
    inv.equipAreas[0].equipSlots.resize(6);
    im = &hero.AddComponent<gw::ItemManager>();
    im->equipSlots.resize(6);
    for (int id : {13, 14, 15, 17, 18, 19, 101, 102}) {
      gw::Item item;
      item.id = id;
      im->itemListData.items.push_back(item);
    }
    auto& p = hero.AddComponent<gw::PlayerInventory>();
    p.model.resize(2);
    for (auto& m : p.model) m.skins.resize(3);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Hero hero;
  const std::string text(reinterpret_cast<const char*>(data), size);
  hero.world.log().Clear();
  gw::SaveLoadInventory::LoadInventory(*hero.im, text);
  if (gw::SaveLoadInventory::isTryingToLoad || hero.im->curLoadScene != 1.f) std::abort();
  if (!gw::InventoryData::IsReadable(gw::SaveLoadInventory::InventoryToJsonText(*hero.im)))
    std::abort();
  return 0;
}
