// The traversal volumes with the hero at the wheel: what they move or remove is the
// car he drives (the root of what entered), and the zone's own object.
#include <gtest/gtest.h>

#include "hero/falling_teleport.hpp"
#include "hero/v_despawn.hpp"
#include "vehicles/vehicle_scene.hpp"

namespace gw::test {
namespace {

// Puts the hero in the parked car and then moves the car, not him, through the trigger volumes.
class TraversalDrivingTest : public VehicleScene {
 protected:
  void Drive() {
    driving->EnterCar();
    Frames(3);
    ASSERT_TRUE(driving->isDriving);
  }
  void PutCar(Vec3 at) {
    car->transform().SetPosition(at);
    // Speed from earlier frames is cleared so the car does not drift away from the requested
    // point.
    if (auto* rb = car->GetComponent<Rigidbody>()) rb->velocity = Vec3{0, 0, 0};
    Frames(2);
  }
};

TEST_F(TraversalDrivingTest, TheDespawnZoneRemovesItsOwnObjectNotTheCarThatLeft) {
  GameObject& prop = scene().Create("Scooter");
  prop.transform().SetPosition(Vec3{3, 0, 0});
  // The zone is a child of the scooter and spans x from -3 to 9, so the parked car at x = 3 starts
  // inside it and the move to x = 40 is an exit.
  Trigger("DespawnZone", Vec3{3, 1, 0}, Vec3{12, 4, 12}, &prop.transform())
      .AddComponent<vDespawn>();
  Frames(2);
  Drive();
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> propRef(&prop);
  PutCar(Vec3{40, 0.76f, 0});
  EXPECT_FALSE(propRef);
  ASSERT_TRUE(car);
  EXPECT_FALSE(car->destroyPending());
  EXPECT_FALSE(rig.hero->destroyPending());
  EXPECT_TRUE(driving->isDriving);
}

TEST_F(TraversalDrivingTest, TheCatchLiftsTheCarHeDrivesWithHimInIt) {
  GameObject& catchVolume = Trigger("FallCatch", Vec3{0, -60, 0}, Vec3{1000, 20, 1000});
  catchVolume.AddComponent<FallingTeleport>().layersToDetect = LayerMask::GetMask({kLayerGround});
  Box("Roof", Vec3{80, 5, -40}, Vec3{10, 10, 10}, kLayerGround);
  Frames(2);
  Drive();
  car->transform().SetPosition(Vec3{80, -60, -40});
  car->GetComponent<Rigidbody>()->velocity = Vec3{0, -30, 0};
  // One frame is enough for the lift, and more would let the car fall before its height is read.
  // The roof is centred at y = 5 and 10 high, so its top is 10 and the car belongs at 11.
  Frame();
  const Vec3 at = car->transform().position();
  EXPECT_NEAR(at.x, 80, 0.01f);
  EXPECT_NEAR(at.z, -40, 0.01f);
  EXPECT_NEAR(at.y, 11, 0.05f) << "1 unit above the roof";
  EXPECT_EQ(rig.hero->transform().parent(), &car->transform()) << "he is still at the wheel";
  EXPECT_TRUE(driving->isDriving);
}

}  // namespace
}  // namespace gw::test
