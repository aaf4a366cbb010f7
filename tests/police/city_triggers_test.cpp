/*
 * Checks two components driven by the scene: a trigger volume on the hero that tracks nearby cars,
 * and a timer that raises an event and removes its own object. The car tests place or move cars,
 * run a few frames so the trigger can notice, then compare the detector's current car with what
 * the driving contract was told. The timer test samples just before and just after the delay.
 */
#include <gtest/gtest.h>

#include "core/contracts/driving.hpp"
#include "police/autodestruccion.hpp"
#include "police/car_detector.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class CarDetectorTest : public WorldTest {
 protected:
  void SetUp() override {
    GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
    GameObject& volume = scene().Create("CarDetector", &hero.transform());
    SphereCollider& s = volume.AddComponent<SphereCollider>();
    s.isTrigger = true;
    s.radius = 4;
    detector = &volume.AddComponent<CarDetector>();
    // Stands in for the driving mode and records the last car it was given, including null when
    // none is left.
    Driving::Of(world).setCar = [this](GameObject* car) { drivingCar = car; };
    Frames(2);
  }
  // A parked car: body tagged "Car" with its "Explosion system" part on layer 25.
  GameObject& MakeCar(std::string_view name, Vec3 at, bool withBody = true) {
    GameObject& car = scene().Create(name, Tag{"Car"}, Layer{0});
    car.transform().SetPosition(at);
    car.AddComponent<BoxCollider>().size = Vec3{2, 1, 4};
    if (withBody) {
      Rigidbody& rb = car.AddComponent<Rigidbody>();
      // The fixture has no ground, so a body under gravity would drop out of the trigger.
      // Kinematic and weightless, it stays where it is put.
      rb.useGravity = false;
      rb.isKinematic = true;
    }
    GameObject& part =
        scene().Create("Explosion system", Tag{"CompanionAI"}, Layer{25}, &car.transform());
    part.AddComponent<BoxCollider>().isTrigger = true;
    return car;
  }
  void MoveAway(GameObject& car) {
    // At 200 units the car is far outside the radius of 4, and the frames let the exit be noticed.
    car.transform().SetPosition(Vec3{200, 0, 0});
    Frames(3);
  }
  CarDetector* detector = nullptr;
  GameObject* drivingCar = nullptr;  // what the driving mode was told
};

TEST_F(CarDetectorTest, KeepsTheCarThatEnteredLastAndFallsBackWhenItLeaves) {
  GameObject& a = MakeCar("CarA", Vec3{2, 0, 0});
  Frames(3);
  EXPECT_EQ(detector->car.get(), &a);
  GameObject& b = MakeCar("CarB", Vec3{-2, 0, 0});
  Frames(3);
  EXPECT_EQ(detector->car.get(), &b);
  // The cars inside go from A, B to B, then B, C, then B, then none. A is no longer the current
  // car when it leaves, so the choice stays with B.
  MoveAway(a);  // leaving the other one does not clear it
  EXPECT_EQ(detector->car.get(), &b);
  GameObject& c = MakeCar("CarC", Vec3{0, 0, 2});
  Frames(3);
  EXPECT_EQ(detector->car.get(), &c);
  MoveAway(c);  // the current car leaves: the one still inside takes its place
  EXPECT_EQ(detector->car.get(), &b);
  EXPECT_EQ(drivingCar, &b);
  MoveAway(b);
  EXPECT_FALSE(detector->car);
  EXPECT_EQ(drivingCar, nullptr);
}

TEST_F(CarDetectorTest, IgnoresAPartWithNoRigidBody) {
  GameObject& wreck = MakeCar("Wreck", Vec3{2, 0, 0}, /*withBody=*/false);
  // This one has the part's layer but neither a car tag nor a rigid body. Neither object may
  // count, not even as a fallback, hence the zero below.
  GameObject& moving = scene().Create("Bystander", Tag{"Untagged"}, Layer{25});
  moving.transform().SetPosition(Vec3{0, 0, 2});
  moving.AddComponent<BoxCollider>();
  Frames(3);
  EXPECT_FALSE(detector->car);
  EXPECT_EQ(detector->carsInside(), 0u);
  (void)wreck;
}

class AutodestruccionTest : public WorldTest {};

TEST_F(AutodestruccionTest, RaisesItsEventThenRemovesItsObject) {
  GameObject& go = scene().Create("Debris");
  // The object stays inactive until the delay and the listener are in place, so the countdown
  // begins with both set.
  go.SetActive(false);
  Autodestruccion& a = go.AddComponent<Autodestruccion>();
  a.delay = 3;
  int raised = 0;
  a.onDestroy.AddListener([&raised] { ++raised; });
  go.SetActive(true);
  // The reference turns false once the object is gone, which a raw pointer could not show.
  Ref<GameObject> ref(&go);
  Seconds(2.9);
  EXPECT_TRUE(ref);
  EXPECT_EQ(raised, 0);
  // The total is now 3.1 s, just past the delay of 3.
  Seconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace gw::test
