/*
 * Exercises how harm to a unit turns into wanted points and loot. A contact or a weapon hit lowers
 * the health found on the unit or its parent; death reaches the unit's marker, which adds the
 * points of its kind to the manager once, and only if the last hit was the player's. The same
 * marker asks the loot panel for drops. Driving and the loot panel are reached through the world,
 * so tests replace their functions with lambdas, and they must do so before the unit is hit or
 * dies.
 */
#include <gtest/gtest.h>

#include "core/contracts/driving.hpp"
#include "core/contracts/loot_panel.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class WantedTest : public WorldTest {
 protected:
  void SetUp() override {
    rig = MakeWanted(scene());
    Frame();
  }
  GlobalWanted& gwm() { return *rig.manager; }

  // A unit of the kind with the health the kind takes hits on.
  Wanted& MakeUnit(Wanted::Enemy type, Vec3 at = Vec3{40, 0, 40}) {
    GameObject& unit = scene().Create("Unit");
    unit.transform().SetPosition(at);
    // These four kinds get a ragdoll and a shooter controller, the others plain destructible
    // health. HealthOf looks for the common HealthController type, so it serves both groups.
    switch (type) {
      case Wanted::Enemy::cop:
      case Wanted::Enemy::specialCop:
      case Wanted::Enemy::bandit:
      case Wanted::Enemy::zombie:
        unit.AddComponent<Ragdoll>();
        unit.AddComponent<ShooterAIController>();
        break;
      default:
        unit.AddComponent<DestructibleHealth>();
        break;
    }
    Wanted* w = nullptr;
    // Only car and copCar take this branch; swatCar gets a child marker like the people do.
    if (type == Wanted::Enemy::car || type == Wanted::Enemy::copCar) {
      unit.AddComponent<BoxCollider>().isTrigger = true;
      w = &unit.AddComponent<Wanted>();  // cars carry the marker on the unit itself
      w->type = type;
    } else {
      w = &AddMarker(scene(), unit, type);
    }
    // Gives the new components their first frame before the test reads or hits the unit.
    Frame();
    return *w;
  }
  HealthController& HealthOf(Wanted& w) { return *w.GetComponentInParent<HealthController>(); }

  // A car body driving through at speed along +x, tagged "Car".
  GameObject& DriveCarInto(Wanted& unit, float speed, bool traffic) {
    GameObject& car = scene().Create("Sedan", Tag{"Car"}, Layer{0});
    // With boxes one unit wide, a start 3 units away leaves a gap of about 2: some 0.2 seconds at
    // speed 10, 0.3 at 6.5 and 0.7 at 3. The waiting times in the tests must exceed that.
    car.transform().SetPosition(unit.transform().position() + Vec3{-3, 0, 0});
    car.AddComponent<BoxCollider>().size = Vec3{1, 1, 1};
    Rigidbody& rb = car.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = Vec3{speed, 0, 0};
    // This component alone tells traffic from the player's car; both have the tag "Car".
    if (traffic) car.AddComponent<TrafficCar>();
    return car;
  }

  WantedRig rig;
};

TEST_F(WantedTest, DeathAddsThePointsOfItsKind) {
  const std::pair<Wanted::Enemy, int> table[] = {
      {Wanted::Enemy::civil, 1},  {Wanted::Enemy::cop, 5},         {Wanted::Enemy::specialCop, 7},
      {Wanted::Enemy::car, 4},    {Wanted::Enemy::copCar, 10},     {Wanted::Enemy::swatCar, 15},
      {Wanted::Enemy::bandit, 0}, {Wanted::Enemy::helicopter, 30}, {Wanted::Enemy::zombie, 0},
  };
  for (auto [type, points] : table) {
    // Brings the total back to zero, so each row sees only its own points.
    gwm().RemoveAllWanted();
    Wanted& w = MakeUnit(type);
    EXPECT_EQ(w.value, points);
    w.AddCrime();
    EXPECT_EQ(gwm().wantedValue, static_cast<float>(points)) << static_cast<int>(type);
  }
  // A value that is no kind yields the fallback passed as second argument.
  EXPECT_EQ(Wanted::PointsOf(static_cast<Wanted::Enemy>(9), -1), -1);
}

TEST_F(WantedTest, DeathIsCountedOnceThroughTheHealthEvent) {
  Wanted& cop = MakeUnit(Wanted::Enemy::cop);
  // The death event counts the crime first. The direct call and the second death after the reset
  // are two more chances to count it, yet the total stays at 5.
  HealthOf(cop).ChangeHealth(-1000);
  cop.AddCrime();
  HealthOf(cop).ResetHealth();
  HealthOf(cop).ChangeHealth(-1000);
  EXPECT_TRUE(cop.addedWanted);
  EXPECT_EQ(gwm().wantedValue, 5.f);
  EXPECT_EQ(gwm().wantedLvl, 2);
}

// Each point of damage costs 5 health, and people lose at least 5 even at zero damage: 0 gives 5,
// 3 gives 15. A car has no such minimum, so 0 costs nothing and 8 costs 40. At damage 30 a copCar
// loses 75 and a swatCar nothing.
struct DefeatCase {
  Wanted::Enemy type;
  int damage;
  float healthLost;
  bool ragdoll;
};

TEST_F(WantedTest, DefeatHurtsTheHealthOfTheKind) {
  const DefeatCase cases[] = {
      {Wanted::Enemy::civil, 0, 5, false},    {Wanted::Enemy::civil, 3, 15, false},
      {Wanted::Enemy::cop, 0, 5, true},       {Wanted::Enemy::zombie, 4, 20, true},
      {Wanted::Enemy::car, 0, 0, false},      {Wanted::Enemy::car, 8, 40, false},
      {Wanted::Enemy::copCar, 30, 75, false}, {Wanted::Enemy::swatCar, 30, 0, false},
  };
  for (const DefeatCase& c : cases) {
    Wanted& w = MakeUnit(c.type);
    HealthController& h = HealthOf(w);
    // Taking the difference keeps the table independent of the health a kind starts with.
    const float before = h.currentHealth();
    // The false argument says the hit was not the player's. The flag starts out true, so the check
    // below shows that this call cleared it.
    w.Defeat(false, c.damage);
    EXPECT_FLOAT_EQ(before - h.currentHealth(), c.healthLost) << static_cast<int>(c.type);
    if (auto* r = w.GetComponentInParent<Ragdoll>()) {
      EXPECT_EQ(r->isActive(), c.ragdoll);
    }
    EXPECT_FALSE(w.killedByPlayer);
  }
}

TEST_F(WantedTest, PedestrianRunOverByTrafficDiesWithoutPoints) {
  Wanted& civil = MakeUnit(Wanted::Enemy::civil);
  // Defeat takes at least 5 from a pedestrian, so with a maximum of 5 any hit kills. The reset
  // brings the current health down to the new maximum.
  HealthOf(civil).ChangeMaxHealth(5);
  HealthOf(civil).ResetHealth();
  DriveCarInto(civil, 10, /*traffic=*/true);
  Seconds(0.5);
  EXPECT_TRUE(HealthOf(civil).isDead());
  // The death is used up even though it earned nothing, so it cannot be counted later.
  EXPECT_TRUE(civil.addedWanted);
  EXPECT_FALSE(civil.killedByPlayer);
  EXPECT_EQ(gwm().wantedValue, 0.f);
}

TEST_F(WantedTest, CarOfThePlayerHitsAtItsRoundedSpeed) {
  Wanted& civil = MakeUnit(Wanted::Enemy::civil);
  DriveCarInto(civil, 6.5f, /*traffic=*/false);  // rounds to 6 (half to even): 30 damage
  Seconds(0.5);
  EXPECT_FLOAT_EQ(HealthOf(civil).currentHealth(), 70.f);
  EXPECT_TRUE(civil.killedByPlayer);
}

// The last hit decides: a traffic bump, then the hero's weapon, is the player's kill.
TEST_F(WantedTest, WeaponHitAfterTrafficBumpCountsForThePlayer) {
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
  Wanted& cop = MakeUnit(Wanted::Enemy::cop);
  DriveCarInto(cop, 3, /*traffic=*/true);
  Seconds(1);
  // Both checks guard the setup: the cleared flag proves that the bump landed, and the cop must
  // survive it for the weapon hit to be the last.
  ASSERT_FALSE(cop.killedByPlayer);
  ASSERT_FALSE(HealthOf(cop).isDead());
  HealthOf(cop).TakeDamage(1000, &hero);
  EXPECT_TRUE(cop.addedWanted);
  EXPECT_EQ(gwm().wantedValue, 5.f);
}

TEST_F(WantedTest, WeaponHitAfterAWeaponHitByTrafficIsNotThePlayers) {
  Wanted& civil = MakeUnit(Wanted::Enemy::civil);
  GameObject& bus = scene().Create("Bus", Tag{"Car"}, Layer{0});
  bus.AddComponent<TrafficCar>();
  // The damage source decides whose kill it is; here it carries a TrafficCar, so 1000 damage
  // brings death but no points.
  HealthOf(civil).TakeDamage(1000, &bus);
  EXPECT_TRUE(civil.addedWanted);
  EXPECT_EQ(gwm().wantedValue, 0.f);
}

TEST_F(WantedTest, ContactRules) {
  struct Case {
    const char* tag;
    const char* name;
    float speed;
    bool hurt;
  };
  const Case cases[] = {
      {"Car", "Sedan", 0.05f, false},          // too slow
      {"Player", "Protagonista", 8.f, false},  // the hero's own body
      {"Player", "DrivenCar", 8.f, false},     // nobody is driving
      {"Untagged", "Crate", 8.f, false},
      {"SPECIAL", "Shockwave", 8.f, true},  // a special attack: 500 damage
  };
  float x = 0;
  for (const Case& c : cases) {
    // The spacing of 50 keeps the cases apart: a body at speed 8 drifts some 20 units during the
    // rest of the test and does not reach the next unit.
    x += 50;
    Wanted& civil = MakeUnit(Wanted::Enemy::civil, Vec3{x, 0, 0});
    GameObject& other = scene().Create(c.name, Tag{c.tag}, Layer{0});
    other.transform().SetPosition(Vec3{x - 3, 0, 0});
    other.AddComponent<BoxCollider>();
    Rigidbody& rb = other.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = Vec3{c.speed > 1 ? c.speed : 0, 0, 0};
    // At 0.05 units per second the slow car would need about 40 seconds to close the gap, so it
    // starts right on the unit and the contact itself is certain.
    if (c.speed <= 1) other.transform().SetPosition(Vec3{x, 0, 0});
    if (c.speed <= 1) rb.velocity = Vec3{c.speed, 0, 0};
    Seconds(0.6);
    EXPECT_EQ(HealthOf(civil).currentHealth() < 100.f, c.hurt) << c.tag << " " << c.name;
  }
}

// The car the hero drives is tagged "Player": it hurts only while he is driving it.
TEST_F(WantedTest, DrivenCarHurtsOnlyWhileTheHeroDrives) {
  for (bool driving : {false, true}) {
    // Set before the car moves, since the contact asks whether the hero is driving. The second
    // pedestrian stands 100 units away, out of reach of the first car.
    Driving::Of(world).isDriving = [driving] { return driving; };
    Wanted& civil = MakeUnit(Wanted::Enemy::civil, Vec3{driving ? 100.f : 0.f, 0, 60});
    GameObject& car = scene().Create("SportsCar", Tag{"Player"}, Layer{8});
    car.transform().SetPosition(civil.transform().position() + Vec3{-3, 0, 0});
    car.AddComponent<BoxCollider>();
    Rigidbody& rb = car.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = Vec3{10, 0, 0};
    Seconds(0.5);
    // At speed 10 the driven car takes 5 health, from 100 to 95; with nobody driving the contact
    // takes nothing.
    EXPECT_FLOAT_EQ(HealthOf(civil).currentHealth(), driving ? 95.f : 100.f) << driving;
    EXPECT_EQ(civil.killedByPlayer, true);
  }
}

TEST_F(WantedTest, CountedUnitIgnoresFurtherContacts) {
  Wanted& civil = MakeUnit(Wanted::Enemy::civil);
  // The unit is counted while its health is still full, so only the counted state can be what
  // makes it ignore the car.
  civil.AddCrime();
  HealthController& h = HealthOf(civil);
  DriveCarInto(civil, 10, false);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(h.currentHealth(), 100.f);
}

// Bandits add nothing but still re-arm the decay countdown.
TEST_F(WantedTest, BanditDeathRestartsTheDecay) {
  gwm().AddWantedValue(3);
  Seconds(8);
  // The countdown is 10 seconds. Without a restart a point would be gone at second 10; restarted
  // at second 8, it still has 2 seconds left at second 16, so the value is 3 there and 2 after
  // another 2.1 seconds.
  MakeUnit(Wanted::Enemy::bandit).AddCrime();
  Seconds(8);
  EXPECT_EQ(gwm().wantedValue, 3.f);
  Seconds(2.1);
  EXPECT_EQ(gwm().wantedValue, 2.f);
}

// A stand-in loot panel: its chances, and the drops it was asked for.
struct RecordingDropper {
  RecordingDropper(World& w, LootChances c) : world(w), chances(std::move(c)) {
    LootPanel& panel = LootPanel::Of(world);
    // The lambdas hold this object's address, so it must stay where it was built, and the
    // destructor empties the panel before that address becomes invalid.
    panel.lootChances = [this] { return std::optional<LootChances>(chances); };
    panel.createItemLoot = [this](int id, Vec3) { ids.push_back(id); };
  }
  // The panel goes with it.
  ~RecordingDropper() { LootPanel::Of(world) = {}; }
  World& world;
  LootChances chances;
  std::vector<int> ids;
};

TEST_F(WantedTest, DropsNothingWithoutTheLootPanel) {
  RecordingDropper loot(world, LootChances{1.f, 1.f, 1.f, {1.f}});
  // Only the chances are taken away. The recording function stays in place, so a drop made
  // regardless would still show up in ids.
  LootPanel::Of(world).lootChances = [] { return std::optional<LootChances>(); };  // panel absent
  MakeUnit(Wanted::Enemy::bandit).AddCrime();
  MakeUnit(Wanted::Enemy::zombie).AddCrime();
  Seconds(2);
  EXPECT_TRUE(loot.ids.empty());
}

TEST_F(WantedTest, BanditDropsMoneyMedkitAndTheAmmoKindHoldingTheDraw) {
  // Every draw lies in ammunition kind 1: item 3.
  RecordingDropper loot(world, LootChances{1.f, 1.f, 1.f, {0.f, 1.f}});
  MakeUnit(Wanted::Enemy::bandit).AddCrime();
  Seconds(2);
  // Item 0 is money, 1 the medkit, and ammunition kinds follow from 2, so kind 1 is item 3. Kind 0
  // has a chance of 0 and must be passed over.
  EXPECT_EQ(loot.ids, (std::vector<int>{0, 1, 3}));
}

TEST_F(WantedTest, ZombieDropsOnlyMoneyAndNoDropForKilledByTraffic) {
  RecordingDropper loot(world, LootChances{1.f, 1.f, 1.f, {1.f}});
  int money = 0;
  // At one in five, 40 deaths give about 8 drops. A run with none has a chance of about 0.8 to the
  // power of 40, near 0.0001, so the wide bounds below rarely fail by luck.
  for (int i = 0; i < 40; ++i) {
    loot.ids.clear();
    MakeUnit(Wanted::Enemy::zombie).AddCrime();
    Seconds(0.5);
    // Medkit and ammunition chances are 1 here, so a zombie that used them would bring in ids
    // other than 0.
    for (int id : loot.ids) EXPECT_EQ(id, 0);
    money += static_cast<int>(loot.ids.size());
  }
  EXPECT_GT(money, 0);  // about one in five
  EXPECT_LT(money, 20);
  loot.ids.clear();
  Wanted& bandit = MakeUnit(Wanted::Enemy::bandit);
  // Marks the bandit as not killed by the player before the crime is counted; in the other order
  // the loot would already be decided.
  bandit.Defeat(false, 0);
  bandit.AddCrime();
  Seconds(1);
  EXPECT_TRUE(loot.ids.empty());
}

}  // namespace
}  // namespace gw::test
