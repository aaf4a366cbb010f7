/*
 * Knocks street props over with a moving body and follows them through standing, broken, sinking,
 * gone and standing again. MakeProp sets up a prop, and a frame must pass before its state is
 * read. Where a hit is needed, RunInto launches a hero at the prop and keeps his body in heroBody,
 * which StepAway uses to stop him, so StepAway may be called only after RunInto. From then on the
 * tests just let time pass and compare the prop's phase, colliders and position with its schedule.
 */
#include "loot/respawn_furniture.hpp"

#include <gtest/gtest.h>

#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class RespawnFurnitureTest : public WorldTest {
 protected:
  void SetUp() override {
    GameObject& ground = scene().Create("Ground");
    ground.transform().SetPosition(Vec3{0, -0.5f, 0});
    // The slab's top lies at height 0, so a prop two units tall with its centre at 1 stands
    // exactly on it.
    ground.AddComponent<BoxCollider>().size = Vec3{200, 1, 200};
  }
  RespawnFurniture& MakeProp(std::string_view name, Vec3 at = Vec3{0, 1, 0}) {
    GameObject& prop = scene().Create(name);
    // The prop stays inactive until its collider and clips are set, so that it starts up with all
    // of them in place.
    prop.SetActive(false);
    prop.transform().SetPosition(at);
    prop.AddComponent<BoxCollider>().size = Vec3{0.5f, 2, 0.5f};
    RespawnFurniture& f = prop.AddComponent<RespawnFurniture>();
    f.metalClip = AudioClip("metal", 1);
    f.otherClip = AudioClip("wood", 1);
    prop.SetActive(true);
    return f;
  }
  // The hero running along +x into the prop at speed.
  GameObject& RunInto(const RespawnFurniture& prop, float speed) {
    GameObject& hero = scene().Create("Protagonista", Tag{"Player"}, Layer{8});
    hero.transform().SetPosition(prop.transform().position() + Vec3{-2, 0, 0});
    hero.AddComponent<CapsuleCollider>();
    Rigidbody& rb = hero.AddComponent<Rigidbody>();
    // Without gravity he keeps the given speed along x until the hit, which the volume test
    // depends on.
    rb.useGravity = false;
    rb.velocity = Vec3{speed, 0, 0};
    heroBody = &rb;
    return hero;
  }
  // The hero stops and steps away after the hit.
  void StepAway(GameObject& hero) {
    heroBody->velocity = vec3::zero;
    hero.transform().SetPosition(Vec3{-30, 1, 0});
  }
  // The body of the last hero RunInto made. The scene owns it, so the pointer is stale once that
  // hero is destroyed.
  Rigidbody* heroBody = nullptr;
};

TEST_F(RespawnFurnitureTest, NameChoosesMassAndClip) {
  struct Case {
    const char* name;
    int mass;
    const char* clip;
  };
  // Capitals count: streetlight gets the lighter mass and the wood clip, while StreetLight_01
  // matches in spite of its suffix.
  for (const Case c : {Case{"StreetLight_01", 200, "metal"}, Case{"fire hydrant", 200, "metal"},
                       Case{"Bench", 100, "wood"}, Case{"streetlight", 100, "wood"}}) {
    RespawnFurniture& f = MakeProp(c.name, Vec3{50, 1, 50});
    Frame();
    EXPECT_EQ(f.rbMass, c.mass) << c.name;
    EXPECT_EQ(f.audioSource->clip.name(), c.clip) << c.name;
    EXPECT_FALSE(f.audioSource->playOnAwake);
    for (const auto& col : f.col) EXPECT_TRUE(col->isTrigger);
    scene().Destroy(f.gameObject());
  }
}

TEST_F(RespawnFurnitureTest, CrashVolumeFollowsTheSpeedOfWhatHitIt) {
  for (auto [speed, volume] : {std::pair{2.f, 0.3f}, std::pair{8.f, 0.8f}}) {
    RespawnFurniture& f = MakeProp("Bench");
    Frame();
    GameObject& hero = RunInto(f, speed);
    // The loop stops at the first frame that breaks the prop, or after 120 frames so that a miss
    // fails instead of hanging.
    for (int i = 0; i < 120 && !f.isBroken; ++i) Frame();
    ASSERT_TRUE(f.isBroken) << speed;
    EXPECT_TRUE(f.isTriggered);
    EXPECT_NEAR(static_cast<float>(f.audioSource->volume), volume, 0.02f) << speed;
    Frame();
    EXPECT_TRUE(f.audioSource->isPlaying());
    scene().Destroy(hero);
    scene().Destroy(f.gameObject());
    // This frame lets both removals take effect before the next prop is made at the same place.
    Frame();
  }
}

// Knocked over, sinking, back in place, and knocked over again.
TEST_F(RespawnFurnitureTest, KnockedOverFallsThroughRespawnsAndBreaksAgain) {
  RespawnFurniture& f = MakeProp("StreetLight");
  Frame();
  const Vec3 start = f.transform().position();
  using Phase = RespawnFurniture::Phase;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(f.phase(), Phase::Standing);
    GameObject& hero = RunInto(f, 8);
    for (int i = 0; i < 120 && !f.isBroken; ++i) Frame();
    ASSERT_TRUE(f.isBroken) << round;
    Frame();
    EXPECT_EQ(f.phase(), Phase::Broken);
    // respawnTime 30: it starts to sink 10 s after it broke.
    EXPECT_NEAR(f.nextChangeAt() - world.time().time, 10.0, 0.05);
    ASSERT_TRUE(f.rb);
    EXPECT_FLOAT_EQ(f.rb->mass, 200.f);
    // The colliders are solid now, no longer triggers, which lets the prop come to rest on the
    // ground.
    for (const auto& col : f.col) EXPECT_FALSE(col->isTrigger);
    StepAway(hero);
    Seconds(9.5);  // at rest (asleep) on the ground
    EXPECT_GT(f.transform().position().y, -1.f);
    Seconds(1);  // colliders off: it is woken and falls through the ground
    for (const auto& col : f.col) EXPECT_FALSE(col->enabled());
    EXPECT_EQ(f.phase(), Phase::Sinking);
    // With the half second already spent sinking this makes 4.5 s of falling; at standard gravity
    // 50 units take about 3.2 s.
    Seconds(4);
    EXPECT_FALSE(f.rb);
    EXPECT_FALSE(f.GetComponent<Rigidbody>());
    EXPECT_LE(f.transform().position().y, -50.f);
    EXPECT_EQ(f.phase(), Phase::Gone);
    EXPECT_GT(f.nextChangeAt(), world.time().time);
    Seconds(20);
    EXPECT_EQ(f.transform().position(), start);
    EXPECT_FALSE(f.isBroken);
    EXPECT_FALSE(f.isTriggered);
    EXPECT_FALSE(f.hasBroken);
    EXPECT_EQ(f.phase(), Phase::Standing);
    // Zero means that no change is scheduled while the prop stands.
    EXPECT_EQ(f.nextChangeAt(), 0.0);
    for (const auto& col : f.col) {
      EXPECT_TRUE(col->enabled());
      EXPECT_TRUE(col->isTrigger);
    }
    scene().Destroy(hero);
    Frame();
  }
}

TEST_F(RespawnFurnitureTest, WaitForThePropToSinkIsBounded) {
  RespawnFurniture& f = MakeProp("Bench");
  Frame();
  GameObject& hero = RunInto(f, 5);
  for (int i = 0; i < 120 && !f.isBroken; ++i) Frame();
  ASSERT_TRUE(f.rb);
  StepAway(hero);
  f.rb->useGravity = false;  // something keeps it from falling
  // Ten seconds until it sinks, the longest sink allowed, 20 s until it returns, and one second to
  // spare.
  Seconds(10 + f.maxSinkTime + 20 + 1);
  EXPECT_FALSE(f.isBroken);
  EXPECT_EQ(f.transform().position(), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace gw::test
