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
#include "police/police_templates.hpp"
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

// A unit's crime marker on a child trigger of the unit (a 1 x 1 x 1 box).
inline Wanted& AddMarker(Scene& scene, GameObject& unit, Wanted::Enemy type) {
  return AddCrimeMarker(scene, unit, type, Vec3{1, 1, 1});
}

struct WantedRig {
  GameObject* object = nullptr;
  // The inactive root of the unit templates.
  Transform* templates = nullptr;
  GlobalWanted* manager = nullptr;
  std::vector<Image*> stars;
  Button* button = nullptr;
  GameObject* adIcon = nullptr;
};

// The wanted manager with five star images, its button and icon, and the city's unit
// templates.
inline WantedRig MakeWanted(Scene& scene, int decreaseTime = 10) {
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
  GameObject& root = scene.Create("PoliceTemplates");
  root.SetActive(false);
  rig.templates = &root.transform();
  BuildPoliceTemplates(scene, root.transform()).AssignTo(gwm);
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
