/*
 * Exercises the units the wanted manager sends out: a car drives towards the hero, stops near him,
 * lets two officers out and disappears about five seconds later, while cars and helicopters alike
 * keep the hero himself as target. Cars are spawned through the manager's own calls and picked up
 * from its lists, which also collect the officers. The hero and any streets are set up before the
 * car, because its first frames choose the goal and the stopping radius that the tests then read.
 */
#include <gtest/gtest.h>

#include "platform/ai/nav_mesh.hpp"
#include "police/helicopter_cop.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class PoliceCarTest : public WorldTest {
 protected:
  void SetUp() override {
    // The frame lets the manager start before a test asks it for units.
    rig = MakeWanted(scene());
    Frame();
  }
  GlobalWanted& gwm() { return *rig.manager; }
  MoveDestination& SpawnCar(Vec3 at, bool swat = false) {
    if (swat)
      gwm().SpawnSwatCars(at);
    else
      gwm().SpawnCopCars(at);
    // The unit just made is the last in the list of its kind.
    auto& list = swat ? gwm().spawnedSwatCars : gwm().spawnedCopCars;
    return *list.back()->GetComponent<MoveDestination>();
  }
  WantedRig rig;
};

struct ArrivalCase {
  // Becomes the suffix of the generated test name, so it may hold only letters, digits and
  // underscores and must differ between cases.
  const char* name;
  bool onRoof;
};

class PoliceCarArrival : public PoliceCarTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The car stops within its random radius of the point near the hero (or, with the
// hero on a roof, where the streets end), freezes and lets two officers out beside it.
TEST_P(PoliceCarArrival, ArrivesAndLetsTwoOfficersOut) {
  const bool onRoof = GetParam().onRoof;
  // Streets around a 100 x 100 block; the hero stands on the street or on the block's roof.
  NavMesh& mesh = world.services().Set(std::make_unique<NavMesh>());
  // The four overlapping strips leave a hole from -50 to 50 on both axes. The roof at (0, 40, 0)
  // lies over that hole, out of the car's reach, while the street hero at z = -120 stands on the
  // first strip.
  mesh.AddArea({-200, -200}, {200, -50});
  mesh.AddArea({-200, 50}, {200, 200});
  mesh.AddArea({-200, -200}, {-50, 200});
  mesh.AddArea({50, -200}, {200, 200});
  GameObject& hero = MakeHero(scene(), onRoof ? Vec3{0, 40, 0} : Vec3{0, 0, -120});
  MoveDestination& car = SpawnCar(Vec3{150, 0.05f, -150});
  // The Ref turns false once the object is destroyed; the plain reference must not be used after
  // that.
  Ref<GameObject> carObject(&car.gameObject());
  Frame();
  EXPECT_EQ(car.gameObject().tag, "Enemy");
  EXPECT_GE(car.distToSpawn, 20.f);
  EXPECT_LE(car.distToSpawn, 30.f);
  // The agent has to aim closer than the arrival radius. With a larger stopping distance it would
  // halt outside the radius and never count as arrived.
  EXPECT_LT(car.agent->stoppingDistance, car.distToSpawn);
  // The car drives without a rigid body and gets one only on arrival, as checked below.
  EXPECT_FALSE(car.hasRb);
  EXPECT_EQ(car.GetComponent<Rigidbody>(), nullptr);

  for (int i = 0; i < 60 * 30 && !car.arrived(); ++i) Frame();
  ASSERT_TRUE(car.arrived());
  EXPECT_EQ(car.goal.get(), &hero);
  if (!onRoof) {
    EXPECT_LE(car.distance, car.distToSpawn);
    // Arrival is noticed on the first check inside the radius, so the car can be only slightly
    // past it: with a radius of 25 the distance must lie between 23.5 and 25. The roof case is
    // left out because there the car stops where the streets end.
    EXPECT_GE(car.distance, car.distToSpawn - 1.5f);
  }
  EXPECT_TRUE(car.hasRb);
  Rigidbody* rb = car.GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_FLOAT_EQ(rb->mass, 1500.f);
  EXPECT_EQ(car.agent->speed, 0.f);

  ASSERT_EQ(gwm().spawnedCops.size(), 2u);
  const Vec3 p = car.transform().position();
  const Vec3 r = car.transform().right();
  // The officers stand two units to either side, the first on the car's right.
  EXPECT_LT(Distance(gwm().spawnedCops[0]->transform().position(), p + 2.f * r), 1e-3f);
  EXPECT_LT(Distance(gwm().spawnedCops[1]->transform().position(), p - 2.f * r), 1e-3f);
  EXPECT_TRUE(gwm().spawnedCops[0]->activeSelf());
  // Sent for the hero: each officer fights him and knows where he is.
  for (const Ref<GameObject>& cop : gwm().spawnedCops) {
    const auto* fighter = cop->GetComponent<AIController>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->currentTarget(), &hero);
    EXPECT_TRUE(fighter->alerted);
  }

  const Vec3 stoppedAt = p;
  // 4.9 and then 0.2 seconds bracket the car's removal five seconds after arrival. Until then it
  // stays within its radius, which must not count as arriving again.
  Seconds(4.9);
  ASSERT_TRUE(carObject);
  EXPECT_LT(Distance(carObject->transform().position(), stoppedAt), 1e-3f);
  EXPECT_EQ(gwm().spawnedCops.size(), 2u);  // no second pair
  Seconds(0.2);
  EXPECT_FALSE(carObject);
}

INSTANTIATE_TEST_SUITE_P(Hero, PoliceCarArrival,
                         ::testing::Values(ArrivalCase{"OnTheStreet", false},
                                           ArrivalCase{"OnARoof", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliceCarTest, SpecialUnitCarLetsSpecialOfficersOut) {
  MakeHero(scene(), Vec3{0, 0, 0});
  MoveDestination& car = SpawnCar(Vec3{10, 0.05f, 0}, /*swat=*/true);
  // The hero is 10 units away, closer than the smallest radius of 20, so the car arrives in its
  // first frame without driving.
  Frame();
  EXPECT_TRUE(car.arrived());
  EXPECT_EQ(gwm().spawnedSwats.size(), 2u);
  EXPECT_TRUE(gwm().spawnedCops.empty());
}

TEST_F(PoliceCarTest, CarOfAnotherKindLetsNobodyOutButStillLeaves) {
  MakeHero(scene(), Vec3{0, 0, 0});
  // A marker of kind car in place of copCar. The marker's kind decides who gets out, whereas
  // arriving and leaving do not depend on it.
  gwm().copCars = &CarTemplate(scene(), *rig.templates, "Taxi", Wanted::Enemy::car);
  MoveDestination& car = SpawnCar(Vec3{10, 0.05f, 0});
  Ref<GameObject> object(&car.gameObject());
  Frame();
  EXPECT_TRUE(car.arrived());
  EXPECT_TRUE(gwm().spawnedCops.empty());
  EXPECT_TRUE(gwm().spawnedSwats.empty());
  Seconds(5.1);
  EXPECT_FALSE(object);
}

// Rule: police chase the hero himself, never another "Player"-tagged object (the car
// he drives), and keep him for the unit's life.
struct TargetCase {
  const char* name;
  bool helicopter;
  bool driving;
};

class PoliceTarget : public PoliceCarTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PoliceTarget, UnitsTargetTheHeroHimself) {
  const TargetCase c = GetParam();
  // The driven car is tagged "Player" too, and found first.
  GameObject& drivenCar = scene().Create("SportsCar", Tag{c.driving ? "Player" : "Car"}, Layer{0});
  drivenCar.transform().SetPosition(Vec3{0, 0, 300});
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 300});
  // While driving, the hero is a child of the car, so a search that stops at the first "Player"
  // object, or climbs to the parent, would end at the car.
  if (c.driving) hero.transform().SetParent(&drivenCar.transform());

  Ref<GameObject> target;
  if (c.helicopter) {
    GameObject& heli = MakeTemplate(scene(), "Heli");
    heli.AddComponent<HelicopterCop>();
    gwm().helis = &heli;
    gwm().SpawnHeli(Vec3{0, 20, 0});
    Frame();
    target = gwm().spawnedHelis.back()->GetComponent<HelicopterCop>()->player;
  } else {
    MoveDestination& car = SpawnCar(Vec3{0, 0.05f, 0});
    Frame();
    target = car.goal;
    // Getting out of the car changes nothing for a car already chasing.
    hero.transform().SetParent(nullptr);
    // In the on-foot case this puts a second "Player" object into the scene after the goal was
    // chosen, and the goal must not move to it.
    drivenCar.tag = "Player";
    Seconds(1);
    EXPECT_EQ(car.goal.get(), &hero);
  }
  EXPECT_EQ(target.get(), &hero);
}

INSTANTIATE_TEST_SUITE_P(KindAndHero, PoliceTarget,
                         ::testing::Values(TargetCase{"CarHeroOnFoot", false, false},
                                           TargetCase{"CarHeroDriving", false, true},
                                           TargetCase{"HelicopterHeroOnFoot", true, false},
                                           TargetCase{"HelicopterHeroDriving", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliceCarTest, CarWithoutHeroWaitsAndCountsAsOnItsWay) {
  MoveDestination& car = SpawnCar(Vec3{0, 0.05f, 0});
  Seconds(2);
  EXPECT_FALSE(car.arrived());
  // One car that has not let its pair out counts as two officers, and none are on foot: 2 + 0.
  EXPECT_EQ(gwm().OfficerLoad(gwm().spawnedCopCars, gwm().spawnedCops), 2);
}

}  // namespace
}  // namespace gw::test
