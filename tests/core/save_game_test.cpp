// The debounced save and the save now: timings, the first-time backup, refusal before
// the first load.

#include <gtest/gtest.h>

#include "core/inventory_data.hpp"
#include "core_fixture.hpp"

namespace gw::test {
namespace {

class SaveGameTest : public CoreTest {
 protected:
  Hero hero;
  SaveGame* saver = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    hero = BuildHero(world);
    saver = &BuildSaveGame(world);
  }
  // Runs the first load of a new game (unpublished: local record after 0.1 s) and
  // forgets the save request the load's skin change made.
  void FirstLoad() {
    BuildCloud(world).gamePublished = false;
    Seconds(0.2);
    ASSERT_TRUE(SaveLoadInventory::isLoadedFirst);
    saver->Save(false);
    world.log().Clear();
  }
  int Saves() { return CountLog(world, "Saved data"); }
};

TEST_F(SaveGameTest, BurstOfRequestsSavesOnceFiveSecondsAfterTheLast) {
  FirstLoad();
  saver->Save(true);
  Seconds(2);
  saver->Save(true);
  Seconds(2);
  saver->Save(true);
  EXPECT_FLOAT_EQ(saver->saveDelay, 5.f);
  Seconds(4.9);  // 8.9 s after the first request
  EXPECT_EQ(Saves(), 0);
  Seconds(0.15);
  EXPECT_EQ(Saves(), 1);
  Seconds(30);
  EXPECT_EQ(Saves(), 1);
}

TEST_F(SaveGameTest, SingleRequestSavesAfterTenSecondsOfRealTimeEvenWhenPaused) {
  FirstLoad();
  world.SetTimeScale(0.f);
  saver->Save(true);
  EXPECT_FLOAT_EQ(saver->saveDelay, 10.f);
  Seconds(9.9);
  EXPECT_EQ(Saves(), 0);
  Seconds(0.15);
  EXPECT_EQ(Saves(), 1);
  EXPECT_FALSE(saver->isPending());
  // The next request after that save is a first request again.
  saver->Save(true);
  EXPECT_FLOAT_EQ(saver->saveDelay, 10.f);
}

TEST_F(SaveGameTest, CancelThenQuitSavesAtOnceAndNeverTwice) {
  FirstLoad();
  saver->Save(true);
  Seconds(3);
  saver->SaveNow();  // the quit path: Save(false), then save at once
  EXPECT_EQ(Saves(), 1);
  Seconds(20);
  EXPECT_EQ(Saves(), 1);
}

TEST_F(SaveGameTest, SavesBeforeTheFirstLoadAreDropped) {
  // Game services that never answer, and no offline load: the first load never ends.
  InstallServices(world).signInDelay = MemoryGameServices::kNever;
  BuildCloud(world).offlineLoadDelay = 1000.f;
  Frame();
  SaveLoadInventory::SaveInventory(*hero.itemManager);
  saver->Save(true);
  Seconds(11);
  EXPECT_FALSE(SaveLoadInventory::isLoadedFirst);
  EXPECT_EQ(Saves(), 0);
  EXPECT_FALSE(world.settings().HasKey(SaveLoadInventory::datosStr));
}

TEST_F(SaveGameTest, FirstSaveLeavesBothKeysLaterSavesChangeOnlyTheRecord) {
  FirstLoad();
  Settings& s = world.settings();
  // The backup was written from the scene's values at the first load.
  ASSERT_TRUE(s.HasKey(SaveLoadInventory::backupStr));
  EXPECT_FALSE(s.HasKey(SaveLoadInventory::datosStr));
  SaveLoadInventory::SaveInventory(*hero.itemManager);
  EXPECT_TRUE(s.HasKey(SaveLoadInventory::datosStr));
  // The backup is the untouched start (before the first daily check stamped it).
  const auto first = InventoryData::FromJsonText(s.GetString(SaveLoadInventory::datosStr));
  const auto start = InventoryData::FromJsonText(s.GetString(SaveLoadInventory::backupStr));
  ASSERT_TRUE(first && start);
  EXPECT_TRUE(first->timeCheck.wasChecked);
  EXPECT_FALSE(start->timeCheck.wasChecked);
  EXPECT_EQ(start->Dineros, 100);
  EXPECT_EQ(first->Dineros, 100);
  const std::string backup = s.GetString(SaveLoadInventory::backupStr);

  int saved = 0;
  hero.itemManager->onSaveItems.AddListener([&saved] { ++saved; });
  hero.player->Dineros = 999;
  SaveLoadInventory::SaveInventory(*hero.itemManager);
  EXPECT_EQ(s.GetString(SaveLoadInventory::backupStr), backup);
  EXPECT_NE(s.GetString(SaveLoadInventory::datosStr).find("\"Dineros\": 999"), std::string::npos);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(s.GetInt(SaveLoadInventory::cloudPendingStr), 1);
}

TEST_F(SaveGameTest, NoTextWithoutAnInventory) {
  FirstLoad();
  hero.itemManager->inventory = nullptr;
  EXPECT_EQ(SaveLoadInventory::InventoryToJsonText(*hero.itemManager), "");
  SaveLoadInventory::SaveInventory(*hero.itemManager);
  EXPECT_EQ(Saves(), 0);
}

}  // namespace
}  // namespace gw::test
