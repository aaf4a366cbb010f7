// The save record of a large player (200 owned items, 8 production tables, 3 models ×
// 8 skins): building and storing it, and loading it, each beside a plain JSON dump or
// parse of the same text. The counter "x_plain" is the ratio of the two, measured in
// the same loop.

#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/contracts/production_tables.hpp"
#include "core/inventory_data.hpp"
#include "core/player_inventory.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace {

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// A player filled with fixed data, with no random input, so each benchmark builds the same record.
// The constructor gives the world a callback that captures this, so the object must stay where it
// was built; the benchmarks each keep it as a local.
struct LargePlayer {
  // The production tables' live list; declared first, so it outlives the world.
  std::vector<gw::Mesa> tables;
  gw::World world{};
  gw::ItemManager* im = nullptr;
  gw::PlayerInventory* player = nullptr;

  LargePlayer() {
    gw::ProductionTables::Of(world).mesa = [this] { return &tables; };
    tables.assign(8, gw::Mesa{});
    // Tiers wrap at six: tables 0 to 5 get tiers 0 to 5, tables 6 and 7 get 0 and 1.
    for (int i = 0; i < 8; ++i) {
      tables[static_cast<std::size_t>(i)].tier = i % 6;
      tables[static_cast<std::size_t>(i)].unlocked = true;
      tables[static_cast<std::size_t>(i)].lastTime = -8584967000000000000LL + i;
      tables[static_cast<std::size_t>(i)].lastTimeStr = "10:42";
    }
    gw::GameObject& hero = world.scene().Create("Protagonista");
    auto& inv = hero.AddComponent<gw::Inventory>();
    inv.equipAreas.resize(1);
    inv.equipAreas[0].equipSlots.resize(6);
    im = &hero.AddComponent<gw::ItemManager>();
    im->equipSlots.resize(6);
    // The item list must hold ids 1 to 40 before the AddItem loop below, which draws on exactly
    // that range.
    for (int id = 1; id <= 40; ++id) {
      gw::Item item;
      item.id = id;
      item.name = "Item " + std::to_string(id);
      item.attributes = {{gw::ItemAttributes::AmmoCount, 30, false, false},
                         {gw::ItemAttributes::Damage, 12, true, false}};
      im->itemListData.items.push_back(item);
    }
    player = &hero.AddComponent<gw::PlayerInventory>();
    player->Dineros = 1234567;
    player->FreeAdsRewarded.assign(6, true);
    for (int m = 0; m < 3; ++m) {
      gw::Model model;
      // The first three skins of each model carry true, the other five false.
      for (int s = 0; s < 8; ++s)
        model.skins.push_back(
            {{{gw::BonusType::health, 0.05f}, {gw::BonusType::melee, 0.1f}}, s < 3, s});
      player->model.push_back(model);
    }
    // The second value cycles through the 40 listed ids, so each occurs five times: i = 45 gives
    // {46, 6} with an ammo count of 45.
    for (int i = 0; i < 200; ++i)
      im->AddItem({i + 1, 1 + i % 40, {{gw::ItemAttributes::AmmoCount, i, false, false}}});
    // Fills the six slots from the first six owned items, so it has to follow the loop that adds
    // them.
    for (int s = 0; s < 6; ++s)
      im->equipSlots[static_cast<std::size_t>(s)].AddItem(im->items[static_cast<std::size_t>(s)]);
  }
};

void BM_SaveRecord_BuildAndStore(benchmark::State& state) {
  LargePlayer p;
  // Parsed once before the loop, so the plain side times the dump alone.
  const json parsed = json::parse(gw::SaveLoadInventory::InventoryToJsonText(*p.im));
  double ours = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::string text = gw::SaveLoadInventory::InventoryToJsonText(*p.im);
    p.world.settings().SetString(gw::SaveLoadInventory::datosStr, text);
    const auto t1 = Clock::now();
    std::string dumped = parsed.dump(4);
    // Keeps the otherwise unused dump from being optimised away, which would shrink the plain time
    // and inflate the ratio.
    benchmark::DoNotOptimize(dumped);
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
    // Only the record's own span is reported as the iteration's time; the plain dump counts solely
    // towards x_plain.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // A ratio of summed times, not a mean of ratios: 3 ms against 2 ms in total gives 1.5.
  state.counters["x_plain"] = ours / plain;
  state.counters["bytes"] =
      static_cast<double>(gw::SaveLoadInventory::InventoryToJsonText(*p.im).size());
}
BENCHMARK(BM_SaveRecord_BuildAndStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every iteration applies the same text to the same player, so from the second one on the record
// lands on state it has already set. The parsed values of both sides are destroyed after t2,
// outside either span.
void BM_SaveRecord_Load(benchmark::State& state) {
  LargePlayer p;
  const std::string text = gw::SaveLoadInventory::InventoryToJsonText(*p.im);
  double ours = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto data = gw::InventoryData::FromJsonText(text);
    gw::SaveLoadInventory::ApplyRecord(*p.im, *data);
    const auto t1 = Clock::now();
    json j = json::parse(text);
    benchmark::DoNotOptimize(j);
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["x_plain"] = ours / plain;
}
BENCHMARK(BM_SaveRecord_Load)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The plain dump alone, timed by the library's own clock. The temporary string is freed inside the
// loop, so its release is counted here, unlike in x_plain.
void BM_PlainDump(benchmark::State& state) {
  LargePlayer p;
  const json parsed = json::parse(gw::SaveLoadInventory::InventoryToJsonText(*p.im));
  for (auto _ : state) benchmark::DoNotOptimize(parsed.dump(4));
}
BENCHMARK(BM_PlainDump)->Unit(benchmark::kMicrosecond);

void BM_PlainParse(benchmark::State& state) {
  LargePlayer p;
  const std::string text = gw::SaveLoadInventory::InventoryToJsonText(*p.im);
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
