// The record of hits a character took, and the debug switch that refuses them all.
#include "platform/kit/damage_log.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class DamageLogTest : public WorldTest {
 protected:
  // The maximum is set before ResetHealth so that the fighter starts at 1000, enough to outlive
  // the small hits of the tests.
  void SetUp() override {
    GameObject& g = scene().Create("Hero");
    health = &g.AddComponent<HealthController>();
    health->maxHealth = 1000;
    health->ResetHealth();
    log = &g.AddComponent<DamageLog>();
    attacker = &scene().Create("Officer(Clone)");
    Frame();
  }
  void Hit(float amount, GameObject* from, bool ignoreImmunity = false) {
    Damage d;
    d.damageValue = amount;
    d.sender = from;
    d.ignoreImmunity = ignoreImmunity;
    health->TakeDamage(d);
  }
  HealthController* health = nullptr;
  DamageLog* log = nullptr;
  GameObject* attacker = nullptr;
};

TEST_F(DamageLogTest, KeepsTheLastFiveHitsOldestFirst) {
  // Hits of 1 to 7 are dealt, the last without a sender. Five are kept, so 1 and 2 drop out: index
  // 0 holds 3 and index 4 holds 7. The total still counts all seven.
  for (int i = 1; i <= 7; ++i) Hit(static_cast<float>(i), i == 7 ? nullptr : attacker);
  EXPECT_EQ(log->total(), 7);
  ASSERT_EQ(log->size(), DamageLog::kKept);
  EXPECT_FLOAT_EQ(log->at(0).amount, 3.f);
  EXPECT_FLOAT_EQ(log->at(4).amount, 7.f);
  EXPECT_EQ(log->at(3).sender, "Officer(Clone)");
  EXPECT_EQ(log->at(4).sender, "(world)");
  // 1 + 2 + ... + 7 = 28, so dropped hits still cost health.
  EXPECT_FLOAT_EQ(log->at(4).healthAfter, 1000.f - 28.f);
}

TEST_F(DamageLogTest, RefusedHitsAreNotHitsTaken) {
  health->isImmortal = true;
  Hit(10, attacker);
  EXPECT_EQ(log->total(), 0);
  Hit(10, attacker, true);  // passes through the immunity flag
  EXPECT_EQ(log->total(), 1);
  health->isImmortal = false;
  health->isGodMode = true;
  EXPECT_TRUE(health->isImmune());
  Hit(10, attacker);
  Hit(10, attacker, true);  // not even through the debug switch
  EXPECT_EQ(log->total(), 1);
  // Only the one hit that passed the immunity flag was taken: 1000 - 10 = 990.
  EXPECT_FLOAT_EQ(health->currentHealth(), 990.f);
  health->isGodMode = false;
  // Exactly the health left, so it kills; the total rises to 2 and the next hit is not recorded.
  Hit(990, attacker);
  Hit(5, attacker);  // dead: nothing more is taken
  EXPECT_EQ(log->total(), 2);
  EXPECT_TRUE(health->isDead());
}

}  // namespace
}  // namespace gw::test
