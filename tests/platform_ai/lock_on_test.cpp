// The lock-on: living fighters within range, nearest first; next cycles through them;
// a fallen target is dropped; off drops the target and the camera lets go.
#include "platform/ai/lock_on.hpp"

#include <gtest/gtest.h>

#include "platform/ai/ai_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// One hero carries the lock-on and one camera rig follows that hero, so a test only has to add
// fighters and obstacles around the origin.
class LockOnTest : public test::WorldTest {
 protected:
  LockOnTest() {
    hero = &scene().Create("Hero", Tag{"Player"}, Layer{8});
    lockOn = &hero->AddComponent<LockOn>();
    lockOn->range = 20;
    GameObject& cam = scene().Create("Main Camera", Tag{"MainCamera"});
    rig = &cam.AddComponent<ThirdPersonCamera>();
    rig->target = hero;
  }
  // Returns the base type so that a result can be compared directly with the AIController pointers
  // the lock-on hands out.
  AIController& Fighter(const char* name, Vec3 at) {
    GameObject& f = scene().Create(name);
    f.transform().SetPosition(at);
    f.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    auto& ai = f.AddComponent<MeleeAIController>();
    ai.target = hero;
    return ai;
  }
  GameObject* hero = nullptr;
  LockOn* lockOn = nullptr;
  ThirdPersonCamera* rig = nullptr;
};

TEST_F(LockOnTest, TargetsAreLivingFightersInRangeNearestFirst) {
  AIController& far = Fighter("Far", Vec3{0, 0, 15});
  AIController& near = Fighter("Near", Vec3{5, 0, 0});
  Fighter("OutOfRange", Vec3{0, 0, 30});
  // At (2, 0, 2) this one is about 2.8 from the hero, closer than Near at 5, so it would head the
  // list if the dead were not left out.
  AIController& fallen = Fighter("Fallen", Vec3{2, 0, 2});
  GameObject& wall = scene().Create("Wall");  // a collider without a fighter
  wall.transform().SetPosition(Vec3{1, 0, 1});
  wall.AddComponent<BoxCollider>();
  Frame();
  fallen.TakeDamage(1000.f);
  Frame();
  EXPECT_EQ(lockOn->PossibleTargets(), (std::vector<AIController*>{&near, &far}));

  // The call made while off is not remembered: switching on afterwards still leaves the target
  // empty until NextTarget is called again.
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), nullptr) << "nothing while the lock-on is off";
  lockOn->SetLockOn(true);
  EXPECT_EQ(lockOn->currentTarget(), nullptr) << "on, no target yet";
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), &near);
  EXPECT_EQ(rig->lockTarget.get(), &near.gameObject());
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), &far);
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), &near) << "back to the nearest";

  // The camera faces the target: near lies along +x of the hero.
  Frames(60);
  // Yaw is counted from +z towards +x, so Near at (5, 0, 0) gives 90 degrees while Far at (0, 0,
  // 15) would give 0. The value therefore also proves which fighter the camera follows.
  EXPECT_NEAR(rig->mouseX, 90.f, 1.f);

  // Losing the target does not end the lock-on and does not jump to Far by itself; the next
  // NextTarget call picks him.
  near.TakeDamage(1000.f);
  Frame();
  EXPECT_EQ(lockOn->currentTarget(), nullptr) << "a fallen target is dropped";
  EXPECT_TRUE(lockOn->isLockingOn());
  EXPECT_FALSE(rig->lockTarget);
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), &far);
  lockOn->SetLockOn(false);
  EXPECT_EQ(lockOn->currentTarget(), nullptr);
  EXPECT_FALSE(rig->lockTarget);
}

}  // namespace
}  // namespace gw
