/*
 * Exercises the manager that turns wanted points into a level, unit caps, star icons and spawned
 * police units. Most tests add points through the manager, let simulated time pass, and read its
 * public state or the rig's interface objects. Two clocks matter throughout: points decay by one
 * every 10 s, and units of a kind appear one at a time, 2 s apart, with the first spawned inside
 * the call that adds the points. Clearing the wanted state resets the value, level, stars and
 * units together.
 */
#include "police/global_wanted.hpp"

#include <gtest/gtest.h>

#include "core/contracts/rewarded_ads.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class GlobalWantedTest : public WorldTest {
 protected:
  void SetUp() override {
    rig = MakeWanted(scene());
    Frame();  // first frame: Init, fixed spawn points
  }
  GlobalWanted& gwm() { return *rig.manager; }
  WantedRig rig;
};

// One row of the table: the points added and the level and caps they must produce.
struct LevelCase {
  int value;
  int level;
  int copCars, cops, swatCars, swats, helis;
};

// Each row runs as its own test on a new fixture, so its points are added to zero.
class WantedLevelTable : public GlobalWantedTest,
                         public ::testing::WithParamInterface<LevelCase> {};

// The thresholds {2, 5, 9, 14, 20} and the caps of each level, reached in one step.
TEST_P(WantedLevelTable, ValueSetsLevelAndCaps) {
  const LevelCase c = GetParam();
  gwm().AddWantedValue(c.value);
  EXPECT_EQ(gwm().wantedLvl, c.level);
  EXPECT_EQ(gwm().maxCopCars, c.copCars);
  EXPECT_EQ(gwm().maxCops, c.cops);
  EXPECT_EQ(gwm().maxSwatCars, c.swatCars);
  EXPECT_EQ(gwm().maxSwats, c.swats);
  EXPECT_EQ(gwm().maxHelis, c.helis);
}

// Rows sit on both sides of a threshold where a slip by one would show: 1 and 2, 4 and 5, 13 and
// 14. From 29 to 30 the level stays 5, yet the helicopter cap rises from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, WantedLevelTable,
    ::testing::Values(LevelCase{1, 0, 0, 0, 0, 0, 0}, LevelCase{2, 1, 1, 2, 0, 0, 0},
                      LevelCase{4, 1, 1, 2, 0, 0, 0}, LevelCase{5, 2, 2, 4, 0, 0, 0},
                      LevelCase{9, 3, 3, 6, 1, 2, 0}, LevelCase{13, 3, 3, 6, 1, 2, 0},
                      LevelCase{14, 4, 3, 6, 2, 4, 0}, LevelCase{20, 5, 3, 6, 2, 4, 1},
                      LevelCase{29, 5, 3, 6, 2, 4, 1}, LevelCase{30, 5, 3, 6, 2, 4, 2}));

TEST_F(GlobalWantedTest, StarsFillInHalfSteps) {
  struct Case {
    int value;
    float star[5];
  };
  // A star shows half once the value has covered at least half the gap between two thresholds.
  // Between 2 and 5 the middle is 3.5, so 3 leaves the second star empty and 4 half fills it.
  // Between 9 and 14 it is 11.5, so 12 half fills the fourth.
  const Case cases[] = {
      {1, {0.5f, 0, 0, 0, 0}},  {2, {1, 0, 0, 0, 0}},     {3, {1, 0, 0, 0, 0}},
      {4, {1, 0.5f, 0, 0, 0}},  {5, {1, 1, 0, 0, 0}},     {7, {1, 1, 0.5f, 0, 0}},
      {12, {1, 1, 1, 0.5f, 0}}, {17, {1, 1, 1, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    // Points add up, so each case must start again from zero.
    gwm().RemoveAllWanted();
    gwm().AddWantedValue(c.value);
    for (int i = 0; i < 5; ++i)
      EXPECT_FLOAT_EQ(static_cast<float>(rig.stars[i]->fillAmount), c.star[i])
          << "value " << c.value << " star " << i;
  }
}

TEST_F(GlobalWantedTest, ValueIsClampedAndLogged) {
  gwm().AddWantedValue(20);
  // The sum would be 45, but the value stops at 30. The log entry carries the amount added, not
  // the clamped total.
  gwm().AddWantedValue(25);
  EXPECT_EQ(gwm().wantedValue, 30.f);
  EXPECT_TRUE(world.log().Contains("Wanted 25"));
  gwm().RemoveAllWanted();
  // The lower end is clamped too: taking 5 from zero leaves zero.
  gwm().AddWantedValue(-5);
  EXPECT_EQ(gwm().wantedValue, 0.f);
  EXPECT_EQ(gwm().wantedLvl, 0);
}

TEST_F(GlobalWantedTest, ButtonAndIconFollowTheValue) {
  EXPECT_FALSE(rig.button->interactable);
  EXPECT_FALSE(rig.adIcon->activeSelf());
  gwm().AddWantedValue(1);
  EXPECT_TRUE(rig.button->interactable);
  EXPECT_TRUE(rig.adIcon->activeSelf());
  // One decay step takes the single point away, and the button and icon must follow without any
  // further call.
  Seconds(10.1);
  EXPECT_EQ(gwm().wantedValue, 0.f);
  EXPECT_FALSE(rig.button->interactable);
  EXPECT_FALSE(rig.adIcon->activeSelf());
}

TEST_F(GlobalWantedTest, DecayRestartsOnEveryAdditionEvenOfZero) {
  gwm().AddWantedValue(3);
  Seconds(6);
  gwm().AddWantedValue(0);  // restarts the 10 s countdown
  // Had the zero addition not restarted the countdown, a point would have gone 4 s into this wait.
  // With the restart at 6 s, the next step comes at 16 s, and this wait ends at 15.5 s.
  Seconds(9.5);
  EXPECT_EQ(gwm().wantedValue, 3.f);
  Seconds(1);
  EXPECT_EQ(gwm().wantedValue, 2.f);
  Seconds(10);
  EXPECT_EQ(gwm().wantedValue, 1.f);
}

TEST_F(GlobalWantedTest, DecayNeverLowersTheLevel) {
  gwm().AddWantedValue(5);  // one officer: level 2 at once
  EXPECT_EQ(gwm().wantedLvl, 2);
  // Five points need five steps of 10 s, so 51 s is enough to empty the value. The level and its
  // caps stay, and the repeating call has stopped itself at zero.
  Seconds(51);
  EXPECT_EQ(gwm().wantedValue, 0.f);
  EXPECT_EQ(gwm().wantedLvl, 2);
  EXPECT_EQ(gwm().maxCopCars, 2);
  EXPECT_FALSE(gwm().IsInvoking("RemoveWantedValue"));
}

TEST_F(GlobalWantedTest, AtLevelFiveStarsAndCapsHoldWhileTheValueDecays) {
  gwm().AddWantedValue(30);  // a helicopter
  EXPECT_EQ(gwm().maxHelis, 2);
  Seconds(10.1);
  EXPECT_EQ(gwm().wantedValue, 29.f);
  // The helicopter cap follows the value even within level 5, so the first lost point already
  // lowers it.
  EXPECT_EQ(gwm().maxHelis, 1);
  // Ten more steps bring the value to 30 - 11 = 19, below the level 5 threshold of 20. The level,
  // the last star and the car cap must hold all the same.
  Seconds(100);
  EXPECT_EQ(gwm().wantedValue, 19.f);
  EXPECT_EQ(gwm().wantedLvl, 5);
  EXPECT_FLOAT_EQ(static_cast<float>(rig.stars[4]->fillAmount), 1.f);
  EXPECT_EQ(gwm().maxCopCars, 3);
}

TEST_F(GlobalWantedTest, CarsSpawnAtTheFixedPointOneEveryInterval) {
  EXPECT_EQ(gwm().carSpawn, kCarSpawn);
  EXPECT_EQ(gwm().heliSpawn, kHeliSpawn);
  gwm().AddWantedValue(9);  // level 3: three cars, one special-unit car
  // No frame has run yet: the first car of each kind comes from the call itself.
  EXPECT_EQ(gwm().spawnedCopCars.size(), 1u);
  EXPECT_EQ(gwm().spawnedSwatCars.size(), 1u);
  ASSERT_TRUE(gwm().spawnedCopCars[0]);
  EXPECT_EQ(gwm().spawnedCopCars[0]->transform().position(), kCarSpawn);
  Seconds(1.9);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 1u);
  // Together with the wait above this makes 2.1 s, just past the spawn interval.
  Seconds(0.2);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 2u);
  Seconds(2);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 3u);
  // Both kinds have reached their caps, three cars and one, so further time adds nothing.
  Seconds(6);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 3u);
  EXPECT_EQ(gwm().spawnedSwatCars.size(), 1u);
}

TEST_F(GlobalWantedTest, BlockedSpawnPointIsRetriedAfterTheInterval) {
  // The nearest face of this box is 2 units from the spawn point, close enough to stop the first
  // attempt.
  GameObject& blocker = MakeWall(scene(), kCarSpawn + Vec3{0, 0, 2.5f}, Vec3{1, 1, 1}, "Parked");
  gwm().AddWantedValue(2);
  EXPECT_TRUE(gwm().spawnedCopCars.empty());
  Seconds(1);
  scene().Destroy(blocker);
  // The point has been free since 1 s, but freeing it does not trigger a spawn. The next attempt
  // comes at 2 s.
  Seconds(0.9);
  EXPECT_TRUE(gwm().spawnedCopCars.empty());  // waits for the whole interval
  Seconds(0.2);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 1u);
}

TEST_F(GlobalWantedTest, ColliderOutsideTheRadiusOrTheMaskDoesNotBlock) {
  // The unit box centred 4 away has its near face at 3.5, so a radius of 3 misses it and a radius
  // of 5 touches it.
  MakeWall(scene(), kCarSpawn + Vec3{0, 0, 4.f}, Vec3{1, 1, 1});
  // The lamp stands exactly on the spawn point, but on a layer that the check ignores.
  GameObject& other = scene().Create("Lamp", Tag{"Untagged"}, Layer{0});
  other.transform().SetPosition(kCarSpawn);
  other.AddComponent<BoxCollider>();
  EXPECT_TRUE(gwm().CanSpawn(kCarSpawn, 3.f));
  EXPECT_FALSE(gwm().CanSpawn(kCarSpawn, 5.f));
}

TEST_F(GlobalWantedTest, HelicoptersSpawnOnlyAtLevelFive) {
  // One point short of level 5.
  gwm().AddWantedValue(19);
  Seconds(5);
  EXPECT_TRUE(gwm().spawnedHelis.empty());
  gwm().AddWantedValue(11);  // 30: two helicopters allowed
  EXPECT_EQ(gwm().spawnedHelis.size(), 1u);
  EXPECT_EQ(gwm().spawnedHelis[0]->transform().position(), kHeliSpawn);
  Seconds(2.1);
  EXPECT_EQ(gwm().spawnedHelis.size(), 2u);
  Seconds(20);  // decays to 28: the cap drops to one, both stay
  EXPECT_EQ(gwm().maxHelis, 1);
  // Lowering the cap stops new spawns but does not remove units that are already out.
  EXPECT_EQ(Live(gwm().spawnedHelis), 2);
}

// Refreshes in quick succession start no second spawn sequence of a kind.
TEST_F(GlobalWantedTest, RepeatedRefreshesDoNotPileUpUnits) {
  gwm().AddWantedValue(5);  // level 2: two cars
  // The second car is still due at this point. A refresh that started its own sequence would spawn
  // another car at once and the count would exceed one.
  for (int i = 0; i < 10; ++i) gwm().AddWantedValue(0);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 1u);
  EXPECT_TRUE(gwm().copSpawnRunning());
  Seconds(2.1);
  for (int i = 0; i < 10; ++i) gwm().AddWantedValue(0);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 2u);
  Seconds(10);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 2u);
}

// A car on its way will let out two officers: it counts as two against the cap.
TEST_F(GlobalWantedTest, CarOnItsWayCountsAsTwoOfficers) {
  // The officers must be listed before the points are added, because the first car is spawned
  // inside that call.
  for (int i = 0; i < 2; ++i) gwm().spawnedCops.emplace_back(&scene().Create("OfficerOnFoot"));
  gwm().AddWantedValue(5);  // level 2: two cars, four officers
  Seconds(10);
  EXPECT_EQ(gwm().spawnedCopCars.size(), 1u);
  // Two on foot and two for the car make 4, the officer cap at level 2. A second car would make 6,
  // so it is held back although the car cap allows it.
  EXPECT_EQ(gwm().OfficerLoad(gwm().spawnedCopCars, gwm().spawnedCops), 4);
}

TEST_F(GlobalWantedTest, RemoveAllWantedDestroysEveryUnitAndEmptiesTheLists) {
  gwm().AddWantedValue(30);
  Seconds(4.1);
  // Foot units are added by hand so that both of their lists have something to clear.
  gwm().spawnedCops.emplace_back(&scene().Create("OfficerOnFoot"));
  gwm().spawnedSwats.emplace_back(&scene().Create("SwatOnFoot"));
  ASSERT_GE(gwm().spawnedCopCars.size(), 2u);
  // A unit that removed itself leaves an empty entry.
  scene().Destroy(*gwm().spawnedCopCars[0].get());
  Frame();
  // These references are copied because the manager empties its own lists. Without the copies
  // there would be nothing left to show that the units themselves were destroyed.
  std::vector<Ref<GameObject>> units;
  for (auto* list : {&gwm().spawnedCopCars, &gwm().spawnedCops, &gwm().spawnedSwatCars,
                     &gwm().spawnedSwats, &gwm().spawnedHelis})
    units.insert(units.end(), list->begin(), list->end());

  gwm().RemoveAllWanted();
  Frame();
  EXPECT_EQ(gwm().wantedValue, 0.f);
  EXPECT_EQ(gwm().wantedLvl, 0);
  for (const auto& u : units) EXPECT_FALSE(u);
  for (auto* list : {&gwm().spawnedCopCars, &gwm().spawnedCops, &gwm().spawnedSwatCars,
                     &gwm().spawnedSwats, &gwm().spawnedHelis})
    EXPECT_TRUE(list->empty());
  for (Image* s : rig.stars) EXPECT_EQ(static_cast<float>(s->fillAmount), 0.f);
  EXPECT_FALSE(gwm().copSpawnRunning());
  // Ten seconds cover several spawn intervals, so a sequence that survived the clearing would show
  // up here.
  Seconds(10);  // nothing comes back
  EXPECT_TRUE(gwm().spawnedCopCars.empty());
  EXPECT_TRUE(gwm().spawnedHelis.empty());
}

TEST_F(GlobalWantedTest, RemoveWantedButtonWithoutVideoServiceGivesNoBoost) {
  // No service, and a service contract whose availability member is empty: the same.
  int shown = 0;
  for (bool showFilled : {false, true}) {
    SCOPED_TRACE(showFilled);
    if (showFilled) RewardedAds::Of(world).show = [&shown](RewardType) { ++shown; };
    // Tops the value up to 9: the first pass adds 9 and the second adds 0, since the refused
    // request took nothing away.
    gwm().AddWantedValue(9 - gwm().wantedValue);
    gwm().RemoveAllWantedAnuncio();
    Frames(3);
    EXPECT_FALSE(gwm().waitingRewarded);
    EXPECT_FALSE(gwm().bonusReward);
    EXPECT_EQ(gwm().wantedValue, 9.f);
    EXPECT_EQ(gwm().wantedLvl, 3);
  }
  // A filled show callback alone is not enough: while availability is empty, it is not called.
  EXPECT_EQ(shown, 0);
}

// A stand-in video service: it answers a request after a while, as the real one does.
TEST_F(GlobalWantedTest, RewardedRemoveWantedVideoClearsEverythingWhenItRewards) {
  int requests = 0;
  RewardedAds& ads = RewardedAds::Of(world);
  ads.available = [](RewardType) { return true; };
  // The callback only counts the request and grants nothing, so the manager stays in its waiting
  // state until the test answers for the service.
  ads.show = [&requests](RewardType t) {
    EXPECT_EQ(t, RewardType::noWanted);
    ++requests;
  };
  gwm().AddWantedValue(9);
  rig.button->onClick.AddListener([this] { gwm().RemoveAllWantedAnuncio(); });
  rig.button->onClick.Invoke();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(gwm().waitingRewarded);
  Seconds(3);  // the viewer watches; a closed video would leave the wait pending
  EXPECT_EQ(gwm().wantedLvl, 3);
  // Both flags change between frames, so the manager sees a finished wait together with a granted
  // reward, and clears everything within the next two frames.
  gwm().bonusReward = true;  // the service's answer
  gwm().waitingRewarded = false;
  Frames(2);
  EXPECT_EQ(gwm().wantedValue, 0.f);
  EXPECT_EQ(gwm().wantedLvl, 0);
  EXPECT_TRUE(gwm().spawnedCopCars.empty());
}

TEST_F(GlobalWantedTest, TestHooks) {
  gwm().TestAddWanted();
  EXPECT_EQ(gwm().wantedValue, 2.f);
  gwm().RemoveAllWantedTest();
  EXPECT_EQ(gwm().wantedValue, 0.f);
}

// Uses a world of its own instead of the fixture, which would already hold a manager. The tick
// after the destroy lets the removal take effect. A static pointer left set would refer to a
// component that no longer exists.
TEST(GlobalWantedInstance, IsSetOnCreationAndClearedOnDestroy) {
  WorldOptions options;
  options.seed = 3;
  World world{std::move(options)};
  GameObject& go = world.scene().Create("GlobalWanted");
  auto& gwm = go.AddComponent<GlobalWanted>();
  EXPECT_EQ(GlobalWanted::instance, &gwm);
  world.scene().Destroy(go);
  world.Tick(1.f / 60);
  EXPECT_EQ(GlobalWanted::instance, nullptr);
}

}  // namespace
}  // namespace gw::test
