/*
 * Checks how a fighter's health moves: clamping between zero and the maximum, immunity, revival
 * and the death event. Fighters come from one helper whose death handler adds to a counter shared
 * by the fixture, so a test sees how often the event was raised as well as the final state.
 */
#include "platform/kit/health_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class HealthTest : public WorldTest {
 protected:
  // The maximum is set before ResetHealth, which fills the health up to it. The handler is added
  // last, so set-up cannot count as a death.
  HealthController& Make(int max = 100) {
    GameObject& g = scene().Create("Fighter");
    auto& h = g.AddComponent<HealthController>();
    h.maxHealth = max;
    h.ResetHealth();
    h.onDead.push_back([this](HealthController&) { ++deaths; });
    return h;
  }
  int deaths = 0;
};

TEST_F(HealthTest, ChangesClampAndDeathIsRaisedOnce) {
  struct Row {
    const char* name;
    float start, delta, health;
    bool dead;
  };
  const Row rows[] = {{"hit", 100, -30, 70, false},
                      {"heal past max", 90, 30, 100, false},
                      {"to exactly zero", 20, -20, 0, true},
                      {"overkill", 20, -500, 0, true},
                      {"nothing", 50, 0, 50, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The counter belongs to the fixture and would otherwise carry over from the row before.
    deaths = 0;
    HealthController& h = Make();
    h.ResetHealth(r.start);
    h.ChangeHealth(r.delta);
    EXPECT_EQ(h.currentHealth(), r.health);
    EXPECT_EQ(h.isDead(), r.dead);
    EXPECT_EQ(deaths, r.dead ? 1 : 0);
    // Rows that left the fighter alive stay alive here as well: the lowest, 50, only falls to 40.
    h.ChangeHealth(-10);  // a dead fighter takes no more and dies no second time
    EXPECT_EQ(deaths, r.dead ? 1 : 0);
    scene().Destroy(h.gameObject());
    Frame();
  }
}

TEST_F(HealthTest, DamageKeepsItsSenderAndRespectsImmunity) {
  HealthController& h = Make();
  GameObject& attacker = scene().Create("Cop");
  int hits = 0;
  h.onReceiveDamage.push_back([&](const Damage&) { ++hits; });
  h.isImmortal = true;
  h.TakeDamage(40, &attacker);
  EXPECT_EQ(h.currentHealth(), 100.f);
  EXPECT_EQ(hits, 0);
  Damage through;
  through.damageValue = 10;
  through.ignoreImmunity = true;
  h.TakeDamage(through);
  EXPECT_EQ(h.currentHealth(), 90.f);
  h.isImmortal = false;
  h.TakeDamage(40, &attacker);
  EXPECT_EQ(h.currentHealth(), 50.f);
  EXPECT_EQ(h.lastDamageSender().get(), &attacker);
  // The refused hit did not raise the event; the 10 that passed immunity and the last 40 did,
  // leaving 100 - 10 - 40 = 50.
  EXPECT_EQ(hits, 2);
  h.TakeDamage(-20, &attacker);  // a negative hit heals nobody
  EXPECT_EQ(h.currentHealth(), 50.f);
}

TEST_F(HealthTest, ResetBringsTheDeadBackAndMaxHealthClamps) {
  HealthController& h = Make();
  h.TakeDamage(150);
  ASSERT_TRUE(h.isDead());
  h.ResetHealth();
  EXPECT_FALSE(h.isDead());
  EXPECT_TRUE(h.isFullHealth());
  h.ChangeMaxHealth(60);
  EXPECT_EQ(h.currentHealth(), 60.f);
  h.TakeDamage(60);
  // The reset makes the death event ready again: the hit of 150 raised it once, and this one,
  // taking the clamped 60 to zero, a second time.
  EXPECT_EQ(deaths, 2);
}

TEST_F(HealthTest, CheckHealthMarksAFighterAtZeroDead) {
  HealthController& h = Make();
  EXPECT_FALSE(h.CheckHealth());
  h.startingHealth = 0;
  h.maxHealth = 100;
  GameObject& g = scene().Create("Wreck");
  auto& w = g.AddComponent<HealthController>();
  w.startingHealth = 0;
  // Run by hand because the starting health was set only after the component had been added.
  w.Awake();
  int wDeaths = 0;
  w.onDead.push_back([&](HealthController&) { ++wDeaths; });
  EXPECT_TRUE(w.CheckHealth());
  EXPECT_TRUE(w.CheckHealth());
  EXPECT_EQ(wDeaths, 0);  // already dead from the start: no event
}

}  // namespace
}  // namespace gw::test
