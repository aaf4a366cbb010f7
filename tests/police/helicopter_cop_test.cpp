/*
 * Flies the police helicopter through its set-up, approach, attack, climb over a wall and
 * destruction. A helper builds it with its weapons and turret, and the tests then advance time by
 * frames or by single steps of 0.02 s. It heads for a hover point above the hero, switches from
 * chasing to attacking within 30 units of that point, and fires one volley 2 s later. Obstacles
 * ahead replace the direct course with a climb.
 */
#include "police/helicopter_cop.hpp"

#include <gtest/gtest.h>

#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class HelicopterTest : public WorldTest {
 protected:
  // A helicopter with a machine gun, two missile launchers and a turret.
  HelicopterCop& MakeHeli(Vec3 at) {
    GameObject& heli = scene().Create("Heli");
    // Kept inactive until the weapons, turret and obstacle mask are assigned, so that its start-up
    // finds them all.
    heli.SetActive(false);
    heli.transform().SetPosition(at);
    heli.AddComponent<HealthController>();
    GameObject& gun = scene().Create("Metralleta", &heli.transform());
    GameObject& m1 = scene().Create("Misil1", &heli.transform());
    GameObject& m2 = scene().Create("Misil2", &heli.transform());
    GameObject& turret = scene().Create("Turret", &heli.transform());
    turret.AddComponent<LookAt>();
    HelicopterCop& cop = heli.AddComponent<HelicopterCop>();
    cop.metralleta = &gun.AddComponent<ShooterWeapon>();
    cop.lanzamisiles = {&m1.AddComponent<ShooterWeapon>(), &m2.AddComponent<ShooterWeapon>()};
    cop.Obstacles = LayerMask(LayerMask::GetMask({kObstacleLayer}));
    heli.SetActive(true);
    return cop;
  }
  // Horizontal-and-vertical distance to the hover point.
  float ToHover(const HelicopterCop& h, const GameObject& hero) {
    // Measures to a point above the hero, not to the hero, so height differences count towards the
    // attack range.
    return Distance(h.transform().position(), hero.transform().position() + Vec3{0, h.Altitude, 0});
  }
};

TEST_F(HelicopterTest, FirstFrameSetsUpWeaponsAndTurrets) {
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
  // Builds the chain from hero to spine, because the turret must aim at the spine and not at the
  // hero's root.
  GameObject& armature = scene().Create("Armature", &hero.transform());
  GameObject& hips = scene().Create("Hips", &armature.transform());
  GameObject& spine = scene().Create("Spine", &hips.transform());
  HelicopterCop& h = MakeHeli(Vec3{0, 10, 29});
  Frame();
  // The distance is kept squared: 30 * 30 = 900.
  EXPECT_FLOAT_EQ(h.MinDist, 900.f);
  EXPECT_FLOAT_EQ(h.MisilesInterval, 0.025f);
  EXPECT_FLOAT_EQ(h.metralleta->shootFrequency, 0.25f);
  EXPECT_FLOAT_EQ(h.lanzamisiles[1]->shootFrequency, 10.f);
  ASSERT_EQ(h.LookAtTarget.size(), 1u);
  EXPECT_EQ(h.LookAtTarget[0]->target.get(), &spine);
}

TEST_F(HelicopterTest, MovesFromThirtyOneUnitsAndNotInItsFirstStep) {
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
  // The hover point is (0, 10, 0), so the helicopter starts 31 away, just outside the range of 30.
  HelicopterCop& h = MakeHeli(Vec3{0, 10, 31});
  const Vec3 start = h.transform().position();
  world.Tick(0.02f);  // one physics step: no direction planned yet
  EXPECT_EQ(h.transform().position(), start);
  EXPECT_TRUE(h.isChasing);
  world.Tick(0.02f);
  EXPECT_LT(h.transform().position().z, start.z);
  // At 15 units per second, one step of 0.02 s covers 0.3.
  EXPECT_NEAR(start.z - h.transform().position().z, 15.f * 0.02f, 1e-4f);
  // Half a second of flight would cover 7.5 units, but steps of 0.3 take it from 31 to 29.8 in
  // four, where attacking begins and movement ends. Hence the narrow band of 29 to 30 below.
  Seconds(0.5);
  EXPECT_TRUE(h.isAttacking);
  EXPECT_FALSE(h.isChasing);
  EXPECT_LT(ToHover(h, hero), 30.f);
  EXPECT_GT(ToHover(h, hero), 29.f);
}

TEST_F(HelicopterTest, StopsAtTwentyNineAndFiresOneVolleyTwoSecondsLater) {
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
  // At 29 it is already in range, so the first step goes straight to attacking.
  HelicopterCop& h = MakeHeli(Vec3{0, 10, 29});
  const Vec3 start = h.transform().position();
  world.Tick(0.02f);
  EXPECT_TRUE(h.isAttacking);
  Seconds(1.9);
  EXPECT_EQ(h.metralleta->shotsFired, 0);
  // Just over 2 s have now passed since the attack began.
  Seconds(0.2);
  EXPECT_EQ(h.metralleta->shotsFired, 1);
  EXPECT_EQ(h.lanzamisiles[0]->shotsFired, 1);  // every volley includes the missiles
  EXPECT_EQ(h.lanzamisiles[1]->shotsFired, 1);
  EXPECT_EQ(h.metralleta->ammo, 1);  // ammunition given back
  Seconds(10);
  EXPECT_EQ(h.metralleta->shotsFired, 1);  // one volley per approach
  // Exact equality is intended: an attacking helicopter must not drift at all.
  EXPECT_EQ(h.transform().position(), start);
  (void)hero;
}

TEST_F(HelicopterTest, ClimbsOverAWallWithFreeSkyAbove) {
  MakeHero(scene(), Vec3{0, 0, -200});
  // A wall 15 ahead, 18 high and 60 wide, between the helicopter and the hero.
  MakeWall(scene(), Vec3{0, 9, -15}, Vec3{60, 18, 2});
  HelicopterCop& h = MakeHeli(Vec3{0, 10, 0});
  Frame();
  Seconds(0.5);
  EXPECT_TRUE(h.frontCol);
  EXPECT_FALSE(h.upCol);
  EXPECT_EQ(h.newDir, h.transform().up());
  EXPECT_NEAR(h.transform().position().z, 0.f, 1e-3f);  // straight up
  EXPECT_GT(h.transform().position().y, 10.f);
  // Straight up, re-planning every second, until the forward cast passes over the wall.
  while (h.frontCol) {
    Frame();
    // Ends the test if the way ahead never clears, which would otherwise loop forever.
    ASSERT_LT(world.time().time, 10.0);
    // Checked again after the frame, because in the frame that clears the wall the helicopter may
    // already move forward.
    if (h.frontCol) {
      EXPECT_NEAR(h.transform().position().z, 0.f, 1e-3f);
    }
  }
  // The lowest point of the forward cast is its centre minus its radius, and that has to lie above
  // the wall's top.
  EXPECT_GT(h.transform().position().y - h.frontSphereRad, 18.f);
  const float z = h.transform().position().z;
  Seconds(0.5);
  EXPECT_LT(h.transform().position().z, z - 5.f);  // flies on towards the hero
}

// Level flight never reaches a hover point high above: the helicopter climbs to it in
// open air as it descends to one below.
TEST_F(HelicopterTest, ClimbsAndDescendsTowardsTheHoverPointInOpenAir) {
  struct Case {
    float heroHeight;
    float heliHeight;
  };
  // The hover points lie at 60 and 10. The first is above the helicopter's 25 and calls for a
  // climb, the second is below its 80 and calls for a descent.
  for (const Case c : {Case{50, 25}, Case{0, 80}}) {
    GameObject& hero = MakeHero(scene(), Vec3{0, c.heroHeight, -150});
    HelicopterCop& h = MakeHeli(Vec3{0, c.heliHeight, 0});
    Seconds(1.5);
    const float y = h.transform().position().y;
    if (c.heroHeight + 10 > c.heliHeight)
      EXPECT_GT(y, c.heliHeight);
    else
      EXPECT_LT(y, c.heliHeight);
    // The longer route is about 166 units. Covering all but the last 30 at 15 units per second
    // takes about 9 s, so this wait leaves ample margin.
    Seconds(20);
    EXPECT_TRUE(h.isAttacking) << "hero at " << c.heroHeight;
    EXPECT_LT(ToHover(h, hero), 30.f);
    // Both are removed, and a frame is run, so that the next case starts with one hero and one
    // helicopter.
    scene().Destroy(hero);
    scene().Destroy(h.gameObject());
    Frame();
  }
}

TEST_F(HelicopterTest, ShotDownRemovesTheComponentAndKeepsTheWreck) {
  MakeHero(scene(), Vec3{0, 0, -300});
  HelicopterCop& h = MakeHeli(Vec3{0, 10, 0});
  Ref<GameObject> wreck(&h.gameObject());
  // Taken while the component still exists. After its removal the plain reference must not be
  // read, so the last checks go through these two.
  Ref<HelicopterCop> cop(&h);
  Seconds(1);
  wreck->GetComponent<HealthController>()->ChangeHealth(-1000);
  // Death is flagged inside the health change itself, before any frame runs, while the component
  // is still there to be read.
  EXPECT_TRUE(h.isDead);
  Seconds(0.1);
  EXPECT_FALSE(cop);
  EXPECT_TRUE(wreck);
}

}  // namespace
}  // namespace gw::test
