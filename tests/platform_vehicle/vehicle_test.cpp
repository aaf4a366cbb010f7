// Our vehicle model: a car on the ground answering its four inputs, the user
// control's buttons and drag, the traffic car's repeating call, and the mesh
// renderer's own material.
#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/kit/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_user_control.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Ground and car share one fixture. The ground box is 1 high and centred at y = -0.5, so its top
// face lies at y = 0.
class VehicleTest : public test::WorldTest {
 protected:
  VehicleTest() {
    Physics::Of(world);
    GameObject& ground = scene().Create("Ground");
    ground.transform().SetPosition(Vec3{0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = Vec3{400, 1, 400};
  }
  // The box is 1.5 high, so at the default height its underside starts at 0.76 - 0.75 = 0.01, just
  // clear of the ground. A lower start would overlap it.
  GameObject& Car(Vec3 at = {0, 0.76f, 0}) {
    GameObject& car = scene().Create("Car", Tag{"Car"});
    car.transform().SetPosition(at);
    car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4.5f};
    auto& rb = car.AddComponent<Rigidbody>();
    rb.mass = 1200;
    // With rotation about X and Z frozen the car cannot tip or roll. Y stays free, because
    // steering has to turn the body about it.
    rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    car.AddComponent<CarController>();
    return car;
  }
};

TEST_F(VehicleTest, ThrottleBrakeReverseAndSteering) {
  GameObject& car = Car();
  auto& cc = *car.GetComponent<CarController>();
  // The car settles on the ground first, so the start position holds no leftover fall.
  Seconds(0.5);
  const Vec3 start = car.transform().position();
  // Full throttle for two seconds: ahead along +z, below the top speed.
  for (int i = 0; i < 120; ++i) {
    // The arguments are steering, throttle, foot brake and handbrake, and the test repeats the
    // call before each frame. The foot brake is passed as a negative number, as in the next loop.
    cc.Move(0, 1, 0, 0);
    Frame();
  }
  const Vec3 after = car.transform().position();
  EXPECT_GT(after.z - start.z, 5.f);
  EXPECT_NEAR(after.x, start.x, 0.01f);
  EXPECT_GT(cc.CurrentSpeed(), 20.f);
  EXPECT_LE(cc.CurrentSpeed(), cc.topSpeed + 0.5f);
  // The foot brake stops it, then reverses it.
  for (int i = 0; i < 180; ++i) {
    cc.Move(0, 0, -1, 0);
    Frame();
  }
  // Projecting velocity on the forward axis keeps the sign, so a negative result proves the car is
  // rolling backward and not merely slow.
  EXPECT_LT(Dot(car.GetComponent<Rigidbody>()->velocity, car.transform().forward()), -0.5f);
  // Steering right while rolling forward turns the car clockwise seen from above.
  for (int i = 0; i < 120; ++i) {
    cc.Move(1, 1, 0, 0);
    Frame();
  }
  EXPECT_GT(car.transform().eulerAngles().y, 20.f);
  // The upper bound rules out a left turn, which would read as a negative angle or as one above
  // 180.
  EXPECT_LT(car.transform().eulerAngles().y, 180.f);
  // The handbrake alone brings it to rest.
  for (int i = 0; i < 240; ++i) {
    cc.Move(0, 0, 0, 1);
    Frame();
  }
  EXPECT_LT(cc.CurrentSpeed(), 0.5f);
}

TEST_F(VehicleTest, TopSpeedCapsTheCar) {
  GameObject& car = Car();
  auto& cc = *car.GetComponent<CarController>();
  cc.topSpeed = 36;  // 10 units per second
  // Ten seconds of full throttle give the car time to reach the cap. The two-sided check below
  // then fails both for a car that overshoots and for one that never gets there.
  for (int i = 0; i < 600; ++i) {
    cc.Move(0, 1, 0, 0);
    Frame();
  }
  EXPECT_NEAR(cc.CurrentSpeed(), 36.f, 1.f);
}

TEST_F(VehicleTest, UserControlAnswersTheCarButtonsOnlyWhileDriving) {
  GameObject& car = Car();
  auto& uc = car.AddComponent<CarUserControl>();
  auto& rb = *car.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb.drag, 0.1f);  // enabled
  // Pressed buttons stay down until released, so these two are still held when the driving flag is
  // set later and need no second press.
  world.input().PressButton("CarFwd");
  world.input().PressButton("CarLeft");
  Seconds(0.5);
  EXPECT_EQ(uc.v(), 0.f) << "no driving flag: all zeros";
  EXPECT_LT(car.GetComponent<CarController>()->CurrentSpeed(), 0.5f);

  uc.driving = true;
  Seconds(0.5);
  EXPECT_EQ(uc.h(), -1.f);
  EXPECT_EQ(uc.v(), 1.f);
  EXPECT_FLOAT_EQ(rb.drag, 0.1f);
  // Backward wins over forward, left over right.
  world.input().PressButton("CarBwd");
  world.input().PressButton("CarRight");
  Frames(3);
  EXPECT_EQ(uc.v(), -1.f);
  EXPECT_EQ(uc.h(), -1.f);
  EXPECT_FLOAT_EQ(rb.drag, 0.75f);
  // Right has been held all along, so letting go of left is enough to flip the steering from -1 to
  // 1.
  world.input().ReleaseButton("CarLeft");
  Frames(3);
  EXPECT_EQ(uc.h(), 1.f);

  GameObject& rider = scene().Create("Rider", &car.transform());
  uc.driver = &rider;
  // Disabling zeroes the throttle and hides the driver but leaves the drag at its braking value.
  // Enabling restores 0.1 at once, though backward is still held, because no frame runs in
  // between.
  uc.SetEnabled(false);
  EXPECT_FLOAT_EQ(rb.drag, 0.75f);
  EXPECT_EQ(car.GetComponent<CarController>()->throttle(), 0.f);
  EXPECT_FALSE(rider.activeSelf());
  uc.SetEnabled(true);
  EXPECT_TRUE(rider.activeSelf());
  EXPECT_FLOAT_EQ(rb.drag, 0.1f);
}

TEST_F(VehicleTest, TrafficCarRepeatsMoveCarUntilCancelled) {
  GameObject& car = Car();
  auto& traffic = car.AddComponent<TrafficCar>();
  traffic.moveInterval = 0.5f;
  // The extra 0.01 s lets the call due at 1 s fall inside the wait.
  Seconds(1.01);
  EXPECT_EQ(traffic.movesMade, 3);  // at 0, 0.5 and 1 s
  EXPECT_GT(car.GetComponent<CarController>()->throttle(), 0.f);
  EXPECT_TRUE(traffic.IsInvoking(TrafficCar::kMoveCall));
  traffic.CancelInvoke(TrafficCar::kMoveCall);
  // Without the cancel, this second would bring two more calls, at 1.5 and 2 s.
  Seconds(1);
  EXPECT_EQ(traffic.movesMade, 3);
}

TEST_F(VehicleTest, EachCopyOfAMeshRendererOwnsItsMaterial) {
  GameObject& body = scene().Create("Body");
  body.SetActive(false);
  body.AddComponent<MeshRenderer>().material = Material{"Paint", Color::red()};
  GameObject& copy = scene().Instantiate(body);
  // If the two renderers shared one material, this would turn the source blue as well. The name
  // check below shows that the copy still began with the source's values.
  copy.GetComponent<MeshRenderer>()->material.color = Color::blue();
  EXPECT_EQ(body.GetComponent<MeshRenderer>()->material.color, Color::red());
  EXPECT_EQ(copy.GetComponent<MeshRenderer>()->material.name, "Paint");
}

}  // namespace
}  // namespace gw
