#pragma once

// Small scene builders for the police tests: the hero, the wanted manager with its
// templates, units and walls.

#include <string_view>

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ai/self_destruct.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/world.hpp"
#include "police/global_wanted.hpp"
#include "police/move_destination.hpp"
#include "police/wanted.hpp"

namespace gw::test {

inline constexpr int kObstacleLayer = 9;
inline const Vec3 kCarSpawn{12.83f, 0.05f, -29.75f};
inline const Vec3 kHeliSpawn{-11.f, 25.f, 23.f};

// The hero: "Protagonista", tagged "Player", a capsule and a body that does not fall.
inline GameObject& MakeHero(Scene& scene, Vec3 at, std::string_view name = "Protagonista") {
  GameObject& hero = scene.Create(name, Tag{"Player"}, Layer{8});
  hero.transform().SetPosition(at);
  hero.AddComponent<CapsuleCollider>();
  Rigidbody& rb = hero.AddComponent<Rigidbody>();
  rb.useGravity = false;
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  return hero;
}

// A solid box on the obstacle layer.
inline GameObject& MakeWall(Scene& scene, Vec3 center, Vec3 size, std::string_view name = "Wall") {
  GameObject& wall = scene.Create(name, Tag{"Untagged"}, Layer{kObstacleLayer});
  wall.transform().SetPosition(center);
  wall.AddComponent<BoxCollider>().size = size;
  return wall;
}

// An inactive template object (copies start inactive; the spawner activates them).
inline GameObject& MakeTemplate(Scene& scene, std::string_view name) {
  GameObject& t = scene.Create(name);
  t.SetActive(false);
  return t;
}

// A unit's crime marker on a child trigger of the unit.
inline Wanted& AddMarker(Scene& scene, GameObject& unit, Wanted::Enemy type) {
  GameObject& child = scene.Create("Wanted", &unit.transform());
  child.AddComponent<BoxCollider>().isTrigger = true;
  Wanted& w = child.AddComponent<Wanted>();
  w.type = type;
  return w;
}

inline GameObject& MakeCarTemplate(Scene& scene, std::string_view name, Wanted::Enemy type) {
  GameObject& car = MakeTemplate(scene, name);
  car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4};
  Rigidbody& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1500;
  car.AddComponent<NavMeshAgent>();
  car.AddComponent<SelfDestruct>().SetEnabled(false);
  car.AddComponent<DestructibleHealth>();
  car.AddComponent<MoveDestination>();
  AddMarker(scene, car, type);
  return car;
}

inline GameObject& MakeOfficerTemplate(Scene& scene, std::string_view name, Wanted::Enemy type) {
  GameObject& cop = MakeTemplate(scene, name);
  cop.AddComponent<CapsuleCollider>();
  cop.AddComponent<Ragdoll>();
  cop.AddComponent<MeleeAIController>();
  AddMarker(scene, cop, type);
  return cop;
}

struct WantedRig {
  GameObject* object = nullptr;
  GlobalWanted* manager = nullptr;
  std::vector<Image*> stars;
  Button* button = nullptr;
  GameObject* adIcon = nullptr;
};

// The wanted manager with five star images, its button and icon, and templates of
// every kind of unit (helicopter template: an empty object unless heli is given).
inline WantedRig MakeWanted(Scene& scene, int decreaseTime = 10, GameObject* heli = nullptr) {
  WantedRig rig;
  GameObject& go = scene.Create("GlobalWanted");
  go.SetActive(false);
  GlobalWanted& gwm = go.AddComponent<GlobalWanted>();
  gwm.decreaseTime = decreaseTime;
  gwm.spawnObstacles = LayerMask(LayerMask::GetMask({kObstacleLayer}));
  for (int i = 0; i < 5; ++i) {
    GameObject& s = scene.Create("Star" + std::to_string(i));
    Image& img = s.AddComponent<Image>();
    img.fillAmount = 0.f;
    gwm.stars.emplace_back(&img);
    rig.stars.push_back(&img);
  }
  GameObject& b = scene.Create("RemoveWanted");
  rig.button = &b.AddComponent<Button>();
  gwm.removeWantedAdButton = rig.button;
  rig.adIcon = &scene.Create("AdIcon");
  gwm.AdIcon = rig.adIcon;
  gwm.copCars = &MakeCarTemplate(scene, "CopCar", Wanted::Enemy::copCar);
  gwm.swatCars = &MakeCarTemplate(scene, "SwatCar", Wanted::Enemy::swatCar);
  gwm.cops = &MakeOfficerTemplate(scene, "Cop", Wanted::Enemy::cop);
  gwm.swats = &MakeOfficerTemplate(scene, "Swat", Wanted::Enemy::specialCop);
  gwm.helis = heli ? heli : &MakeTemplate(scene, "Heli");
  go.SetActive(true);
  rig.object = &go;
  rig.manager = &gwm;
  return rig;
}

inline int Live(const std::vector<Ref<GameObject>>& list) {
  int n = 0;
  for (const auto& r : list)
    if (r) ++n;
  return n;
}

}  // namespace gw::test
