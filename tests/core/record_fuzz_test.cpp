// Bounded random mutation of the save record text: whatever the text, the load ends,
// reaches its finish, keeps the state consistent and the record's money, and the next
// save is a sound record that loads back to the same state.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "core/inventory_data.hpp"
#include "record_state.hpp"

namespace gw::test {
namespace {

using json = nlohmann::ordered_json;

class RecordFuzzTest : public CoreTest {
 protected:
  Hero hero;
  std::mt19937 rng{20261222};
  void SetUp() override {
    CoreTest::SetUp();
    hero = BuildHero(world);
  }
  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  }

  void LoadAndCheck(const std::string& text) {
    PlayerInventory& p = *hero.player;
    p.Dineros = p.Orbes = p.Shards = 0;
    SaveLoadInventory::LoadInventory(*hero.itemManager, text);
    ASSERT_FALSE(SaveLoadInventory::isTryingToLoad);
    ASSERT_EQ(hero.itemManager->curLoadScene, 1.f);
    ASSERT_GE(hero.player->tasks.claimed.size(), 5u);
    for (const auto& slot : hero.itemManager->equipSlots) {
      if (!slot.item) continue;
      bool owned = false;
      for (const auto& i : hero.itemManager->items) owned = owned || i == slot.item;
      ASSERT_TRUE(owned);
    }
    // The record's money is what loads, and it never becomes negative: a negative
    // "Dineros" not yet repaired becomes 0; a text that is not a record changes none.
    const RecordReading r = InventoryData::Read(text);
    if (r.state == RecordState::Sound || r.state == RecordState::Repaired) {
      const InventoryData& d = *r.data;
      ASSERT_EQ(p.Dineros, d.fixedNegativeDineros || d.Dineros >= 0 ? d.Dineros : 0);
      ASSERT_EQ(p.Orbes, d.Orbes);
      ASSERT_EQ(p.Shards, d.Shards);
    } else {
      ASSERT_EQ(p.Dineros, 0);
    }
    // What is saved is a sound record, and a loaded record saved and loaded again
    // gives the same state. (The first save may still change once on loading: a
    // record's first load sets its negative-money repair flag.)
    const std::string first = SaveLoadInventory::InventoryToJsonText(*hero.itemManager);
    const RecordReading again = InventoryData::Read(first);
    ASSERT_EQ(again.state, RecordState::Sound)
        << (again.defects.empty() ? std::string() : again.defects.front());
    SaveLoadInventory::LoadInventory(*hero.itemManager, first);
    const std::string saved = SaveLoadInventory::InventoryToJsonText(*hero.itemManager);
    SaveLoadInventory::LoadInventory(*hero.itemManager, saved);
    ASSERT_EQ(SaveLoadInventory::InventoryToJsonText(*hero.itemManager), saved);
  }

  // A random JSON value of any kind, small.
  json RandomValue(int depth = 0) {
    switch (Below(depth > 2 ? 7 : 9)) {
      case 0:
        return nullptr;
      case 1:
        return Below(2) == 0;
      case 2:
        return static_cast<std::int64_t>(rng()) - static_cast<std::int64_t>(rng()) * 4096;
      case 3:
        return std::numeric_limits<std::uint64_t>::max() - Below(3);
      case 4:
        return static_cast<double>(rng()) / 7.0 * (Below(2) ? 1e300 : -1e-300);
      case 5:
        return std::string(Below(4), "a\xC3\xB1\\\"x"[Below(5)]);
      case 6:
        return std::int64_t{-1} * static_cast<std::int64_t>(Below(10));
      case 7: {
        json a = json::array();
        for (std::size_t n = Below(4); n > 0; --n) a.push_back(RandomValue(depth + 1));
        return a;
      }
      default: {
        json o = json::object();
        for (std::size_t n = Below(3); n > 0; --n)
          o["k" + std::to_string(Below(3))] = RandomValue(depth + 1);
        return o;
      }
    }
  }

  // Replaces one value somewhere in the record with a random one (or removes it).
  void MutateStructure(json& j) {
    json* at = &j;
    for (int depth = 0; depth < 6 && (at->is_object() || at->is_array()) && !at->empty(); ++depth) {
      if (Below(3) == 0) break;
      auto it = at->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(Below(at->size())));
      at = &*it;
    }
    if (Below(8) == 0 && at != &j) {
      *at = nullptr;
    } else {
      *at = RandomValue();
    }
  }

  void MutateBytes(std::string& s) {
    static const char* const tokens[] = {"[",
                                         "]",
                                         "{",
                                         "}",
                                         "\"",
                                         ",",
                                         ":",
                                         "-",
                                         "1e999",
                                         "-1e999",
                                         "9223372036854775808",
                                         "-9223372036854775809",
                                         "18446744073709551616",
                                         "null",
                                         "true",
                                         "\\u0000",
                                         "\\uD800",
                                         "0.5",
                                         "[[[[[[[[",
                                         "\xFF",
                                         "\xC3"};
    for (std::size_t n = 1 + Below(4); n > 0; --n) {
      const std::size_t pos = Below(s.size() + 1);
      switch (Below(5)) {
        case 0:
          if (!s.empty()) s[Below(s.size())] = static_cast<char>(rng());
          break;
        case 1:
          s.erase(pos, Below(16));
          break;
        case 2:
          s.insert(pos, tokens[Below(std::size(tokens))]);
          break;
        case 3:
          s.insert(pos, s.substr(Below(s.size() + 1), Below(64)));
          break;
        default:
          if (pos < s.size()) s.resize(pos);
          break;
      }
    }
  }
};

TEST_F(RecordFuzzTest, AnyTextLoadsToTheFinish) {
  FillProgress(hero, others);
  const std::string base = SaveLoadInventory::InventoryToJsonText(*hero.itemManager);
  const json parsed = json::parse(base);

  for (int i = 0; i < 1500; ++i) {
    SCOPED_TRACE(i);
    json j = parsed;
    for (std::size_t n = 1 + Below(3); n > 0; --n) MutateStructure(j);
    LoadAndCheck(j.dump(-1, ' ', false, json::error_handler_t::ignore));
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < 1500; ++i) {
    SCOPED_TRACE(i);
    std::string s = base;
    MutateBytes(s);
    LoadAndCheck(s);
    if (HasFatalFailure()) return;
  }
}

TEST_F(RecordFuzzTest, DeeplyNestedTextIsUnreadableNotAStackOverflow) {
  const std::string cases[] = {std::string(200000, '['), "{\"models\":" + std::string(100000, '['),
                               std::string(50000, '{') + "\"a\":1", "[" + std::string(40, '{')};
  for (const auto& text : cases) {
    EXPECT_FALSE(InventoryData::FromJsonText(text).has_value());
    LoadAndCheck(text);
  }
}

}  // namespace
}  // namespace gw::test
