// Passes whose hooks keep feeding them stop at the scene's cascade limit and say so.
#include <gtest/gtest.h>

#include <string>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Each Start makes one more of its kind, for ever.
class Breeder : public Behaviour {
 public:
  static inline int starts = 0;
  void Start() override {
    ++starts;
    scene().Create("Breeder").AddComponent<Breeder>();
  }
};

// Each OnDestroy destroys a newly made one, for ever.
class Chain : public Behaviour {
 public:
  static inline int destroyed = 0;
  void OnDestroy() override {
    ++destroyed;
    if (destroyed > 1000) return;  // the tear-down at the test's end
    GameObject& next = scene().Create("Chain");
    next.AddComponent<Chain>();
    scene().Destroy(next);
  }
};

class CascadeLimitTest : public WorldTest {};

TEST_F(CascadeLimitTest, StartsThatMakeStartsStopAtTheLimitAndLogIt) {
  Breeder::starts = 0;
  scene().Create("Breeder").AddComponent<Breeder>();
  Frame();
  // The first frame's two start passes each run kCascadeLimit rounds.
  EXPECT_EQ(Breeder::starts, 2 * Scene::kCascadeLimit);
  EXPECT_TRUE(
      world.log().Contains("Scene: Starts still made more work after 32 rounds; "
                           "stopped there"));
  const int before = Breeder::starts;
  Frame();
  EXPECT_GT(Breeder::starts, before) << "the rest runs on the next frame";
}

TEST_F(CascadeLimitTest, DestroysThatDestroyMoreStopAtTheLimitAndLogIt) {
  Chain::destroyed = 0;
  GameObject& first = scene().Create("Chain");
  first.AddComponent<Chain>();
  scene().Destroy(first);
  Frame();
  EXPECT_EQ(Chain::destroyed, Scene::kCascadeLimit);
  EXPECT_TRUE(world.log().Contains(
      "Scene: deferred destroys still made more work after 32 rounds; stopped there"));
  Chain::destroyed = 1001;
}

TEST_F(CascadeLimitTest, AnOrdinaryFrameLogsNothing) {
  scene().Create("Plain").AddComponent<Chain>();
  Frame();
  EXPECT_TRUE(world.log().Lines().empty());
  Chain::destroyed = 1001;
}

}  // namespace
}  // namespace gw::test
