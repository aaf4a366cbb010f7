// Chests: targets, placement, rolls, the window's timing and payment, and the guards
// against double openings and double placement sequences.
#include <set>

#include "loot/chest_scene.hpp"

namespace gw::test {
namespace {

TEST(ChestTargets, FixedUpToAHundredPointsThenByTheFormula) {
  struct Case {
    int points;
    std::vector<int> targets;
  };
  // Up to 100 points the total is 7 + 2 + 1 = 10, and one point more lifts it to 16 + 6 + 3 = 25.
  // Three points still get ten: the targets are not capped by the number of points.
  const Case cases[] = {{100, {7, 2, 1}},   {101, {16, 6, 3}},  {117, {19, 8, 3}},
                        {150, {24, 10, 5}}, {200, {32, 15, 8}}, {3, {7, 2, 1}}};
  for (const Case& c : cases) EXPECT_EQ(SpawnCofres::Targets(c.points, 3), c.targets) << c.points;
}

TEST_F(ChestTest, PlacementFillsTheTargetsAtFreePointsOnePerPoint) {
  SpawnCofres& sc = Spawner(12);
  Frames(400);
  EXPECT_EQ(sc.spawns.size(), 12u);
  EXPECT_EQ(sc.curCofres, (std::vector<int>{7, 2, 1}));
  // Collects the chests' parents: two chests on one point would collapse into one entry and leave
  // fewer than ten.
  std::set<Transform*> places;
  for (CofreLoot* c : Chests()) {
    places.insert(c->gameObject().transform().parent());
    EXPECT_EQ(c->SC.get(), &sc);
  }
  EXPECT_EQ(places.size(), 10u) << "one chest per point";
  EXPECT_FALSE(sc.placementRuns());
  EXPECT_EQ(menu->player->spawnCofres.get(), &sc);
}

TEST_F(ChestTest, RollsScaleTheTableByTheDrawnFactor) {
  SpawnCofres& sc = Spawner(12);
  Frames(400);
  struct Case {
    float money, orbs;
    int dineros, orbes;
  };
  // At factor 1 the table gives 100 money and 20 orbs. Exact halves go to the even number: 20 ×
  // 0.625 = 12.5 becomes 12, and 20 × 0.875 = 17.5 becomes 18.
  const Case cases[] = {{0.75f, 0.625f, 75, 12}, {1.25f, 0.875f, 125, 18}, {1.f, 0.5f, 100, 10}};
  for (const Case& c : cases) {
    Script(c.money, c.orbs);
    Chests().front()->RandomizeLoot(0);
    EXPECT_EQ(sc.myLoot.Dineros, c.dineros);
    EXPECT_EQ(sc.myLoot.Orbes, c.orbes);
  }
}

TEST_F(ChestTest, TheWindowOpensAfterOneAndAQuarterSecondsOfRealTimeAndHasPaidThen) {
  SpawnCofres& sc = Spawner(12);
  Frames(400);
  world.SetTimeScale(0.f);  // real time: a paused game still shows it
  menu->player->medkit = {0, 3, 0};
  Script(1.f, 1.f);
  Chests().front()->Looted(0);
  // The looks at 1.2 s and 1.3 s bracket the opening at 1.25 s. The balance is still 0 at the
  // first, so calling Looted does not pay at once.
  Seconds(1.2);
  EXPECT_FALSE(sc.lootWindow.panel->activeSelf());
  EXPECT_EQ(menu->player->Dineros, 0);
  Seconds(0.1);
  ASSERT_TRUE(sc.lootWindow.panel->activeSelf());
  EXPECT_EQ(sc.lootWindow.chestText->text, "You've found a chest");
  EXPECT_EQ(menu->player->Dineros, 100);
  EXPECT_EQ(menu->player->Orbes, 20);
  EXPECT_EQ(menu->player->medkit.curAmount, 1) << "below the cap";
  EXPECT_EQ(sc.lootWindow.Dineros.TMP->text, "100");
  EXPECT_FALSE(sc.lootWindow.Shards.panel->activeSelf()) << "nothing rolled";
  EXPECT_EQ(menu->menu->DinerosText->text, "100");
  EXPECT_TRUE(menu->player->tasks.chestOpened);
}

TEST_F(ChestTest, AMedkitOnlyBelowTheCapAndTheDailyFlagEvenForAnEmptyRoll) {
  SpawnCofres& sc = Spawner(12);
  // The rare kind's table entry is emptied before placement, so its window has nothing to show,
  // yet the daily flag must still be set.
  sc.lootTable[1] = Loot{};
  Frames(400);
  // Three held of three allowed: the cap is reached, so no medkit may be added.
  menu->player->medkit = {3, 3, 0};
  CofreLoot* rare = nullptr;
  for (CofreLoot* c : Chests())
    if (c->gameObject().name.find("Chest1") != std::string::npos) rare = c;
  ASSERT_NE(rare, nullptr);
  rare->Looted(1);
  Seconds(1.4);
  EXPECT_EQ(sc.myLoot.medikit, 0);
  EXPECT_EQ(menu->player->medkit.curAmount, 3);
  EXPECT_TRUE(menu->player->tasks.chestOpened);
  EXPECT_EQ(sc.lootWindow.chestText->text, "You've found a rare chest");
  for (const LootWindowItem* r : {&sc.lootWindow.Dineros, &sc.lootWindow.Medikit})
    EXPECT_FALSE(r->panel->activeSelf());
}

TEST_F(ChestTest, AChestOpensOnceAndOneOpeningRunsAtATime) {
  SpawnCofres& sc = Spawner(12);
  Frames(400);
  // These pointers are taken once. The opened chests[0] must not be used after its claim, while
  // the refused chests[1] stays in place and can be opened later.
  std::vector<CofreLoot*> chests = Chests();
  Script(1.f, 1.f);
  chests[0]->Looted(0);
  chests[0]->Looted(0);  // the same chest again
  // Half a second in, the first opening is still waiting for its window at 1.25 s.
  Seconds(0.5);
  chests[1]->Looted(0);  // another chest while the first opens
  Seconds(1.5);
  EXPECT_EQ(menu->player->Dineros, 100) << "one roll, paid once";
  sc.AcceptLoot();
  Seconds(3.1);
  EXPECT_EQ(Chests().size(), 10u) << "the opened chest is gone, a replacement placed";
  // After the claim the other chest opens.
  Script(1.f, 1.f);
  chests[1]->Looted(0);
  Seconds(1.4);
  EXPECT_EQ(menu->player->Dineros, 200);
}

TEST_F(ChestTest, TheDebugPlacementFillsEveryPointAndTheDebugRemovalClearsThem) {
  SpawnCofres& sc = Spawner(12);
  sc.spawnDebug = true;  // before the first frame: a linked common chest at every point
  Frame();
  std::vector<CofreLoot*> placed = Chests();
  // Twelve, one for each point, where the normal placement stops at its targets' total of ten.
  EXPECT_EQ(placed.size(), 12u);
  for (CofreLoot* c : placed) EXPECT_EQ(c->SC.get(), &sc);
  EXPECT_FALSE(sc.placementRuns());
  // The first child of every transform goes: each point's chest, and of the spawner
  // its first point; the chest on the spawner itself (its last child) stays.
  sc.RemoveAllDebug();
  Frame();
  ASSERT_EQ(Chests().size(), 1u);
  EXPECT_EQ(Chests().front()->transform().parent(), &sc.transform());
}

TEST_F(ChestTest, ManyOpeningsKeepOnePlacementSequence) {
  SpawnCofres& sc = Spawner(12);
  Frames(400);
  for (int i = 0; i < 20; ++i) {
    // Fetched anew each round, since the chest opened in the round before has been removed.
    CofreLoot* c = Chests().front();
    // Looted must be given the chest's own kind, which is read from its name; a name with neither
    // mark means kind 0.
    const int kind = c->gameObject().name.find("Chest1") != std::string::npos   ? 1
                     : c->gameObject().name.find("Chest2") != std::string::npos ? 2
                                                                                : 0;
    c->Looted(kind);
    Seconds(1.3);
    sc.AcceptLoot();
    Seconds(3.1);
  }
  Frames(400);
  // One sequence at the start and one after each of the 20 claims; a higher count would mean that
  // sequences had doubled up.
  EXPECT_EQ(sc.placementsStarted(), 21);
  EXPECT_FALSE(sc.placementRuns());
  EXPECT_EQ(sc.curCofres, (std::vector<int>{7, 2, 1}));
  EXPECT_EQ(Chests().size(), 10u);
}

}  // namespace
}  // namespace gw::test
