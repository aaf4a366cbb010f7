// libFuzzer target over the save record text: every input is loaded onto one hero; the
// load must reach its finish, keep the record's money (never making it negative), and
// the state must save to a sound record that loads back to the very same state.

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

// Money a record holds and the load keeps: what the record says, except that a
// negative "Dineros" not yet repaired becomes 0. A record without a key keeps the
// live value, 0 here.
bool MoneyKept(const gw::RecordReading& r, const gw::PlayerInventory& p) {
  if (!r.data) return p.Dineros >= 0 && p.Orbes >= 0 && p.Shards >= 0;
  const gw::InventoryData& d = *r.data;
  const bool record = r.state == gw::RecordState::Sound || r.state == gw::RecordState::Repaired;
  if (!record) return p.Dineros >= 0 && p.Orbes >= 0 && p.Shards >= 0;
  const int dineros = d.fixedNegativeDineros || d.Dineros >= 0 ? d.Dineros : 0;
  return p.Dineros == dineros && p.Orbes == d.Orbes && p.Shards == d.Shards &&
         (d.Dineros < 0 || p.Dineros >= 0) && (d.Orbes < 0 || p.Orbes >= 0) &&
         (d.Shards < 0 || p.Shards >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Hero hero;
  const std::string text(reinterpret_cast<const char*>(data), size);
  hero.world.log().Clear();
  gw::PlayerInventory& p = *hero.im->playerInventory;
  p.Dineros = p.Orbes = p.Shards = 0;
  gw::SaveLoadInventory::LoadInventory(*hero.im, text);
  if (gw::SaveLoadInventory::isTryingToLoad || hero.im->curLoadScene != 1.f) std::abort();
  if (!MoneyKept(gw::InventoryData::Read(text), p)) std::abort();
  // What is saved is a sound record, and a loaded record saved and loaded again gives
  // the same state. (The first save may still change once on loading: a record's
  // first load sets its negative-money repair flag.)
  const std::string first = gw::SaveLoadInventory::InventoryToJsonText(*hero.im);
  if (gw::InventoryData::Read(first).state != gw::RecordState::Sound) std::abort();
  gw::SaveLoadInventory::LoadInventory(*hero.im, first);
  const std::string saved = gw::SaveLoadInventory::InventoryToJsonText(*hero.im);
  gw::SaveLoadInventory::LoadInventory(*hero.im, saved);
  if (gw::SaveLoadInventory::InventoryToJsonText(*hero.im) != saved) std::abort();
  return 0;
}
