// Production tables: the formulas, production over real hours, collecting, upgrades
// finished while away, spending guards, loaded tiers and the reduce-time video.
#include <vector>

#include "production/production_scene.hpp"

namespace gw::test {
namespace {

using HousingSystemTest = ProductionTest;

TEST_F(HousingSystemTest, FormulasRoundInSinglePrecisionWithHalvesToEven) {
  struct Case {
    int id, base, tier, expected;
  };
  // CalcProduction: the orb table's fixed rates, then 1.25^tier × base.
  const Case production[] = {
      {0, 0, 0, 1},     {0, 0, 1, 2},     {0, 0, 2, 3},     {0, 0, 3, 5},     {0, 0, 4, 7},
      {0, 0, 5, 9},     {0, 0, 6, 1},     {0, 0, -3, 1},    {1, 100, 0, 100}, {1, 100, 1, 125},
      {1, 100, 2, 156}, {1, 100, 3, 195}, {1, 100, 4, 244}, {1, 100, 5, 305}, {1, 6115, 5, 18662}};
  for (const Case& c : production) {
    housing->mesa[c.id].productionBase = c.base;
    EXPECT_EQ(housing->CalcProduction(c.id, c.tier), c.expected) << c.id << " tier " << c.tier;
  }
  // CalcUpgradeCost: g^tier × costBase, g = 2 / 1.75 / 1.5.
  const Case cost[] = {
      {1, 1000, 2, 3062}, {4, 1000, 4, 5062}, {1, 7391, 4, 69320}, {0, 1000, 3, 8000}};
  for (const Case& c : cost) {
    housing->mesa[c.id].costBase = c.base;
    EXPECT_EQ(housing->CalcUpgradeCost(c.id, c.tier), c.expected) << c.id << " tier " << c.tier;
  }
  EXPECT_EQ(HousingSystem::CheckOrbCost(1), 2);
  EXPECT_EQ(HousingSystem::CheckOrbCost(3), 8);
  EXPECT_EQ(HousingSystem::CheckOrbCost(5), 12);
  EXPECT_EQ(HousingSystem::CheckOrbCost(-4), 0) << "never below 0";
  housing->mesa[1].tier = 2;
  housing->mesa[1].productionBase = 10;
  EXPECT_EQ(housing->CalcProduction(1, -1), 16) << "tier -1: the table's own (10 × 1.5625)";
  EXPECT_EQ(housing->nameTable(3), "Workbench:<br>SMG Ammo");
  EXPECT_EQ(housing->nameTable(8), "");
}

TEST_F(HousingSystemTest, GoodsAccumulateOverWholeHoursAndCollectingRestartsTheCount) {
  Mesa& m = housing->mesa[1];
  m.unlocked = true;
  m.lastTime = Packed({2025, 6, 1, 9, 1, 0});  // 2 h 59 min ago
  EXPECT_EQ(m.lastTime, -8584528384254775808LL);
  MesaProduccion& station = Station(1, 0);
  Frame();
  Open(station);
  EXPECT_EQ(Text_(v().productionPanel.productionFilledText), "20/40");
  EXPECT_TRUE(v().productionPanel.button->interactable);
  const int before = player().Dineros;
  housing->ClaimProduction();
  EXPECT_EQ(player().Dineros, before + 20) << "paid at once";
  EXPECT_EQ(menu->menu->DinerosText->text, "20") << "the counter refreshed";
  EXPECT_EQ(Text_(v().claimPanel.titleText), "You obtained:");
  EXPECT_EQ(Text_(v().claimPanel.rewardText), "20");
  EXPECT_TRUE(Shown(v().claimPanel.panel));
  EXPECT_EQ(Text_(v().productionPanel.productionFilledText), "0/40");
  EXPECT_EQ(m.lastTime, world.clock().PackedNow());
  EXPECT_FALSE(v().productionPanel.button->interactable);
  // Ten hours later the table is full and the overlay shows it in yellow.
  world.clock().AdvanceSeconds(10 * 3600);
  Seconds(1.1);
  EXPECT_EQ(station.overlayGraphics.ProductionText->text, "40/40");
  EXPECT_EQ(station.overlayGraphics.ProductionText->color, Color::yellow());
  // A clock set back before the collection: negative hours, nothing to collect.
  world.clock().AdvanceSeconds(-10 * 3600 - 90 * 60);
  housing->ShowPanel(true);
  EXPECT_EQ(Text_(v().productionPanel.productionFilledText), "-10/40");
  EXPECT_FALSE(v().productionPanel.button->interactable);
}

TEST_F(HousingSystemTest, AnUpgradeFinishedWhileAwayCollectsRaisesTheTierAndOffersTheNext) {
  Mesa& m = housing->mesa[1];
  m.unlocked = true;
  m.tier = 1;
  m.productionBase = 100;
  m.isUpgrading = true;
  m.upgradeStart = Packed({2025, 6, 1, 7, 0, 0});  // tier 2 takes 4 h
  m.lastTime = Packed({2025, 6, 1, 10, 0, 0});     // 2 h of goods at 125
  v().maxAccumulatedHours = {4, 4, 4, 4, 4, 4};
  MesaProduccion& station = Station(1, 0);
  Frame();
  Open(station);
  EXPECT_EQ(player().Dineros, 250);
  EXPECT_EQ(Text_(v().claimPanel.rewardText), "250");
  EXPECT_EQ(m.tier, 2);
  EXPECT_FALSE(m.isUpgrading);
  EXPECT_TRUE(Shown(v().upgradePanel.panel));
  EXPECT_EQ(Text_(v().upgradePanel.nextTierText), "Next tier: 3");
  EXPECT_EQ(Text_(v().upgradePanel.nextTierProdText), "195");
  EXPECT_EQ(Text_(v().upgradePanel.nextTierCostText), "3,062");
  EXPECT_FALSE(Shown(v().upgradingPanel.panel)) << "the upgrade is over";
}

// Each row: a table state, money, a press; after it and a save, no currency is below
// 0 and the tier stays within 0..5.
TEST_F(HousingSystemTest, PressesSpendOnlyWhatTheyTestAndTiersStopAtFive) {
  struct Case {
    const char* what;
    int tier;
    bool unlocked, upgrading;
    int dineros, orbes;
    char press;  // F(inish), P(urchase), U(pgrade)
    int tierAfter, dinerosAfter, orbesAfter;
  };
  const Case cases[] = {
      // Finish with 4 h left costs 10 orbs.
      {"finish", 1, true, true, 0, 10, 'F', 2, 0, 0},
      {"finish, orbs spent in the menu", 1, true, true, 0, 9, 'F', 1, 0, 9},
      {"finish at tier 5", 5, true, true, 0, 100, 'F', 5, 0, 100},
      {"finish with nothing running", 2, true, false, 0, 100, 'F', 2, 0, 100},
      {"purchase", 0, false, false, 0, 50, 'P', 0, 0, 0},
      {"purchase, orbs spent", 0, false, false, 0, 49, 'P', 0, 0, 49},
      {"purchase, already bought", 0, true, false, 0, 50, 'P', 0, 0, 50},
      {"upgrade", 2, true, false, 3062, 0, 'U', 2, 0, 0},
      {"upgrade, money spent", 2, true, false, 3061, 0, 'U', 2, 3061, 0},
      {"upgrade at tier 5", 5, true, false, 1000000, 0, 'U', 5, 1000000, 0},
  };
  MesaProduccion& station = Station(1, 0);
  Frame();
  for (const Case& c : cases) {
    Mesa& m = housing->mesa[1];
    m = Mesa{};
    m.productionBase = 10;
    m.orbCostUnlock = 50;
    m.costBase = 1000;
    m.tier = c.tier;
    m.unlocked = c.unlocked;
    m.isUpgrading = c.upgrading;
    m.upgradeStart = world.clock().PackedNow();
    m.lastTime = world.clock().PackedNow();
    player().Dineros = c.dineros;
    player().Orbes = c.orbes;
    Open(station);
    menu->save->Save(false);
    if (c.press == 'F')
      housing->Finish();
    else if (c.press == 'P')
      housing->Purchase();
    else
      housing->Upgrade();
    // A spend refreshes the counters, which requests the save (Finish too).
    const bool spent = player().Dineros != c.dineros || player().Orbes != c.orbes;
    if (spent) {
      EXPECT_TRUE(menu->save->isPending()) << c.what;
    }
    menu->save->Save(false);
    EXPECT_EQ(m.tier, c.tierAfter) << c.what;
    EXPECT_EQ(player().Dineros, c.dinerosAfter) << c.what;
    EXPECT_EQ(player().Orbes, c.orbesAfter) << c.what;
  }
  // The reduce-time sequence after an upgrade at tier 4 finishes it at 5 and stops.
  RewardedAds::Of(world).available = [](RewardType) { return true; };
  RewardedAds::Of(world).show = [this](RewardType) {
    housing->bonusReward = true;
    housing->waitingRewarded = false;
  };
  Mesa& m = housing->mesa[1];
  m.tier = 4;
  m.isUpgrading = true;
  v().hoursPerAdd = {0, 1, 2, 3, 4, 24};
  m.upgradeStart = world.clock().PackedNow();
  housing->ReduceTimeUpgrade();
  Frames(2);
  EXPECT_EQ(m.tier, 5);
  housing->ReduceTimeUpgrade();
  Frames(2);
  EXPECT_EQ(m.tier, 5) << "nothing runs at tier 5";
  // A clock moved back makes more hours remain (8 h + 4 h cost 30 orbs); a stale
  // negative count never pays orbs.
  m.tier = 1;
  m.isUpgrading = true;
  m.upgradeStart = Packed({2025, 6, 1, 20, 0, 0});
  player().Orbes = 0;
  housing->ShowPanel(true);
  EXPECT_EQ(Text_(v().upgradingPanel.orbCostText), "30");
  m.upgradeStart = world.clock().PackedNow();
  m.remainingHours = -7;
  housing->Finish();
  EXPECT_GE(player().Orbes, 0);
}

TEST_F(HousingSystemTest, TheDebugOperationsMoveTheStampsBackWithoutSaving) {
  Mesa& m = housing->mesa[1];
  m.unlocked = true;
  m.isUpgrading = true;
  m.lastTime = world.clock().PackedNow();
  m.upgradeStart = world.clock().PackedNow();
  housing->TestTimeMinutes = 90;
  MesaProduccion& station = Station(1, 0);
  Frame();
  Open(station);
  menu->save->Save(false);
  housing->TestAddTimeProduction();
  EXPECT_EQ(Text_(v().productionPanel.productionFilledText), "10/40");
  housing->TestAddTimeUpgrade();
  EXPECT_EQ(m.horasUpgrading, 1);
  EXPECT_EQ(world.clock().PackedNow() - m.upgradeStart, 90 * 60 * kTicksPerSecond);
  EXPECT_FALSE(menu->save->isPending());
}

TEST_F(HousingSystemTest, ALoadedTierOutsideTheRangeCountsAsTheNearestBound) {
  const ProductionTables& tables = ProductionTables::Of(world);
  ASSERT_TRUE(tables.mesa && tables.refreshTables);
  std::vector<Mesa> loaded(8);
  loaded[2].tier = 9;
  loaded[3].tier = -3;
  *tables.mesa() = loaded;
  tables.refreshTables();
  EXPECT_EQ(housing->mesa[2].tier, 5);
  EXPECT_EQ(housing->mesa[3].tier, 0);
}

// A stand-in video service that first closes the video, then lets it be earned.
TEST_F(HousingSystemTest, OneEarnedVideoGivesOneBoostToTheTableItWasAskedFor) {
  int asked = 0;
  bool earn = false;
  RewardedAds::Of(world).available = [](RewardType) { return true; };
  RewardedAds::Of(world).show = [&](RewardType type) {
    EXPECT_EQ(type, RewardType::reduceTime);
    ++asked;
    if (earn) {
      housing->bonusReward = true;
      housing->waitingRewarded = false;
    }
  };
  Mesa& m = housing->mesa[1];
  m.unlocked = true;
  m.tier = 2;
  m.isUpgrading = true;
  m.upgradeStart = world.clock().PackedNow();
  const std::int64_t start = m.upgradeStart;
  MesaProduccion& station = Station(1, 0);
  Frame();
  Open(station);
  housing->ReduceTimeUpgrade();  // closed: nothing comes back
  Frames(5);
  EXPECT_EQ(m.upgradeStart, start);
  earn = true;
  housing->ReduceTimeUpgrade();  // earned
  Frames(5);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(start - m.upgradeStart, 3 * 36'000'000'000LL) << "hoursPerAdd[3] once";
  EXPECT_EQ(m.remainingHours, 8 - 3);
  // Earned after the hero walked away: the boost still goes to that table, and no
  // empty panel opens.
  earn = false;
  housing->ReduceTimeUpgrade();
  station.OpenPanel(false);
  housing->bonusReward = true;
  housing->waitingRewarded = false;
  Frames(2);
  EXPECT_EQ(start - m.upgradeStart, 6 * 36'000'000'000LL);
  EXPECT_FALSE(Shown(v().generalPanel.panel));
  Open(station);
  // Without a service the press refreshes at once and boosts nothing.
  RewardedAds::Of(world).available = {};
  housing->ReduceTimeUpgrade();
  Frames(2);
  EXPECT_EQ(start - m.upgradeStart, 6 * 36'000'000'000LL);
}

}  // namespace
}  // namespace gw::test
