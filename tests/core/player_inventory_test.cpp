// The player state: daily reset, skin change, loot forward, currency limits and the
// save when the main menu closes.

#include <gtest/gtest.h>

#include <limits>

#include "core/currency.hpp"
#include "core_fixture.hpp"

namespace gw::test {
namespace {

// The hero is built after CoreTest::SetUp because BuildHero needs the world made there. No save
// requester or cloud exists by default: a test that wants one builds it itself before the call
// that uses it.
class PlayerInventoryTest : public CoreTest {
 protected:
  Hero hero;
  void SetUp() override {
    CoreTest::SetUp();
    hero = BuildHero(world);
  }
  PlayerInventory& player() { return *hero.player; }
  void SetDate(int y, int m, int d) {
    world.manualClock()->Set(LocalDateTime{y, m, d, 12, 0, 0, 0});
  }
};

// The saved stamp goes in as a year and a day of the year counted from 1, while today is a
// calendar date. For example 1 June 2026 is 31 + 28 + 31 + 30 + 31 + 1 = day 152.
struct DailyCase {
  const char* name;
  bool wasChecked;
  int savedYear, savedDay;
  int y, m, d;  // today
  bool resets;
  int expectYear, expectDay;  // saved stamp afterwards
};

TEST_F(PlayerInventoryTest, DailyResetCheck) {
  // The year is compared before the day. With 2026/10 saved and 31 December 2025 today, day 365 is
  // greater than 10, but the year is earlier, so nothing resets. From 2026/365 to 2027/1 the day
  // falls and the reset still happens.
  const DailyCase cases[] = {
      {"first start resets whatever the date", false, 0, 0, 2026, 6, 1, true, 2026, 152},
      {"same day changes nothing", true, 2026, 152, 2026, 6, 1, false, 2026, 152},
      {"next day resets", true, 2026, 152, 2026, 6, 2, true, 2026, 153},
      {"day 365 to day 1 of the next year resets", true, 2026, 365, 2027, 1, 1, true, 2027, 1},
      {"leap day 366 to the next year resets", true, 2028, 366, 2029, 1, 1, true, 2029, 1},
      {"clock set back a day changes nothing", true, 2026, 152, 2026, 5, 31, false, 2026, 152},
      {"clock set back a year changes nothing", true, 2026, 152, 2025, 6, 5, false, 2026, 152},
      {"later day of an earlier year changes nothing", true, 2026, 10, 2025, 12, 31, false, 2026,
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One player serves all rows, so whatever the check can change is set again here. The trailing
    // zeros ensure that the year read from newDTyear below was written by this call.
    player().timeCheck = TimeCheck{c.wasChecked, c.savedYear, c.savedDay, 0, 0};
    player().FreeAdsRewarded = {true, false, true};
    player().tasks.chestOpened = true;
    player().tasks.claimed[2] = true;
    player().Dineros = 77;
    SetDate(c.y, c.m, c.d);

    player().CheckFreeAdsReward();

    // Today's year is noted even when nothing resets, while the saved stamp moves only with a
    // reset. After the clock goes back to 2025, newDTyear is 2025 and savedDTyears stays 2026.
    EXPECT_EQ(player().timeCheck.newDTyear, c.y);
    EXPECT_TRUE(player().timeCheck.wasChecked);
    EXPECT_EQ(player().timeCheck.savedDTyears, c.expectYear);
    EXPECT_EQ(player().timeCheck.savedDTdays, c.expectDay);
    // A reset clears the flags but keeps the length of the list: three buttons give three false
    // values.
    EXPECT_EQ(player().FreeAdsRewarded,
              c.resets ? std::vector<bool>(3, false) : std::vector<bool>({true, false, true}));
    EXPECT_EQ(player().tasks.chestOpened, !c.resets);
    EXPECT_EQ(player().tasks.claimed.size(), 5u);
    EXPECT_EQ(player().tasks.claimed[2], !c.resets);
    EXPECT_EQ(player().Dineros, 77);  // currencies untouched
  }
}

TEST_F(PlayerInventoryTest, DailyResetWithNoFreeRewardButtonsStillRenewsTasks) {
  player().FreeAdsRewarded.clear();
  player().tasks.missionCarrera = true;
  SetDate(2026, 3, 3);
  player().CheckFreeAdsReward();
  EXPECT_TRUE(player().FreeAdsRewarded.empty());
  EXPECT_FALSE(player().tasks.missionCarrera);
  // Day 62 is 31 + 28 + 3. The stamp and the tasks are renewed even though the list of reward
  // flags has no element to clear.
  EXPECT_EQ(player().timeCheck.savedDTdays, 62);
}

TEST_F(PlayerInventoryTest, ChangeSkinAppliesVisualsAndRequestsSave) {
  // The save requester has to exist before ChangeSkin, which asks it for a delayed save; isPending
  // then shows that the request arrived.
  SaveGame& saver = BuildSaveGame(world);
  Frame();
  player().ChangeSkin(1, 2);
  EXPECT_EQ(player().curModel, 1);
  EXPECT_EQ(player().curSkin, 2);
  EXPECT_TRUE(saver.isPending());
  EXPECT_EQ(others.skinSounds, 1);
  EXPECT_FALSE(hero.meshes[0]->activeSelf());
  EXPECT_TRUE(hero.meshes[1]->activeSelf());
  // The material name carries both ids, so M1S2 proves that model 1 and skin 2 were applied
  // together and not just that mesh 1 was shown.
  EXPECT_EQ(hero.meshes[1]->GetComponent<SkinRenderer>()->material, "M1S2");
  EXPECT_TRUE(hero.skinElements[1][2]->activeSelf());
  EXPECT_FALSE(hero.skinElements[1][0]->activeSelf());

  // The skin already worn: sound, save request, the same look.
  player().ChangeSkin(1, 2);
  EXPECT_EQ(others.skinSounds, 2);
  EXPECT_TRUE(saver.isPending());
  EXPECT_TRUE(hero.meshes[1]->activeSelf());
  EXPECT_EQ(hero.meshes[1]->GetComponent<SkinRenderer>()->material, "M1S2");
  EXPECT_TRUE(hero.skinElements[1][2]->activeSelf());

  // Another skin of the same model hides the previous skin's elements.
  player().ChangeSkin(1, 0);
  EXPECT_FALSE(hero.skinElements[1][2]->activeSelf());
  EXPECT_TRUE(hero.skinElements[1][0]->activeSelf());
}

TEST_F(PlayerInventoryTest, SkinChosenWhileDrivingAppliesLastChoiceAfterLeavingTheCar) {
  SaveGame& saver = BuildSaveGame(world);
  Frame();
  // While driving, a change splits in two: the ids and the save request take effect at once, and
  // the look waits. Only one change can wait, so (0, 2) takes the place of (1, 1).
  others.driving = true;
  player().ChangeSkin(1, 1);
  EXPECT_EQ(player().curModel, 1);  // stored at once
  EXPECT_TRUE(saver.isPending());
  Frames(30);
  EXPECT_TRUE(hero.meshes[0]->activeSelf());  // visuals wait
  player().ChangeSkin(0, 2);                  // replaces the waiting change
  Frames(30);
  EXPECT_TRUE(hero.meshes[0]->activeSelf());
  EXPECT_EQ(hero.meshes[0]->GetComponent<SkinRenderer>()->material, "");

  others.driving = false;
  // One frame after driving ends is enough for the waiting change to be applied.
  Frame();
  EXPECT_TRUE(hero.meshes[0]->activeSelf());
  EXPECT_FALSE(hero.meshes[1]->activeSelf());
  EXPECT_EQ(hero.meshes[0]->GetComponent<SkinRenderer>()->material, "M0S2");
  EXPECT_TRUE(hero.skinElements[0][2]->activeSelf());
  EXPECT_FALSE(hero.skinElements[1][1]->activeSelf());  // the first choice never applied
}

TEST_F(PlayerInventoryTest, SkinIdsOutsideTheSceneChangeNothingVisibleAndDoNotCrash) {
  Frame();
  // The first call names an existing model with a skin beyond its list, the second a model beyond
  // the scene, the third ids below zero. The last one decides what is visible afterwards.
  player().ChangeSkin(0, 9);
  player().ChangeSkin(7, 0);
  player().ChangeSkin(-1, -1);
  Frame();
  EXPECT_FALSE(hero.meshes[0]->activeSelf());  // no model 7 or -1: every mesh hidden
  EXPECT_FALSE(hero.meshes[1]->activeSelf());
}

TEST_F(PlayerInventoryTest, GetLootForwardsToTheChestSystemWhenItIsThere) {
  Frame();
  player().GetLoot();
  // With no chest system linked the call must return quietly, so the count stays 0 until
  // spawnCofres is set.
  EXPECT_EQ(others.acceptLootCalls, 0);
  auto& chests = scene().Create("Chests").AddComponent<Behaviour>();
  player().spawnCofres = &chests;
  player().GetLoot();
  EXPECT_EQ(others.acceptLootCalls, 1);
}

TEST_F(PlayerInventoryTest, StartRunsInventoryStartupAndOptionsInitialisation) {
  Frame();
  EXPECT_TRUE(hero.inventory->initialised);
  EXPECT_EQ(others.initAllSettingsCalls, 1);
  EXPECT_EQ(hero.itemManager->playerInventory.get(), hero.player);
}

TEST_F(PlayerInventoryTest, ClosingTheMenuSavesAtOnceThenSwitchesAimingOff) {
  SaveGame& saver = BuildSaveGame(world);
  BuildCloud(world).gamePublished = false;
  Seconds(0.5);  // the local load
  ASSERT_TRUE(SaveLoadInventory::isLoadedFirst);
  // Loading changes the skin, which leaves a delayed save pending. Cancelling it and deleting the
  // stored record means that a record found later can only come from closing the menu.
  saver.Save(false);
  world.settings().DeleteKey(SaveLoadInventory::datosStr);

  hero.inventory->OpenInventory();
  EXPECT_EQ(world.time().timeScale, 0.f);
  // The amount changes while the menu is open and no time passes before the record is read, so
  // finding 4242 there shows a save at closing rather than a delayed one.
  player().Dineros = 4242;
  hero.inventory->CloseInventory();
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_TRUE(world.log().Contains("Save data from OnOpenCloseInventory"));
  EXPECT_NE(world.settings().GetString(SaveLoadInventory::datosStr).find("\"Dineros\": 4242"),
            std::string::npos);
  ASSERT_FALSE(others.aimCalls.empty());
  EXPECT_FALSE(others.aimCalls.back());

  // Closing a closed screen does nothing.
  const auto lines = world.log().Lines().size();
  hero.inventory->CloseInventory();
  // A second save would add log lines, so an unchanged count shows that none was made.
  EXPECT_EQ(world.log().Lines().size(), lines);
}

// The amount added is 64 bits wide, so a change far larger than the 32-bit balance can be passed
// without being cut first.
struct SaturationCase {
  std::int32_t start;
  std::int64_t add;
  std::int32_t expect;
};

TEST(Currency, ChangesSaturateAtTheSigned32BitLimits) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  const SaturationCase cases[] = {
      {100, 50, 150},
      {kMax - 10, 100, kMax},
      {kMax, 1, kMax},
      {kMin + 5, -10, kMin},
      {0, std::numeric_limits<std::int64_t>::max(), kMax},
      {0, std::numeric_limits<std::int64_t>::min(), kMin},
      {kMax, std::numeric_limits<std::int64_t>::min(), kMin},
      {-300, 300, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.start, c.add), c.expect) << c.start << " + " << c.add;
  }
  // kMax / 2 + 1 is 1073741824, and twice that is 2147483648, one more than the limit, so the
  // product stops at kMax.
  EXPECT_EQ(SaturatingMul(kMax / 2 + 1, 2), kMax);
  EXPECT_EQ(SaturatingMul(kMin, 2), kMin);
  EXPECT_EQ(SaturatingMul(-7, 2), -14);

  World world;
  auto& p = world.scene().Create("P").AddComponent<PlayerInventory>();
  p.Dineros = kMax - 1;
  p.AddDineros(5);
  p.Orbes = 3;
  // Only the type's limits stop a balance, not zero: 3 - 5 leaves -2 Orbes.
  p.AddOrbes(-5);
  p.Shards = kMin;
  p.AddShards(-1);
  EXPECT_EQ(p.Dineros, kMax);
  EXPECT_EQ(p.Orbes, -2);
  EXPECT_EQ(p.Shards, kMin);
}

}  // namespace
}  // namespace gw::test
