// Police units that fight: friendly fire is no crime, and the helicopter's volley hits
// through its turret, its missiles blasting within their radius only.
#include <gtest/gtest.h>

#include "platform/ai/look_at.hpp"
#include "platform/ai/missile.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "police/helicopter_cop.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class FightingTest : public WorldTest {
 protected:
  void SetUp() override {
    rig = MakeWanted(scene());
    Frame();
  }
  GlobalWanted& gwm() { return *rig.manager; }

  // A gun of the given owner at the given place, aimed along +z.
  ShooterWeapon& Gun(GameObject& owner, Vec3 at) {
    GameObject& g = scene().Create("Gun", &owner.transform());
    g.transform().SetPosition(at);
    ShooterWeapon& w = g.AddComponent<ShooterWeapon>();
    w.damage = 200.f;
    w.ammo = 10;
    return w;
  }
  // A pedestrian: its body is only its crime marker's trigger.
  GameObject& Pedestrian(Vec3 at) {
    GameObject& p = scene().Create("Pedestrian");
    p.transform().SetPosition(at);
    p.AddComponent<DestructibleHealth>();
    AddMarker(scene(), p, Wanted::Enemy::civil);
    p.transform().Find("Wanted")->gameObject().GetComponent<BoxCollider>()->size = {0.8f, 4, 0.8f};
    return p;
  }
  WantedRig rig;
};

// The same kill of a pedestrian, by an officer's stray shot and by the hero's gun.
TEST_F(FightingTest, OnlyTheHerosShotsAreCrimes) {
  struct Case {
    const char* shooter;
    float points;
  };
  for (const Case c : {Case{"officer", 0.f}, Case{"hero", 1.f}}) {
    SCOPED_TRACE(c.shooter);
    gwm().RemoveAllWanted();
    Frame();
    const bool byHero = std::string(c.shooter) == "hero";
    GameObject& shooter = byHero ? MakeHero(scene(), Vec3{0, 0, 0}) : scene().Create("Officer");
    if (!byHero) {
      shooter.AddComponent<Ragdoll>();
      shooter.AddComponent<ShooterAIController>();
    }
    GameObject& walker = Pedestrian(Vec3{0, 0, 6});
    Frame();
    ASSERT_TRUE(Gun(shooter, Vec3{0, 1, 0}).Shoot());
    Frame();
    EXPECT_TRUE(walker.GetComponent<DestructibleHealth>()->isDead());
    EXPECT_FLOAT_EQ(gwm().wantedValue, c.points);
    scene().Destroy(shooter);
    scene().Destroy(walker);
    Frame();
  }
}

// An officer whose shots kill another officer in the line of fire adds no points.
TEST_F(FightingTest, AnOfficerKilledByAnotherOfficerAddsNoPoints) {
  GameObject& shooter = scene().Create("Officer");
  shooter.AddComponent<ShooterAIController>();
  GameObject& victim = scene().Create("Victim");
  victim.transform().SetPosition(Vec3{0, 0, 6});
  victim.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
  victim.AddComponent<Ragdoll>();
  auto& health = victim.AddComponent<ShooterAIController>();
  AddMarker(scene(), victim, Wanted::Enemy::cop);
  Frame();
  ShooterWeapon& gun = Gun(shooter, Vec3{0, 1, 0});
  gun.Shoot();
  gun.Shoot();
  Frame();
  EXPECT_TRUE(health.isDead());
  EXPECT_FLOAT_EQ(gwm().wantedValue, 0.f);
}

TEST_F(FightingTest, TheHelicopterAtHoverHitsThroughItsTurretAndItsMissilesBlastNearby) {
  GameObject& hero = MakeHero(scene(), Vec3{0, 0, 0});
  hero.GetComponent<CapsuleCollider>()->center = Vec3{0, 1, 0};
  HealthController& heroHealth = hero.AddComponent<HealthController>();
  auto dummy = [this](Vec3 at) -> HealthController& {
    GameObject& d = scene().Create("Bystander");
    d.transform().SetPosition(at);
    d.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    return d.AddComponent<HealthController>();
  };
  HealthController& near = dummy(Vec3{2.5f, 0, 0});
  HealthController& far = dummy(Vec3{6, 0, 0});
  MakeWall(scene(), Vec3{0, -0.5f, 0}, Vec3{100, 1, 100}, "Ground");

  GameObject& heli = scene().Create("Heli");
  heli.SetActive(false);
  heli.transform().SetPosition(Vec3{0, 10, 25});
  heli.AddComponent<HealthController>();
  GameObject& turret = scene().Create("Turret", &heli.transform());
  turret.AddComponent<LookAt>();
  HelicopterCop& cop = heli.AddComponent<HelicopterCop>();
  ShooterWeapon& gun =
      scene().Create("Metralleta", &turret.transform()).AddComponent<ShooterWeapon>();
  gun.damage = 3.f;
  cop.metralleta = &gun;
  for (const char* name : {"Misil1", "Misil2"}) {
    ShooterWeapon& w = scene().Create(name, &turret.transform()).AddComponent<ShooterWeapon>();
    w.kind = ShooterWeapon::Kind::missile;
    w.damage = 10.f;
    w.missileRadius = 3.f;
    cop.lanzamisiles.emplace_back(&w);
  }
  cop.Obstacles = LayerMask(LayerMask::GetMask({kObstacleLayer}));
  heli.SetActive(true);

  Seconds(1.9);
  EXPECT_TRUE(cop.isAttacking);
  EXPECT_FLOAT_EQ(heroHealth.currentHealth(), 100.f);
  Seconds(0.2);  // the volley: the gun's shot at once, the missiles on their way
  EXPECT_EQ(gun.shotsFired, 1);
  EXPECT_EQ(gun.lastShot.struck.get(), &hero);
  EXPECT_FLOAT_EQ(heroHealth.currentHealth(), 97.f);
  Seconds(1.5);
  EXPECT_EQ(scene().FindObjectOfType<Missile>(), nullptr);
  EXPECT_FLOAT_EQ(heroHealth.currentHealth(), 77.f);  // two blasts of 10
  EXPECT_FLOAT_EQ(near.currentHealth(), 80.f);
  EXPECT_FLOAT_EQ(far.currentHealth(), 100.f);
  Seconds(5);  // one volley per attack phase
  EXPECT_EQ(gun.shotsFired, 1);
}

}  // namespace
}  // namespace gw::test
