/*
 * Assembles the police units from components under a given root and hands them to the wanted
 * manager as templates to copy. BuildPoliceTemplates runs the builders, and AssignTo then passes
 * on the pointers it returned. Parts are joined in two ways: the helicopter's weapons are linked
 * here by pointer, while a car's marker and the helicopter's health and look-at part are found
 * through the object tree when the unit's own Start runs.
 */
#include "police/police_templates.hpp"

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/look_at.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ai/self_destruct.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"
#include "police/global_wanted.hpp"
#include "police/helicopter_cop.hpp"
#include "police/move_destination.hpp"

namespace gw {

// Overwrites all five templates, so call it on a built set: a default PoliceTemplates would
// replace them with nulls.
void PoliceTemplates::AssignTo(GlobalWanted& manager) const {
  manager.copCars = copCar;
  manager.swatCars = swatCar;
  manager.cops = cop;
  manager.swats = swat;
  manager.helis = helicopter;
}

Wanted& AddCrimeMarker(Scene& scene, GameObject& unit, Wanted::Enemy type, Vec3 size) {
  GameObject& child = scene.Create("Wanted", &unit.transform());
  child.SetLayer(unit.layer());
  BoxCollider& box = child.AddComponent<BoxCollider>();
  // A trigger reports overlaps without pushing, so the marker can be larger than the body it
  // surrounds.
  box.isTrigger = true;
  box.size = size;
  Wanted& w = child.AddComponent<Wanted>();
  w.type = type;
  return w;
}

GameObject& CarTemplate(Scene& scene, Transform& root, std::string_view name, Wanted::Enemy type) {
  GameObject& car = scene.Create(name, &root);
  car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4.5f};
  // MoveDestination saves this mass, removes the body for the drive and restores it on arrival.
  car.AddComponent<Rigidbody>().mass = 1500;
  car.AddComponent<NavMeshAgent>();
  // Starts switched off; MoveDestination enables it with a 5 s delay once the car has arrived.
  car.AddComponent<SelfDestruct>().SetEnabled(false);
  car.AddComponent<DestructibleHealth>().maxHealth = 300;
  car.AddComponent<MoveDestination>();
  // Slightly larger than the car: 2.2 wide against 2 leaves 0.1 on either side. The type also
  // decides which officers MoveDestination lets out.
  AddCrimeMarker(scene, car, type, Vec3{2.2f, 1.6f, 4.7f});
  return car;
}

GameObject& FighterTemplate(Scene& scene, Transform& root, std::string_view name,
                            Wanted::Enemy type, const UnitTuning& tuning, int sightObstacles) {
  GameObject& f = scene.Create(name, &root);
  f.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
  f.AddComponent<Ragdoll>();
  MakeFighter(f, tuning, sightObstacles);
  AddCrimeMarker(scene, f, type, Vec3{0.8f, 2, 0.8f});
  return f;
}

// The gun and the two launchers sit on the turret, which the look-at part keeps
// turned to the hero, so every shot is aimed through it.
GameObject& HelicopterTemplate(Scene& scene, Transform& root, const HelicopterTuning& t,
                               int obstacles) {
  GameObject& h = scene.Create("PoliceHelicopter", &root);
  h.AddComponent<HealthController>().maxHealth = 1000;
  GameObject& turret = scene.Create("Turret", &h.transform());
  turret.transform().localPosition = Vec3{0, -1.5f, 2};
  // HelicopterCop's Start finds this part among the children and gives it the hero's spine as
  // target.
  turret.AddComponent<LookAt>();
  GameObject& gun = scene.Create("Metralleta", &turret.transform());
  GameObject& m1 = scene.Create("Lanzamisiles1", &turret.transform());
  GameObject& m2 = scene.Create("Lanzamisiles2", &turret.transform());
  m1.transform().localPosition = Vec3{-1, 0, 0};
  m2.transform().localPosition = Vec3{1, 0, 0};
  HelicopterCop& cop = h.AddComponent<HelicopterCop>();
  ShooterWeapon& mg = gun.AddComponent<ShooterWeapon>();
  mg.damage = t.gunDamage;
  mg.spread = t.gunSpread;
  mg.range = t.gunRange;
  cop.metralleta = &mg;
  for (GameObject* m : {&m1, &m2}) {
    ShooterWeapon& w = m->AddComponent<ShooterWeapon>();
    w.kind = ShooterWeapon::Kind::missile;
    w.damage = t.missileDamage;
    w.missileRadius = t.missileRadius;
    w.missileSpeed = t.missileSpeed;
    w.spread = t.missileSpread;
    cop.lanzamisiles.emplace_back(&w);
  }
  cop.Obstacles = LayerMask(obstacles);
  AddCrimeMarker(scene, h, Wanted::Enemy::helicopter, Vec3{4, 3, 8});
  return h;
}

PoliceTemplates BuildPoliceTemplates(Scene& scene, Transform& root,
                                     const PoliceTemplateOptions& options) {
  const FighterTuning& fight = options.fighters;
  // Plain pointers that own nothing: the objects belong to the scene, so the set is valid only
  // while they exist.
  PoliceTemplates t;
  t.copCar = &CarTemplate(scene, root, "PoliceCar", Wanted::Enemy::copCar);
  t.swatCar = &CarTemplate(scene, root, "SwatVan", Wanted::Enemy::swatCar);
  t.cop = &FighterTemplate(scene, root, "PoliceOfficer", Wanted::Enemy::cop, fight.cop,
                           options.sightObstacles);
  t.swat = &FighterTemplate(scene, root, "SwatOfficer", Wanted::Enemy::specialCop, fight.specialCop,
                            options.sightObstacles);
  t.helicopter = &HelicopterTemplate(scene, root, fight.helicopter, options.helicopterObstacles);
  return t;
}

}  // namespace gw
