// The kit's AI fighters and weapons: sight, rate, immunity, death, hit-scan rules and
// the missile's blast.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/missile.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/kit/weapon_hits.hpp"
#include "platform/animator/animator.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Shared by MakeWall and the sight mask in MakeShooter; if the two differed, walls would no longer
// block a fighter's view.
constexpr int kWallLayer = 11;

// The origin is at the hero's feet, with the capsule centred one unit above. No health component
// is added by hand: the one HealthOf finds comes with ThirdPersonController.
GameObject& MakeTarget(Scene& scene, Vec3 at) {
  GameObject& hero = scene.Create("Protagonista", Tag{"Player"}, Layer{8});
  hero.transform().SetPosition(at);
  CapsuleCollider& c = hero.AddComponent<CapsuleCollider>();
  c.center = Vec3{0, 1, 0};
  c.radius = 0.4f;
  hero.AddComponent<ThirdPersonController>();
  return hero;
}

// The result is dereferenced unchecked, so the object must already carry a health controller of
// some kind.
HealthController& HealthOf(GameObject& g) {
  return *g.GetComponent<HealthController>();
}

// The size is the full extent around the center: a wall 4 high centred at height 2 stands on the
// ground.
GameObject& MakeWall(Scene& scene, Vec3 center, Vec3 size) {
  GameObject& wall = scene.Create("Wall", Tag{"Untagged"}, Layer{kWallLayer});
  wall.transform().SetPosition(center);
  wall.AddComponent<BoxCollider>().size = size;
  return wall;
}

// Tests fill this by position, as in {0.5f, 2.f, 0.f, 0.3f} for damage, rate, spread and reaction.
// Reordering the fields would change those tests without a compile error.
struct ShooterSpec {
  float damage = 5.f;
  float rate = 1.f;
  float spread = 0.f;
  float reaction = 0.25f;
  float attackRange = 25.f;
};

// Builds a fighter facing +z with its gun on a child object, which is where GunOf looks for it.
// With a null target Engage is not called, and the fighter has to find and notice the hero by
// itself.
ShooterAIController& MakeShooter(Scene& scene, Vec3 at, GameObject* target, ShooterSpec s = {}) {
  GameObject& f = scene.Create("Officer");
  f.transform().SetPosition(at);
  f.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
  f.AddComponent<Ragdoll>();
  GameObject& gun = scene.Create("Gun", &f.transform());
  gun.transform().localPosition = Vec3{0.3f, 1.4f, 0.5f};
  ShooterWeapon& w = gun.AddComponent<ShooterWeapon>();
  w.damage = s.damage;
  w.spread = s.spread;
  ShooterAIController& ai = f.AddComponent<ShooterAIController>();
  ai.stats.attacksPerSecond = s.rate;
  ai.stats.reactionTime = s.reaction;
  ai.stats.attackRange = s.attackRange;
  ai.obstacleLayers = LayerMask::GetMask({kWallLayer});
  if (target) ai.Engage(target);
  return ai;
}

ShooterWeapon& GunOf(ShooterAIController& ai) {
  return *ai.GetComponentInChildren<ShooterWeapon>();
}

class FighterTest : public WorldTest {};

// A shooter 20 units from the hero: with clear sight it fires once a second and every
// shot takes its damage; behind a wall it never fires.
TEST_F(FighterTest, FiresAtItsRateWithClearSightAndNeverThroughAWall) {
  struct Case {
    const char* name;
    bool wall;
    int shots;
  };
  // Ten seconds at one shot a second hold ten shots even if the first waits for the 0.25 s
  // reaction time: 0.25, 1.25 and so on up to 9.25.
  for (const Case c : {Case{"clear sight", false, 10}, Case{"wall between", true, 0}}) {
    SCOPED_TRACE(c.name);
    // A world of its own for each case, so the fighter, the hero and the wall of one case cannot
    // affect the next.
    World w{DefaultOptions()};
    GameObject& hero = MakeTarget(w.scene(), Vec3{0, 0, 20});
    if (c.wall) MakeWall(w.scene(), Vec3{0, 2, 10}, Vec3{6, 4, 1});
    ShooterAIController& ai = MakeShooter(w.scene(), Vec3{0, 0, 0}, &hero);
    w.RunFor(10.0, 1.f / 60);
    const ShooterWeapon& gun = GunOf(ai);
    EXPECT_EQ(gun.shotsFired, c.shots);
    // With no spread, each shot fired must also hit. Ten hits of 5 damage leave the hero at 50.
    EXPECT_EQ(gun.hits, c.shots);
    EXPECT_FLOAT_EQ(HealthOf(hero).currentHealth(), 100.f - 5.f * static_cast<float>(gun.hits));
    EXPECT_EQ(ai.state(), c.wall ? AIState::idle : AIState::attack);
  }
}

TEST_F(FighterTest, HoldsFireWhileTheHeroIsImmuneAndResumesAfter) {
  GameObject& hero = MakeTarget(scene(), Vec3{0, 0, 15});
  ShooterAIController& ai = MakeShooter(scene(), Vec3{0, 0, 0}, &hero);
  HealthController& health = HealthOf(hero);
  health.isImmortal = true;  // as during the special attack
  Seconds(3);
  EXPECT_EQ(GunOf(ai).shotsFired, 0);
  // An immune hero is in range and in plain view, yet the fighter drops to idle and does not
  // merely hold the trigger.
  EXPECT_EQ(ai.state(), AIState::idle);
  EXPECT_FLOAT_EQ(health.currentHealth(), 100.f);
  health.isImmortal = false;
  Seconds(3);
  EXPECT_GE(GunOf(ai).shotsFired, 2);
  EXPECT_LT(health.currentHealth(), 100.f);
  // The debug switch holds fire the same way.
  const int shots = GunOf(ai).shotsFired;
  health.isGodMode = true;
  Seconds(3);
  // Counted from the moment the switch goes on, so not even one shot may slip out before the
  // fighter's next look.
  EXPECT_EQ(GunOf(ai).shotsFired, shots);
}

TEST_F(FighterTest, EveryFighterStopsWithinItsReactionTimeOnceTheHeroIsDead) {
  GameObject& hero = MakeTarget(scene(), Vec3{0, 0, 0});
  std::vector<ShooterAIController*> squad;
  for (int i = 0; i < 3; ++i)
    squad.push_back(
        &MakeShooter(scene(), Vec3{-10.f + 10.f * i, 0, -15}, &hero, {0.5f, 2.f, 0.f, 0.3f}));
  // Three fighters at two shots a second and 0.5 damage take about 6 points in this time, so the
  // hero is still alive when the lethal hit below lands.
  Seconds(2);
  for (ShooterAIController* ai : squad) EXPECT_EQ(ai->state(), AIState::attack);
  HealthOf(hero).TakeDamage(1000.f);
  ASSERT_TRUE(HealthOf(hero).isDead());
  // Noted before time runs on, so a shot fired during the reaction time after the death would show
  // up in the last comparison.
  std::vector<int> shots;
  for (ShooterAIController* ai : squad) shots.push_back(GunOf(*ai).shotsFired);
  // The reaction time of 0.3 s plus one frame of slack, by which each fighter must have looked
  // again.
  Seconds(0.3 + 1.0 / 60);
  for (ShooterAIController* ai : squad) EXPECT_EQ(ai->state(), AIState::idle);
  Seconds(5);
  for (std::size_t i = 0; i < squad.size(); ++i) EXPECT_EQ(GunOf(*squad[i]).shotsFired, shots[i]);
}

TEST_F(FighterTest, AFighterKilledOrKnockedDownMidBurstNeverFiresAgain) {
  for (bool ragdoll : {false, true}) {
    SCOPED_TRACE(ragdoll ? "ragdoll" : "killed");
    World w{DefaultOptions()};
    GameObject& hero = MakeTarget(w.scene(), Vec3{0, 0, 10});
    HealthOf(hero).maxHealth = 100000;
    // Raising the maximum is followed by a reset, which fills the current health up to it. The
    // hero then cannot die here, so the silence checked below must come from the fighter's own
    // end.
    HealthOf(hero).ResetHealth();
    ShooterAIController& ai = MakeShooter(w.scene(), Vec3{0, 0, 0}, &hero, {1.f, 5.f});
    auto controller = std::make_shared<AnimatorController>();
    // The two flags the test reads back; a single idle state is enough to carry them.
    controller->AddParameter("IsAiming", AnimatorParameterType::Bool);
    controller->AddParameter("IsDead", AnimatorParameterType::Bool);
    controller->AddLayer("Base").AddState("Idle", 1.f, true);
    Animator& anim = ai.gameObject().AddComponent<Animator>();
    anim.SetController(controller);
    w.RunFor(1.0, 1.f / 60);
    ASSERT_EQ(ai.state(), AIState::attack);
    EXPECT_TRUE(anim.GetBool("IsAiming"));
    // At five shots a second, about 0.75 s remain after the reaction time, enough for more than
    // two shots, so the fighter is stopped in the middle of its firing.
    EXPECT_GT(GunOf(ai).shotsFired, 2);
    // Two separate ways out of the fight: going limp without any damage, or losing all health.
    // Both must end in the dead state with the aiming flag cleared.
    if (ragdoll)
      ai.GetComponent<Ragdoll>()->ActivateRagdoll();
    else
      ai.ChangeHealth(-1000.f);
    // No tick lies between the fighter's end and this count, so the comparison covers the very
    // next frame too.
    const int shots = GunOf(ai).shotsFired;
    w.RunFor(3.0, 1.f / 60);
    EXPECT_EQ(GunOf(ai).shotsFired, shots);
    EXPECT_EQ(ai.state(), AIState::dead);
    EXPECT_TRUE(anim.GetBool("IsDead"));
    EXPECT_FALSE(anim.GetBool("IsAiming"));
  }
}

TEST_F(FighterTest, SeveralLethalHitsInOneFrameRaiseTheDeathEventOnce) {
  GameObject& hero = MakeTarget(scene(), Vec3{0, 0, 0});
  HealthController& health = HealthOf(hero);
  int deaths = 0, hits = 0;
  health.onDead.push_back([&deaths](HealthController&) { ++deaths; });
  health.onReceiveDamage.push_back([&hits](const Damage&) { ++hits; });
  // Reaction time 0: all three look and fire in the first frame.
  for (int i = 0; i < 3; ++i)
    MakeShooter(scene(), Vec3{-4.f + 4.f * i, 0, -10}, &hero, {60.f, 1.f, 0.f, 0.f});
  Frame();
  EXPECT_TRUE(health.isDead());
  EXPECT_EQ(deaths, 1);
  // The hero starts at 100: the first 60 leaves 40 and the second ends him.
  EXPECT_EQ(hits, 2);  // the second shot was lethal; nothing hits a dead hero
  // Goes straight to the health without a gun, so the dead hero himself must refuse the hit, not
  // just the fighters' choice of target. His health stays at zero and does not go below.
  ApplyHit(health, 50.f, nullptr, vec3::zero, "shot");
  Seconds(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 2);
  EXPECT_FLOAT_EQ(health.currentHealth(), 0.f);
}

TEST_F(FighterTest, ChasesThroughItsAgentThenAttacksAndSeesOnlyAheadUntilAlerted) {
  GameObject& hero = MakeTarget(scene(), Vec3{0, 0, -10});
  ShooterAIController& ai = MakeShooter(scene(), Vec3{0, 0, 0}, nullptr, {1.f, 1.f});
  // This fighter gets an agent, which it needs to follow the hero; the shooters in the other tests
  // stand where they are put.
  NavMeshAgent& agent = ai.gameObject().AddComponent<NavMeshAgent>();
  ai.stats.attackRange = 15.f;
  ai.stats.chaseSpeed = 5.f;
  // Unalerted, it found the hero by itself but he stands behind it.
  Seconds(2);
  // Having a target and having seen it are separate: the hero is known and within the range of 15,
  // but the fighter faces the other way, so it stays idle and unalerted.
  EXPECT_EQ(ai.currentTarget(), &hero);
  EXPECT_EQ(ai.state(), AIState::idle);
  EXPECT_FALSE(ai.alerted);
  // In front of it but out of attack range: seen, then chased.
  hero.transform().SetPosition(Vec3{0, 0, 40});
  Seconds(1);
  EXPECT_TRUE(ai.alerted);
  EXPECT_EQ(ai.state(), AIState::chase);
  EXPECT_GT(agent.velocity().z, 0.f);
  // From 40 units away down to the range of 15 is 25 units, or 5 s at the chase speed; the time
  // given also covers noticing him and planning the path.
  Seconds(6);
  EXPECT_EQ(ai.state(), AIState::attack);
  EXPECT_LE(Distance(ai.transform().position(), hero.transform().position()), 15.f);
  EXPECT_GT(GunOf(ai).shotsFired, 0);
}

TEST_F(FighterTest, MeleeStrikesOnlyInReach) {
  GameObject& hero = MakeTarget(scene(), Vec3{0, 0, 1.5f});
  GameObject& f = scene().Create("Bandit");
  f.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
  MeleeAIController& ai = f.AddComponent<MeleeAIController>();
  ai.stats.attackRange = 1.8f;
  ai.stats.attacksPerSecond = 1.f;
  ai.stats.meleeDamage = 7.f;
  ai.Engage(&hero);
  // The hero stands 1.5 units away, inside the reach of 1.8, and 2.5 s at one strike a second give
  // at least two.
  Seconds(2.5);
  EXPECT_EQ(ai.state(), AIState::attack);
  // Ties the damage to the strikes made, whatever their exact number: three strikes would leave
  // 100 - 21 = 79.
  EXPECT_FLOAT_EQ(HealthOf(hero).currentHealth(), 100.f - 7.f * ai.attacksMade());
  EXPECT_GE(ai.attacksMade(), 2);
  hero.transform().SetPosition(Vec3{0, 0, 30});  // no agent: it cannot follow
  Seconds(2);
  EXPECT_EQ(ai.state(), AIState::idle);
}

// Two officers with the city's numbers (2 damage, 0.55 shots a second, 2 degrees of
// spread, a look every 0.4 s) against a hero who stands 13 units away, and against
// one who circles them as fast as a swing carries him (15 units a second, 12 units
// out, 6 up): they aim where they saw him last, so the moving hero is hit far less.
TEST_F(FighterTest, AHeroMovingAtSwingSpeedIsHitFarLess) {
  // Runs the same minute in a fresh world and returns the health lost. The large maximum lets the
  // damage add up well past the point where an ordinary hero would have died.
  auto damageTaken = [](bool moving) {
    World w{DefaultOptions()};
    GameObject& hero = MakeTarget(w.scene(), Vec3{12, 6, 0});
    HealthController& health = HealthOf(hero);
    health.maxHealth = 100000;
    health.ResetHealth();
    // The range of 18 covers the whole circle: the farthest point is 14 units across and 6 up,
    // about 15.2 away. Misses therefore come from the aim and not from the hero leaving range.
    for (float x : {-2.f, 2.f})
      MakeShooter(w.scene(), Vec3{x, 0, 0}, &hero, {2.f, 0.55f, 2.f, 0.4f, 18.f});
    const float dt = 1.f / 60;
    // 3600 frames of 1/60 s, one minute.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (moving) {
        // Speed over radius gives 1.25 radians a second, so frame 60 is at angle 1.25. Taken from
        // the frame number and not summed up, so rounding does not pile up. Frame 0 is the spot
        // where the standing hero stays.
        const float angle = 15.f / 12.f * dt * static_cast<float>(frame);
        // Moved before the tick, so the fighters act on this frame's position.
        hero.transform().SetPosition(Vec3{12.f * std::cos(angle), 6, 12.f * std::sin(angle)});
      }
      w.Tick(dt);
    }
    return 100000.f - health.currentHealth();
  };
  const float standing = damageTaken(false);
  const float swinging = damageTaken(true);
  RecordProperty("standing", static_cast<int>(standing));
  RecordProperty("swinging", static_cast<int>(swinging));
  // Two guns at 0.55 shots a second fire about 66 shots in the minute, 132 damage if all hit, so
  // the bound asks for roughly three hits in four.
  EXPECT_GT(standing, 100.f);  // a minute standing still is a death
  EXPECT_LT(swinging, standing * 0.25f) << "standing " << standing << ", swinging " << swinging;
}

// What a shot along +z from the origin meets, with the target 10 units ahead.
TEST_F(FighterTest, AShotHitsTheFirstThingThatCanBeHit) {
  struct Case {
    const char* name;
    // Sets up the scene around the shot and returns the object that must be struck; null stands
    // for the hero himself.
    std::function<GameObject*(Scene&, GameObject& owner, GameObject& hero)> place;  // what is hit
  };
  const Case cases[] = {
      {"nothing between: the target", [](Scene&, GameObject&, GameObject&) { return nullptr; }},
      {"a wall stops it",
       [](Scene& s, GameObject&, GameObject&) {
         return &MakeWall(s, Vec3{0, 1, 5}, Vec3{4, 4, 1});
       }},
      {"an area trigger is passed",
       [](Scene& s, GameObject&, GameObject&) {
         GameObject& box = s.Create("AreaBox");
         box.transform().SetPosition(Vec3{0, 1, 5});
         BoxCollider& b = box.AddComponent<BoxCollider>();
         // A trigger with no health on it or above it: the shot goes on to the hero behind.
         b.isTrigger = true;
         b.size = Vec3{4, 4, 1};
         return static_cast<GameObject*>(nullptr);
       }},
      {"a pedestrian's marker trigger is hit",
       [](Scene& s, GameObject&, GameObject&) {
         GameObject& walker = s.Create("Pedestrian");
         walker.transform().SetPosition(Vec3{0, 0, 5});
         // The health is on the walker and the collider on its child. That makes this trigger
         // count as a target, unlike the bare area box, and the hit is credited to the walker.
         walker.AddComponent<DestructibleHealth>();
         GameObject& marker = s.Create("Wanted", &walker.transform());
         BoxCollider& b = marker.AddComponent<BoxCollider>();
         b.isTrigger = true;
         b.size = Vec3{0.8f, 2, 0.8f};
         b.center = Vec3{0, 1, 0};
         return &walker;
       }},
      {"a car is hit",
       [](Scene& s, GameObject&, GameObject&) {
         GameObject& car = s.Create("Car");
         car.transform().SetPosition(Vec3{0, 1, 5});
         car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4};
         car.AddComponent<DestructibleHealth>();
         return &car;
       }},
      {"the hero's trigger areas are not his body",
       [](Scene& s, GameObject&, GameObject& hero) {
         // His capsule is 0.4 wide to each side, so at x = 2 it spans 1.6 to 2.4 and clears the
         // ray at x = 0. The detector's radius of 3.5 does cross the ray, and only the wall at 30
         // may stop the shot.
         hero.transform().SetPosition(Vec3{2, 0, 10});  // the ray passes him by
         GameObject& detector = s.Create("CarDetector", &hero.transform());
         detector.transform().localPosition = Vec3{0, 1, 0};
         SphereCollider& area = detector.AddComponent<SphereCollider>();
         area.isTrigger = true;
         area.radius = 3.5f;
         return &MakeWall(s, Vec3{0, 1, 30}, Vec3{4, 4, 1});
       }},
      {"the shooter's own parts are passed",
       [](Scene& s, GameObject& owner, GameObject&) {
         GameObject& shield = s.Create("Shield", &owner.transform());
         shield.transform().SetPosition(Vec3{0, 1, 2});
         // Solid and directly in the line of fire: it is passed because it hangs below the owner
         // given to CastShot.
         shield.AddComponent<BoxCollider>().size = Vec3{2, 2, 0.2f};
         return static_cast<GameObject*>(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w{DefaultOptions()};
    GameObject& owner = w.scene().Create("Shooter");
    owner.AddComponent<HealthController>();
    GameObject& hero = MakeTarget(w.scene(), Vec3{0, 0, 10});
    GameObject* expected = c.place(w.scene(), owner, hero);
    // Fired at the height of the hero's capsule centre, with a range of 50 that also reaches the
    // wall at 30.
    const ShotHit hit = CastShot(Physics::Of(w), Vec3{0, 1, 0}, vec3::forward, 50.f,
                                 Physics::DefaultRaycastLayers, &owner);
    ASSERT_TRUE(hit.hit);
    // Scenery without health is recognised by its collider and must report no health. Anything
    // else is compared through the health's object, because the collider struck may sit on a
    // child, as the pedestrian's marker does.
    if (expected && !expected->GetComponent<HealthController>()) {
      EXPECT_EQ(&hit.collider->gameObject(), expected);
      EXPECT_EQ(hit.health, nullptr);
    } else {
      GameObject* struck = expected ? expected : &hero;
      ASSERT_NE(hit.health, nullptr);
      EXPECT_EQ(&hit.health->gameObject(), struck);
    }
  }
}

TEST_F(FighterTest, AMissileBlastsInsideItsRadiusOnly) {
  GameObject& launcher = scene().Create("Launcher");
  launcher.transform().SetPosition(Vec3{0, 1, 0});
  ShooterWeapon& w = launcher.AddComponent<ShooterWeapon>();
  w.kind = ShooterWeapon::Kind::missile;
  w.damage = 10.f;
  w.missileRadius = 3.f;
  w.missileSpeed = 40.f;
  // One unit thick and centred at 20.5, so its near face is at 20, where the missile's flight
  // ends.
  MakeWall(scene(), Vec3{0, 1, 20.5f}, Vec3{10, 4, 1});
  auto dummy = [this](Vec3 at) -> HealthController& {
    GameObject& d = scene().Create("Dummy");
    d.transform().SetPosition(at);
    d.AddComponent<SphereCollider>().radius = 0.3f;
    return d.AddComponent<HealthController>();
  };
  // The blast is at about (0, 1, 20). This dummy is some 2.2 units from it, inside the radius of
  // 3; the other is about 5.1 away, still outside when its own 0.3 is taken off.
  HealthController& near = dummy(Vec3{2, 1, 19});
  HealthController& far = dummy(Vec3{5, 1, 19});
  ASSERT_TRUE(w.Shoot());
  Missile* m = scene().FindObjectOfType<Missile>();
  ASSERT_NE(m, nullptr);
  // Turns false once the missile is removed, while the raw pointer may be used only up to the
  // blast.
  Ref<Missile> missile(m);
  Seconds(0.25);
  EXPECT_FALSE(m->exploded());  // 10 units flown of 20
  // 0.75 s at 40 units a second would be 30 units, well past the wall.
  Seconds(0.5);
  EXPECT_FALSE(missile);  // blasted and removed
  // The full 10 damage is taken although the dummy is not at the centre, so the blast does not
  // weaken with distance inside its radius.
  EXPECT_FLOAT_EQ(near.currentHealth(), 90.f);
  EXPECT_FLOAT_EQ(far.currentHealth(), 100.f);
  EXPECT_EQ(w.hits, 1);
}

}  // namespace
}  // namespace gw::test
