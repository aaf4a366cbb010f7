// A collider without a body that the game moves (itself or through a parent) is found
// where it now is by the next query and the next step, with no SyncTransform() call.

#include "physics_scene.hpp"

namespace gw::test {
namespace {

TEST_F(PhysicsTest, AMovedStaticColliderIsFoundWhereItIsWithoutASync) {
  GameObject& crate = Box("Crate", {0, 0, 0});
  GameObject& holder = scene().Create("Holder");
  GameObject& sign = Box("Sign", {0, 0, 10});
  sign.transform().SetParent(&holder.transform());
  Steps(1);
  auto at = [this](Vec3 p) {
    RaycastHit hit;
    if (!physics().Raycast(p + Vec3{0, 10, 0}, {0, -1, 0}, hit, 20.f)) return std::string();
    return hit.collider->gameObject().name;
  };
  ASSERT_EQ(at({0, 0, 0}), "Crate");

  crate.transform().SetPosition({30, 0, 0});
  EXPECT_EQ(at({0, 0, 0}), "");
  EXPECT_EQ(at({30, 0, 0}), "Crate");
  EXPECT_EQ(physics().OverlapSphere({30, 0, 0}, 0.1f).size(), 1u);

  holder.transform().SetPosition({0, 0, 20});  // carries the sign to z = 30
  EXPECT_EQ(at({0, 0, 10}), "");
  EXPECT_EQ(at({0, 0, 30}), "Sign");

  // Moved onto a resting body, a trigger meets it at the next step.
  std::vector<std::string> log;
  GameObject& zone = Box("Zone", {-20, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->isTrigger = true;
  GameObject& ball = Sphere("Ball", {5, 0, 5}, 0.5f);
  Body(ball, false).isKinematic = true;
  ball.AddComponent<EventRecorder>(&log);
  Steps(3);
  EXPECT_TRUE(log.empty());
  zone.transform().SetPosition({5, 0, 5});
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Enter Ball Zone"}));
}

}  // namespace
}  // namespace gw::test
