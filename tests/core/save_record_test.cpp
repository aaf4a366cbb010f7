// The save record: layout, round trip, the load's rules and its handling of damaged
// records.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/inventory_data.hpp"
#include "record_state.hpp"

namespace gw::test {
namespace {

using json = nlohmann::ordered_json;

class SaveRecordTest : public CoreTest {
 protected:
  Hero hero;
  void SetUp() override {
    CoreTest::SetUp();
    hero = BuildHero(world);
  }
  PlayerInventory& player() { return *hero.player; }
  ItemManager& items() { return *hero.itemManager; }
  // The text comes from the live state at the moment of the call, so calling it before and after a
  // load compares the two states in full.
  std::string Text() { return SaveLoadInventory::InventoryToJsonText(items()); }
  // Loads a text at once (no cloud object: no sign-in wait) and checks it finished.
  void Load(const std::string& text) {
    // An empty text makes the load read the stored record from the settings; any other text is
    // tried as the record itself.
    SaveLoadInventory::LoadInventory(items(), text);
    ASSERT_FALSE(SaveLoadInventory::isTryingToLoad);
    ASSERT_TRUE(SaveLoadInventory::isLoadedFirst);
    ASSERT_EQ(items().curLoadScene, 1.f);
  }
  // The text of a progress-filled hero, with the live state put back to the scene's.
  std::string ProgressRecord() {
    FillProgress(hero, others);
    std::string text = Text();
    others = Others{};
    hero = BuildHero(world);  // a hero with the scene's values (the newest is the instance)
    return text;
  }
};

TEST_F(SaveRecordTest, KeysComeInTheDocumentedOrderWithTheirJsonTypes) {
  FillProgress(hero, others);
  // The ordered JSON type keeps keys as they stand in the text. The default one sorts them by
  // name, and the order check below would then say nothing about the record.
  const json j = json::parse(Text());
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  const std::vector<std::string> expected = {"EliminarCompleted",
                                             "RecogerCompleted",
                                             "TrasladarCompleted",
                                             "CarreraCompleted",
                                             "models",
                                             "timeCheck",
                                             "tasks",
                                             "medkit",
                                             "mesa",
                                             "carPurchased",
                                             "equipedItemID",
                                             "curModel",
                                             "curSkin",
                                             "Dineros",
                                             "Orbes",
                                             "Shards",
                                             "fixedNegativeDineros",
                                             "FreeAdsRewarded",
                                             "reviewed",
                                             "savedTimePlayed",
                                             "itemReferences",
                                             "equipAreas"};
  // The whole list is compared, so a key that is added, renamed or moved fails here, not just one
  // that is lost.
  EXPECT_EQ(keys, expected);

  auto keysOf = [](const json& o) {
    std::vector<std::string> out;
    for (const auto& [k, v] : o.items()) out.push_back(k);
    return out;
  };
  // The nested checks look at the first elements, so they need lists that are not empty. The
  // tables and items come from FillProgress, the bonuses of model 0, skin 0 from the hero as
  // built.
  EXPECT_EQ(keysOf(j["models"][0]), std::vector<std::string>({"skins"}));
  EXPECT_EQ(keysOf(j["models"][0]["skins"][0]),
            std::vector<std::string>({"bonus", "unlocked", "tier"}));
  EXPECT_EQ(keysOf(j["models"][0]["skins"][0]["bonus"][0]),
            std::vector<std::string>({"type", "value"}));
  EXPECT_EQ(keysOf(j["timeCheck"]),
            std::vector<std::string>(
                {"wasChecked", "savedDTyears", "savedDTdays", "newDTyear", "newDTdays"}));
  EXPECT_EQ(keysOf(j["tasks"]),
            std::vector<std::string>({"chestOpened", "missionEliminate", "missionRecoger",
                                      "missionTransportar", "missionCarrera", "claimed"}));
  EXPECT_EQ(keysOf(j["medkit"]), std::vector<std::string>({"curAmount", "maxAmount", "cooldown"}));
  EXPECT_EQ(keysOf(j["mesa"][0]),
            std::vector<std::string>({"tier", "unlocked", "productionBase", "productionPerHour",
                                      "curProduction", "maxProduction", "lastTimeStr", "lastTime",
                                      "setTime", "upgradeStart", "upgradeStartStr", "isUpgrading",
                                      "orbCostUnlock", "costBase", "costUpgrade", "remainingHours",
                                      "horasUpgrading", "totalHours"}));
  EXPECT_EQ(keysOf(j["itemReferences"][0]),
            std::vector<std::string>({"amount", "id", "attributes"}));
  // The second reference is used because it is the ammunition stack, which FillProgress gives an
  // attribute; the pistol before it is added with none.
  EXPECT_EQ(keysOf(j["itemReferences"][1]["attributes"][0]),
            std::vector<std::string>({"name", "value", "isOpen", "isBool"}));

  EXPECT_TRUE(j["Dineros"].is_number_integer());
  EXPECT_TRUE(j["savedTimePlayed"].is_number_float());
  EXPECT_TRUE(j["medkit"]["cooldown"].is_number_float());
  EXPECT_TRUE(j["fixedNegativeDineros"].is_boolean());
  // Packed dates are negative and far outside 32 bits, so they have to be written and read as
  // 64-bit integers.
  EXPECT_EQ(j["mesa"][0]["lastTime"].get<std::int64_t>(), -8584967000000000000LL);
  // There is one id for each of the six equip slots, with 0 for an empty one: the pistol 101 is in
  // slot 0 and the rifle 102 in slot 2.
  EXPECT_EQ(j["equipedItemID"], json::parse("[101, 0, 102, 0, 0, 0]"));
  EXPECT_EQ(j["carPurchased"], json::parse("[true, false, true]"));
  EXPECT_EQ(j["models"][0]["skins"][0]["bonus"][1]["type"], 1);
  // Enumerators are stored as their numbers, and 6 is AmmoCount. Renumbering the enumeration would
  // therefore change the meaning of records already saved.
  EXPECT_EQ(j["itemReferences"][1]["attributes"][0]["name"], 6);
  // This list stays empty even with items equipped; what is worn travels in equipedItemID.
  EXPECT_EQ(j["equipAreas"], json::array());
  // Indented with four spaces.
  EXPECT_EQ(Text().rfind("{\n    \"EliminarCompleted\": 0", 0), std::string::npos);
  // A reverse search limited to position 0 can match only at the start of the text, so a result of
  // 0 means that the text begins with this.
  EXPECT_EQ(Text().rfind("{\n    \"EliminarCompleted\": 4", 0), 0u);
}

TEST_F(SaveRecordTest, RoundTripRestoresTheSameState) {
  FillProgress(hero, others);
  const std::string text = Text();

  // Back to other values everywhere, then load.
  hero.itemManager->items.clear();
  for (auto& s : items().equipSlots) s.RemoveItem();
  player().Dineros = 1;
  player().tasks = Tasks{};
  player().model[1].skins[2] = ModelSkins{};
  player().curModel = 0;
  player().curSkin = 0;
  // The live list keeps three tables, as many as the record has, so each entry has a table to be
  // loaded into. Their values differ from the record's, so a table left alone would show.
  others.mesa = {Table(0, false, 0), Table(0, false, 0), Table(0, false, 0)};
  others.cars = {false, false, false};
  others.reviewed = false;
  others.savedTimePlayed = 0;
  Load(text);

  // Equal text is possible because loading has nothing to correct: the record already carries the
  // money repair flag, and its daily stamp is the manual clock's date, so no reset clears the
  // tasks.
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(player().Dineros, 123456);
  EXPECT_EQ(player().curModel, 1);
  EXPECT_EQ(player().curSkin, 2);
  EXPECT_EQ(others.mesa[1].lastTime, -8584966000000000000LL);
  // The tables are refreshed once for the whole load, not once per table.
  EXPECT_EQ(others.refreshTablesCalls, 1);
  ASSERT_EQ(items().items.size(), 3u);
  EXPECT_EQ(items().items[0]->name, "Pistol");  // "(Clone)" removed
  EXPECT_EQ(items().items[1]->amount, 50);
  // The slot must hold the very object in the owned list, not an equal copy; otherwise a later
  // change to the item would not reach both.
  EXPECT_EQ(items().equipSlots[0].item, items().items[0]);
  EXPECT_EQ(items().equipSlots[2].item, items().items[2]);
  // Equip slots exist twice, in the item manager and in the inventory's equip area, and a load has
  // to fill both with the same object.
  EXPECT_EQ(hero.inventory->equipAreas[0].equipSlots[2].item, items().items[2]);
  EXPECT_EQ(hero.inventory->equipAreas[0].currentEquippedItem,
            nullptr);  // not equipped automatically
  EXPECT_TRUE(hero.meshes[1]->activeSelf());
  EXPECT_EQ(hero.meshes[1]->GetComponent<SkinRenderer>()->material, "M1S2");
  EXPECT_EQ(others.skinStatsInits, 1);
  // The flag must be off once a load has ended, or later item changes would still run with it set.
  EXPECT_FALSE(items().ignoreItemAnimation);
}

TEST_F(SaveRecordTest, HandWrittenRecordWithNegativePackedDatesLoads) {
  // The scene has two tables and the record below just one, so the load must stop at the shorter
  // list.
  others.mesa = {Table(0, false, 0), Table(0, false, 0)};
  others.cars = {false, false};
  const std::string text = R"({
    "EliminarCompleted": 7, "RecogerCompleted": 0, "TrasladarCompleted": 0, "CarreraCompleted": 2,
    "models": [{"skins": [{"bonus": [{"type": 8, "value": 0.5}], "unlocked": true, "tier": 4},
                          {"bonus": [], "unlocked": true, "tier": 1}]}],
    "timeCheck": {"wasChecked": true, "savedDTyears": 2026, "savedDTdays": 1, "newDTyear": 2026, "newDTdays": 1},
    "tasks": {"chestOpened": true, "missionEliminate": false, "missionRecoger": false,
              "missionTransportar": false, "missionCarrera": true, "claimed": [true, false, false, false, true]},
    "medkit": {"curAmount": 3, "maxAmount": 4, "cooldown": 20},
    "mesa": [{"tier": 3, "unlocked": true, "productionBase": 5, "productionPerHour": 0, "curProduction": 9,
              "maxProduction": 99, "lastTimeStr": "9:15", "lastTime": -8584983636854775808, "setTime": true,
              "upgradeStart": -8585000000000000000, "upgradeStartStr": "1/2/2026", "isUpgrading": true,
              "orbCostUnlock": 10, "costBase": 500, "costUpgrade": 0, "remainingHours": 2,
              "horasUpgrading": 1, "totalHours": 3}],
    "carPurchased": [false, true],
    "equipedItemID": [103, 0, 0, 0, 0, 0],
    "curModel": 0, "curSkin": 1, "Dineros": 5000, "Orbes": 12, "Shards": 3,
    "fixedNegativeDineros": true, "FreeAdsRewarded": [false, true, false], "reviewed": true,
    "savedTimePlayed": 12.5,
    "itemReferences": [{"amount": 1, "id": 103, "attributes": []},
                       {"amount": 30, "id": 19, "attributes": [{"name": 6, "value": 30, "isOpen": false, "isBool": false}]}],
    "equipAreas": [], "someFutureKey": {"x": 1}
  })";
  // The record also has a key that the game does not know, someFutureKey. It must be ignored
  // without spoiling the keys around it.
  Load(text);
  EXPECT_EQ(player().EliminarCompleted, 7);
  EXPECT_EQ(player().CarreraCompleted, 2);
  EXPECT_EQ(player().model[0].skins[0].tier, 4);
  EXPECT_EQ(player().model[0].skins[0].bonus[0].type, BonusType::rockets);
  EXPECT_TRUE(player().tasks.missionCarrera);
  EXPECT_EQ(player().medkit.cooldown, 20.f);
  EXPECT_EQ(others.mesa[0].lastTime, -8584983636854775808LL);
  EXPECT_EQ(others.mesa[0].upgradeStart, -8585000000000000000LL);
  EXPECT_EQ(others.mesa[1].tier, 0);  // the record has one table: the second keeps the scene's
  EXPECT_EQ(others.cars, std::deque<bool>({false, true}));
  EXPECT_EQ(player().curSkin, 1);
  EXPECT_EQ(player().Dineros, 5000);
  EXPECT_TRUE(others.reviewed);
  EXPECT_FLOAT_EQ(others.savedTimePlayed, 12.5f);
  ASSERT_EQ(items().items.size(), 2u);
  // Attributes belong to their own reference: the stack with id 19 gets its ammunition count of 30
  // back through name 6.
  EXPECT_EQ(items().items[1]->GetItemAttribute(ItemAttributes::AmmoCount)->value, 30);
  EXPECT_EQ(items().equipSlots[0].item->id, 103);
}

struct MoneyCase {
  bool fixedFlag;
  int dineros;
  int expect;
};

TEST_F(SaveRecordTest, NegativeMoneyIsRepairedOncePerRecord) {
  // The flag tells whether the record was already repaired. Without it -300 becomes 0; with it
  // -300 is a valid balance and stays. A positive amount is left alone in either case.
  const MoneyCase cases[] = {{false, -300, 0}, {false, 300, 300}, {true, -300, -300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dineros);
    json j = json::parse(Text());
    j["fixedNegativeDineros"] = c.fixedFlag;
    j["Dineros"] = c.dineros;
    // The live flag is set to the opposite of the record's, so the result is right only if the
    // load decides by the record. Using the live flag would leave -300 in the first row.
    others.fixedNegativeDineros = !c.fixedFlag;
    Load(j.dump());
    EXPECT_EQ(player().Dineros, c.expect);
    EXPECT_TRUE(others.fixedNegativeDineros);
    EXPECT_EQ(json::parse(Text())["fixedNegativeDineros"], true);  // the next save stores it
  }
}

TEST_F(SaveRecordTest, EmptyMesaKeepsTheScenesTables) {
  // An empty list counts as no information, not as a scene without tables. Nothing is applied, so
  // no refresh may run either.
  others.mesa = {Table(2, true, -1), Table(1, true, -2)};
  const auto scene = others.mesa;
  json j = json::parse(Text());
  j["mesa"] = json::array();
  Load(j.dump());
  EXPECT_EQ(others.mesa, scene);
  EXPECT_EQ(others.refreshTablesCalls, 0);
}

TEST_F(SaveRecordTest, UnknownItemIdsAreSkippedAndTheRestLoads) {
  json j = json::parse(Text());
  j["itemReferences"] = json::parse(R"([{"amount": 1, "id": 777, "attributes": []},
                                       {"amount": 2, "id": 101, "attributes": []},
                                       {"amount": 5, "id": 778, "attributes": []},
                                       {"amount": 9, "id": 14, "attributes": []}])");
  // Slot 0 asks for an id that could not be loaded and stays empty. It does not take the next
  // item, and slot 1 still finds 101.
  j["equipedItemID"] = json::parse("[777, 101, 0, 0, 0, 0]");
  Load(j.dump());
  ASSERT_EQ(items().items.size(), 2u);
  EXPECT_EQ(items().items[0]->id, 101);
  // Skipped references leave no gap: of four entries the second and fourth survive, so the stack
  // of 9 moves from position 3 to position 1.
  EXPECT_EQ(items().items[1]->amount, 9);
  EXPECT_FALSE(items().equipSlots[0].hasItem());
  EXPECT_EQ(items().equipSlots[1].item->id, 101);
}

TEST_F(SaveRecordTest, EquipSlotsAreEmptiedThenFilledWithTheLastMatch) {
  auto stale = items().AddItem({1, 102, {}});
  items().equipSlots[3].AddItem(stale);
  // The old rifle is put into both sets of slots, because clearing only one would leave the other
  // showing an item that is no longer owned.
  hero.inventory->equipAreas[0].AddItemToEquipSlot(3, stale, false);
  json j = json::parse(Text());
  // Both references have id 101, and the equipped list stores ids alone, so it cannot tell them
  // apart. The later one is chosen, which is why slot 0 must hold items[1].
  j["itemReferences"] = json::parse(R"([{"amount": 1, "id": 101, "attributes": []},
                                       {"amount": 1, "id": 101, "attributes": [{"name": 2, "value": 9, "isOpen": false, "isBool": false}]}])");
  j["equipedItemID"] = json::parse("[101, 0, 0, 0, 0, 0]");
  Load(j.dump());
  EXPECT_FALSE(items().equipSlots[3].hasItem());
  EXPECT_FALSE(hero.inventory->equipAreas[0].equipSlots[3].hasItem());
  EXPECT_EQ(items().equipSlots[0].item, items().items[1]);

  // Zeros in all slots are a valid choice of nothing worn, so the item equipped by the load before
  // must go.
  j["equipedItemID"] = json::parse("[0, 0, 0, 0, 0, 0]");
  Load(j.dump());
  for (const auto& s : items().equipSlots) EXPECT_FALSE(s.hasItem());
}

TEST_F(SaveRecordTest, DeleteAllProgressReadsTheUntouchedBackup) {
  const std::string progress = ProgressRecord();
  // Published cloud, but switched off: the backup is read anyway, without sign-in.
  // The cloud is switched off, so the load reads the stored record.
  BuildCloud(world).gamePublished = false;
  world.settings().SetString(SaveLoadInventory::datosStr, progress);
  Load("");
  EXPECT_EQ(player().Dineros, 123456);
  ASSERT_FALSE(items().items.empty());

  // The flag works for one load: it sends that load to the backup instead of the stored record and
  // is cleared by it. Left set, it would discard progress again at the next load.
  player().loadBackup = true;
  Load("");
  EXPECT_FALSE(player().loadBackup);
  EXPECT_TRUE(SaveLoadInventory::backupRestored);
  // The backup holds the scene's starting values, hence 100 Dineros, no items and the skin locked
  // again, although the stored record has 123456.
  EXPECT_EQ(player().Dineros, 100);
  EXPECT_TRUE(items().items.empty());
  for (const auto& s : items().equipSlots) EXPECT_FALSE(s.hasItem());
  EXPECT_FALSE(player().model[1].skins[2].unlocked);
}

TEST_F(SaveRecordTest, UnreadableStoredRecordIsKeptAsideAndANewGameStarts) {
  // The text breaks off inside an array. Its money can be read by eye, but a text that does not
  // parse gives no values at all, so the game starts with 100 and not 5000.
  const std::string broken = "{\"Dineros\": 5000, \"models\": [";
  world.settings().SetString(SaveLoadInventory::datosStr, broken);
  Load("");
  EXPECT_EQ(player().Dineros, 100);
  EXPECT_EQ(world.settings().GetString(SaveLoadInventory::unreadableStr), broken);
  EXPECT_TRUE(world.log().Contains("Unreadable save record kept under _UNREADABLEDATA"));
  // Saving replaces the stored record, so from here on the copy made during the load is the only
  // place that still has the broken text.
  SaveLoadInventory::SaveInventory(items());
  EXPECT_NE(world.settings().GetString(SaveLoadInventory::datosStr), broken);
  EXPECT_EQ(world.settings().GetString(SaveLoadInventory::unreadableStr), broken);
}

TEST_F(SaveRecordTest, ARepairedStoredRecordIsKeptBeforeTheFirstSaveReplacesIt) {
  // This text parses but lacks nearly all keys. Unlike a broken one it is loaded with what it has,
  // and a copy is kept because the next save writes the completed record over it.
  const std::string repaired = "{\"Dineros\": 700}";
  world.settings().SetString(SaveLoadInventory::datosStr, repaired);
  Load("");
  EXPECT_EQ(player().Dineros, 700);
  EXPECT_EQ(world.settings().GetString(SaveLoadInventory::unreadableStr), repaired);
  bool logged = false;
  // The log line lists the defects between its start and its end, so only those two parts are
  // matched. EliminarCompleted is named first because it is the record's first key.
  for (const auto& l : world.log().Lines())
    logged = logged || (l.rfind("Save record repaired (EliminarCompleted: missing", 0) == 0 &&
                        l.find("its text kept under _UNREADABLEDATA") != std::string::npos);
  EXPECT_TRUE(logged);
  EXPECT_TRUE(SaveLoadInventory::SaveInventory(items()));
  EXPECT_NE(world.settings().GetString(SaveLoadInventory::datosStr), repaired);
  EXPECT_EQ(world.settings().GetString(SaveLoadInventory::unreadableStr), repaired);
  // A sound record is not copied.
  world.settings().DeleteKey(SaveLoadInventory::unreadableStr);
  // The save above left a complete record, so loading it finds nothing to repair and must not
  // bring the deleted copy back.
  Load("");
  EXPECT_FALSE(world.settings().HasKey(SaveLoadInventory::unreadableStr));
}

TEST_F(SaveRecordTest, KeptCopiesHoldTheNewestThreeTextsEachOnce) {
  const std::string& key = SaveLoadInventory::unreadableStr;
  Settings& s = world.settings();
  // KeepCopy returns the key that holds the text afterwards, which is how the lines below see
  // whether a text was added or found.
  auto keep = [this, &key](const std::string& text) {
    return SaveLoadInventory::KeepCopy(world, key, text);
  };
  EXPECT_EQ(keep("a"), key);
  EXPECT_EQ(keep("b"), key);
  EXPECT_EQ(keep("a"), key + "1");  // already kept: stays where it is
  // New texts enter at the plain key and push the others on. After a and b the order is b, a; c
  // makes it c, b, a; d makes it d, c, b, and a drops out because only three are kept.
  EXPECT_EQ(keep("c"), key);
  EXPECT_EQ(keep("d"), key);
  EXPECT_EQ(s.GetString(key), "d");
  EXPECT_EQ(s.GetString(key + "1"), "c");
  EXPECT_EQ(s.GetString(key + "2"), "b");
  EXPECT_FALSE(s.HasKey(key + "3"));
  // Longer than any record: not copied, its size logged.
  EXPECT_EQ(keep(std::string(InventoryData::kMaxTextBytes + 1, 'x')), "");
  EXPECT_EQ(s.GetString(key), "d");
  EXPECT_TRUE(
      world.log().Contains("Text of 16777217 bytes not kept under _UNREADABLEDATA: "
                           "longer than a save record can be"));
}

TEST_F(SaveRecordTest, UnreadableHandedTextFallsBackToTheStoredRecord) {
  world.settings().SetString(SaveLoadInventory::datosStr, ProgressRecord());
  // A handed text that cannot be read must not lead to a new game while a good record is stored.
  // It is kept aside and the stored one loads instead.
  Load("not json at all");
  EXPECT_EQ(player().Dineros, 123456);
  EXPECT_EQ(world.settings().GetString(SaveLoadInventory::unreadableStr), "not json at all");
}

// One row per defect of an otherwise good record: the key's new value and what the
// load must then give.
struct DefectCase {
  const char* name;
  std::function<void(json&)> damage;
  // Runs after the load and gets the live objects, so a row can tell a value taken from the record
  // from one that was left as it was.
  std::function<void(SaveRecordTest&, const Others&, PlayerInventory&, ItemManager&)> check;
};

TEST_F(SaveRecordTest, DamagedKeysCountAsMissingAndKeepTheLiveValues) {
  using P = PlayerInventory;
  using I = ItemManager;
  // What a missing key means depends on its kind. A single number becomes 0, so the hero's 321
  // Orbes do not survive; lists and objects mostly keep what the scene has. 3000000000 counts as
  // missing because it exceeds the 32-bit limit of 2147483647.
  const std::vector<DefectCase> cases = {
      {"int of the wrong type counts as missing", [](json& j) { j["Orbes"] = "12"; },
       [](auto&, const Others&, P& p, I&) { EXPECT_EQ(p.Orbes, 0); }},
      {"int too large for its field counts as missing", [](json& j) { j["Shards"] = 3000000000LL; },
       [](auto&, const Others&, P& p, I&) { EXPECT_EQ(p.Shards, 0); }},
      {"models not an array keeps the scene's", [](json& j) { j["models"] = 5; },
       [](auto&, const Others&, P& p, I&) {
         EXPECT_EQ(p.model.size(), 2u);
         // The first skin is unlocked in the scene itself, while skin 2 of model 1 is unlocked
         // only in the record, so the pair shows that the scene's models stayed.
         EXPECT_TRUE(p.model[0].skins[0].unlocked);
         EXPECT_FALSE(p.model[1].skins[2].unlocked);
       }},
      {"an unusable model keeps the scene's, the next one loads",
       [](json& j) {
         j["models"][0] = json::parse(R"({"skins": 3})");
         // The new tier shows that reading goes on after the unusable entry, and that entry 1
         // still goes to model 1 instead of moving up.
         j["models"][1]["skins"][0]["tier"] = 6;
       },
       [](auto&, const Others&, P& p, I&) {
         EXPECT_EQ(p.model[0].skins[1].tier, 0);
         EXPECT_EQ(p.model[1].skins[0].tier, 6);
       }},
      {"a shorter models array applies as far as it goes",
       [](json& j) {
         j["models"].erase(1);
         // The good record wears skin 2 of model 1, the model just removed, so the choice is moved
         // to one that the shortened list still has.
         j["curModel"] = 0;
         j["curSkin"] = 1;
       },
       [](auto&, const Others&, P& p, I&) {
         EXPECT_EQ(p.model[0].skins[1].tier, 3);
         EXPECT_FALSE(p.model[1].skins[2].unlocked);
       }},
      {"timeCheck not an object keeps the live stamp",
       [](json& j) { j["timeCheck"] = json::array(); },
       [](auto&, const Others&, P& p, I&) { EXPECT_EQ(p.timeCheck.savedDTdays, 1); }},
      {"a short claimed list is padded with false",
       [](json& j) { j["tasks"]["claimed"] = json::parse("[true]"); },
       [](auto&, const Others&, P& p, I&) {
         EXPECT_EQ(p.tasks.claimed, std::vector<bool>({true, false, false, false, false}));
       }},
      {"medkit missing keeps the scene's", [](json& j) { j.erase("medkit"); },
       [](auto&, const Others&, P& p, I&) {
         EXPECT_EQ(p.medkit, (Medkit{1, 3, 30.f}));
       }},
      {"a shorter mesa array keeps the scene's further tables",
       [](json& j) {
         // The last entry goes first. Removing entry 1 first would leave two entries, and index 2
         // would then be out of range.
         j["mesa"].erase(2);
         j["mesa"].erase(1);
       },
       [](auto&, const Others& o, P&, I&) {
         ASSERT_EQ(o.mesa.size(), 3u);
         // Live tables start with tier 9, which the record never uses here: 9 means the table was
         // kept, and 1 means it was loaded.
         EXPECT_EQ(o.mesa[0].tier, 1);
         EXPECT_EQ(o.mesa[1].tier, 9);
         EXPECT_EQ(o.mesa[2].tier, 9);
       }},
      {"an unusable mesa entry keeps that table", [](json& j) { j["mesa"][1] = "broken"; },
       [](auto&, const Others& o, P&, I&) {
         EXPECT_EQ(o.mesa[0].tier, 1);
         EXPECT_EQ(o.mesa[1].tier, 9);
         // The third table still gets its own entry, tier 0, so a bad entry is passed over without
         // shifting those behind it.
         EXPECT_EQ(o.mesa[2].tier, 0);
       }},
      {"a packed date of the wrong type counts as missing",
       [](json& j) { j["mesa"][0]["lastTime"] = "-8584967000000000000"; },
       [](auto&, const Others& o, P&, I&) { EXPECT_EQ(o.mesa[0].lastTime, 0); }},
      {"a packed date beyond 64 bits counts as missing",
       [](json& j) { j["mesa"][0]["lastTime"] = 18446744073709551615ULL; },
       [](auto&, const Others& o, P&, I&) { EXPECT_EQ(o.mesa[0].lastTime, 0); }},
      {"a short carPurchased list leaves further cars unpurchased",
       [](json& j) { j["carPurchased"] = json::parse("[true]"); },
       [](auto&, const Others& o, P&, I&) {
         // All three cars are owned before the load. Unlike the tables, cars that a short list
         // does not mention are set to not owned.
         EXPECT_EQ(o.cars, std::deque<bool>({true, false, false}));
       }},
      {"an empty carPurchased list means no car",
       [](json& j) { j["carPurchased"] = json::array(); },
       [](auto&, const Others& o, P&, I&) {
         EXPECT_EQ(o.cars, std::deque<bool>({false, false, false}));
       }},
      {"carPurchased not an array keeps the cars", [](json& j) { j["carPurchased"] = true; },
       [](auto&, const Others& o, P&, I&) {
         // A value that is no list says nothing about the cars, so they stay owned; an empty list,
         // in the row above, takes them all away.
         EXPECT_EQ(o.cars, std::deque<bool>({true, true, true}));
       }},
      {"a short equipedItemID list counts missing slots as 0",
       [](json& j) { j["equipedItemID"] = json::parse("[101]"); },
       [](auto&, const Others&, P&, I& im) {
         EXPECT_EQ(im.equipSlots[0].item->id, 101);
         EXPECT_FALSE(im.equipSlots[2].hasItem());
       }},
      {"model choice outside the scene keeps the current one",
       [](json& j) {
         j["curModel"] = 9;
         j["curSkin"] = 0;
       },
       [](auto&, const Others&, P& p, I&) {
         // The scene has two models, so 9 is out of range and the live choice of model 0, skin 0
         // stays.
         EXPECT_EQ(p.curModel, 0);
         EXPECT_EQ(p.curSkin, 0);
       }},
      {"skin choice outside the model keeps the current one", [](json& j) { j["curSkin"] = 3; },
       [](auto&, const Others&, P& p, I&) { EXPECT_EQ(p.curSkin, 0); }},
      {"FreeAdsRewarded with a non-flag keeps the scene's flags",
       [](json& j) { j["FreeAdsRewarded"] = json::parse("[true, 3]"); },
       [](auto&, const Others&, P& p, I&) {
         // One element that is not a flag rejects the whole list: the valid true in front of it is
         // not applied either.
         EXPECT_EQ(p.FreeAdsRewarded, std::vector<bool>(3, false));
       }},
      {"unusable item references are skipped",
       [](json& j) {
         // The first entry is no object and the second has a text as its id, so both are dropped.
         // The third is usable and only its two attributes are bad, so the item loads without
         // them.
         j["itemReferences"] = json::parse(
             R"([5, {"id": "x"}, {"amount": 3, "id": 14, "attributes": [7, {"name": 99}]}])");
       },
       [](auto&, const Others&, P&, I& im) {
         ASSERT_EQ(im.items.size(), 1u);
         EXPECT_EQ(im.items[0]->id, 14);
         EXPECT_EQ(im.items[0]->amount, 3);
         EXPECT_TRUE(im.items[0]->attributes.empty());
       }},
      {"itemReferences missing keeps the owned items", [](json& j) { j.erase("itemReferences"); },
       [](auto&, const Others&, P&, I& im) { EXPECT_EQ(im.items.size(), 1u); }},
  };
  FillProgress(hero, others);
  // The good record is made once, before any damage, and each row edits its own copy, so defects
  // do not add up from row to row.
  const json good = json::parse(Text());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The live scene before each load.
    others.mesa = {Table(9, false, 0), Table(9, false, 0), Table(9, false, 0)};
    others.cars = {true, true, true};
    // A second hero is built just for its untouched models, which are copied into the hero under
    // test; otherwise skins loaded by the previous row would pass for the scene's.
    player().model = BuildHero(world).player->model;
    player().medkit = Medkit{1, 3, 30.f};
    player().timeCheck = TimeCheck{true, 2026, 1, 2026, 1};
    player().FreeAdsRewarded = {false, false, false};
    player().curModel = 0;
    player().curSkin = 0;
    // Each row starts with a single owned item, id 103, which the good record does not contain.
    // Finding one item after a load without itemReferences therefore means that it was kept.
    items().items = {ItemManager::CopyOf(*items().itemListData.Find(103))};
    json j = good;
    c.damage(j);
    Load(j.dump());
    c.check(*this, others, player(), items());
  }
}

TEST_F(SaveRecordTest, ADayOneRestartKeepsTheDaysTasks) {
  Load("");  // a new game
  // The first load has already run the daily check, so the save below stores the stamp together
  // with the opened chest.
  EXPECT_TRUE(player().timeCheck.wasChecked);
  player().tasks.chestOpened = true;
  SaveLoadInventory::SaveInventory(items());

  // The same device, later the same day.
  WorldOptions next;
  // Only the settings pass to the second world, as in a restart: whatever the new hero knows about
  // the day must come from the stored record.
  next.settings = CopySettings(world.settings());
  World again(std::move(next));
  Hero h2 = BuildHero(again);
  SaveLoadInventory::LoadInventory(*h2.itemManager, "");
  ASSERT_TRUE(SaveLoadInventory::isLoadedFirst);
  // Had the stamp not been stored, the check in the second run would count as the first ever and
  // clear the chest flag.
  EXPECT_TRUE(h2.player->tasks.chestOpened);
}

TEST_F(SaveRecordTest, ASecondLoadWhileOneRunsIsDropped) {
  // A sign-in that never answers and an offline delay of 1000 seconds keep the first load waiting
  // for the whole test.
  InstallServices(world).signInDelay = MemoryGameServices::kNever;
  auto& cloud = BuildCloud(world);
  cloud.offlineLoadDelay = 1000.f;
  Frame();
  SaveLoadInventory::LoadInventory(items(), "");  // waits for the sign-in
  EXPECT_TRUE(SaveLoadInventory::isTryingToLoad);
  const auto running = items().loadRoutine;
  SaveLoadInventory::LoadInventory(items(), "");
  // The same routine is still in place, so the second call neither restarted nor replaced the
  // running load, and its start was logged just once.
  EXPECT_EQ(items().loadRoutine, running);
  EXPECT_EQ(CountLog(world, "Loading data"), 1);
}

}  // namespace
}  // namespace gw::test
