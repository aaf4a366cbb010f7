#include "platform/kit/swimming.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// A pool of water 6 deep (surface at 0) on a floor, and a body held still by being
// kinematic, so that each case is where it is put.
class SwimmingTest : public WorldTest {
 protected:
  void SetUp() override {
    water = &scene().Create("Pool", Tag{"Water"});
    water->transform().SetPosition(Vec3{0, -3, 0});
    auto& volume = water->AddComponent<BoxCollider>();
    volume.size = Vec3{20, 6, 20};
    volume.isTrigger = true;
    GameObject& hero = scene().Create("Hero", Tag{"Player"}, Layer{8});
    hero.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = hero.AddComponent<CapsuleCollider>();
    capsule.center = Vec3{0, 1, 0};
    capsule.radius = 0.4f;
    swim = &hero.AddComponent<Swimming>();
    body = &hero;
  }
  void Put(Vec3 feet) {
    body->transform().SetPosition(feet);
    Frames(2);
  }
  GameObject* water = nullptr;
  GameObject* body = nullptr;
  Swimming* swim = nullptr;
};

TEST_F(SwimmingTest, InTheWaterAndUnderItByWhereTheBodyAndHeadAre) {
  struct Case {
    Vec3 feet;
    bool swimming;
    bool underWater;
  };
  const Case cases[] = {
      {{30, 0, 0}, false, false},     // beside the pool
      {{0, -5, 0}, true, true},       // on the floor: head at -3.4
      {{0, -1, 0}, true, false},      // wading: head at 0.6 above the surface
      {{0, -1.7f, 0}, true, true},    // head 0.1 under
      {{0, -0.4f, 0}, false, false},  // body centre 0.1 above the surface
      {{9.5f, -3, 0}, true, true},    // near the edge
  };
  for (const Case& c : cases) {
    Put(c.feet);
    EXPECT_EQ(swim->isSwimming(), c.swimming) << c.feet.x << " " << c.feet.y;
    EXPECT_EQ(swim->isUnderWater(), c.underWater) << c.feet.x << " " << c.feet.y;
  }
}

TEST_F(SwimmingTest, OnlyVolumesTaggedWaterCount) {
  water->tag = "Untagged";
  Put(Vec3{0, -5, 0});
  EXPECT_FALSE(swim->isSwimming());
  EXPECT_FALSE(swim->isUnderWater());
}

TEST_F(SwimmingTest, LeavingWithoutAnExitEventStillLeaves) {
  Put(Vec3{0, -5, 0});
  ASSERT_TRUE(swim->isUnderWater());
  // Switched off while in the water: no exit is sent, and he is moved out meanwhile.
  body->GetComponent<CapsuleCollider>()->SetEnabled(false);
  Put(Vec3{50, 0, 0});
  EXPECT_FALSE(swim->isSwimming());
  body->GetComponent<CapsuleCollider>()->SetEnabled(true);
  Put(Vec3{0, -5, 0});
  EXPECT_TRUE(swim->isUnderWater()) << "back in: a new enter";
}

}  // namespace
}  // namespace gw::test
