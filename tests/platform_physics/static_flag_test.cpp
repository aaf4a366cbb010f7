// The static flag of scene objects: what a falling body's collision handler reads
// about the object it touched, together with that object's tag.
#include <string>
#include <vector>

#include "platform_physics/physics_scene.hpp"

namespace gw::test {
namespace {

// Records "<tag> static|moving" for each object the body touches.
class LandingProbe : public Behaviour {
 public:
  std::vector<std::string> touched;
  void OnCollisionEnter(const Collision& c) override {
    touched.push_back(c.gameObject->tag + (c.gameObject->isStatic ? " static" : " moving"));
  }
};

class StaticFlagTest : public PhysicsTest {};

TEST_F(StaticFlagTest, CollisionEnterReadsTheOthersFlagAndTag) {
  GameObject& kerb = Box("Kerb", {0, -0.5f, 0}, {10, 1, 10});
  kerb.isStatic = true;
  GameObject& car = Box("Car", {0, 2, 0}, {2, 1, 2});
  car.tag = "Car";
  car.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& drop = Sphere("Drop", {0, 4, 0}, 0.25f);
  Body(drop);
  LandingProbe& probe = drop.AddComponent<LandingProbe>();
  Steps(100);
  ASSERT_FALSE(probe.touched.empty());
  EXPECT_EQ(probe.touched.front(), "Car moving");
  // Once told to ignore the car, the body falls on to the kerb and reads it as static.
  physics().IgnoreCollision(*drop.GetComponent<Collider>(), *car.GetComponent<Collider>());
  Steps(100);
  EXPECT_EQ(probe.touched.back(), "Untagged static");
  EXPECT_NEAR(drop.transform().position().y, 0.25f, 0.05f);
}

TEST_F(StaticFlagTest, NewObjectsAreNotStaticAndCopiesKeepTheFlag) {
  GameObject& a = scene().Create("A");
  EXPECT_FALSE(a.isStatic);
  a.isStatic = true;
  scene().Create("Child", &a.transform()).isStatic = true;
  GameObject& copy = scene().Instantiate(a);
  EXPECT_TRUE(copy.isStatic);
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_TRUE(copy.transform().GetChild(0).gameObject().isStatic);
}

}  // namespace
}  // namespace gw::test
