// One frame of the police city: pedestrian spawners with 100..800 walkers in shown
// areas, the wanted manager at level 5 with its cars, officers and helicopters, area
// boxes around the hero and street furniture. The cost per frame should grow with the
// walkers, no faster than linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "loot/respawn_furniture.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/look_at.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ai/self_destruct.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"
#include "police/global_wanted.hpp"
#include "police/helicopter_cop.hpp"
#include "police/move_destination.hpp"
#include "police/people_trigger.hpp"
#include "police/simple_ia.hpp"
#include "police/spawner_simple_ia.hpp"
#include "police/wanted.hpp"

namespace gw {
namespace {

constexpr int kWaypoints = 5;  // an area holds 10 walkers

void Marker(Scene& scene, GameObject& unit, Wanted::Enemy type) {
  GameObject& child = scene.Create("Wanted", &unit.transform());
  child.SetLayer(unit.layer());
  child.AddComponent<BoxCollider>().isTrigger = true;
  child.AddComponent<Wanted>().type = type;
}

GameObject& Template(Scene& scene, Transform& root, std::string_view name) {
  return scene.Create(name, &root);
}

GameObject& Car(Scene& scene, Transform& root, Wanted::Enemy type) {
  GameObject& car = Template(scene, root, "PoliceCar");
  car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4.5f};
  car.AddComponent<Rigidbody>().mass = 1500;
  car.AddComponent<NavMeshAgent>();
  car.AddComponent<SelfDestruct>().SetEnabled(false);
  car.AddComponent<DestructibleHealth>();
  car.AddComponent<MoveDestination>();
  Marker(scene, car, type);
  return car;
}

GameObject& Officer(Scene& scene, Transform& root, Wanted::Enemy type) {
  GameObject& cop = Template(scene, root, "Officer");
  cop.AddComponent<CapsuleCollider>();
  cop.AddComponent<Ragdoll>();
  cop.AddComponent<ShooterAIController>();
  Marker(scene, cop, type);
  return cop;
}

GameObject& Heli(Scene& scene, Transform& root) {
  GameObject& h = Template(scene, root, "Heli");
  h.AddComponent<HealthController>();
  GameObject& gun = scene.Create("Gun", &h.transform());
  scene.Create("Turret", &h.transform()).AddComponent<LookAt>();
  HelicopterCop& cop = h.AddComponent<HelicopterCop>();
  cop.metralleta = &gun.AddComponent<ShooterWeapon>();
  cop.lanzamisiles = {&scene.Create("M1", &h.transform()).AddComponent<ShooterWeapon>(),
                      &scene.Create("M2", &h.transform()).AddComponent<ShooterWeapon>()};
  cop.Obstacles = LayerMask(LayerMask::GetMask({11}));
  return h;
}

struct City {
  std::unique_ptr<World> world;
  std::vector<SpawnerSimpleIA*> spawners;
};

City BuildCity(int walkers) {
  City city;
  WorldOptions options;
  options.seed = 11;
  city.world = std::make_unique<World>(std::move(options));
  World& world = *city.world;
  Scene& scene = world.scene();
  world.services().Set(std::make_unique<NavMesh>()).AddArea({-1000, -1000}, {1000, 1000});

  GameObject& hero = scene.Create("Protagonista", Tag{"Player"}, Layer{8});
  hero.transform().SetPosition(Vec3{0, 0, 0});
  hero.AddComponent<CapsuleCollider>();
  hero.AddComponent<Rigidbody>().isKinematic = true;

  GameObject& templates = scene.Create("Templates");
  templates.SetActive(false);
  Transform& root = templates.transform();
  GameObject& manager = scene.Create("GlobalWanted");
  manager.SetActive(false);
  GlobalWanted& gwm = manager.AddComponent<GlobalWanted>();
  gwm.decreaseTime = 1000;
  gwm.spawnObstacles = LayerMask(LayerMask::GetMask({11}));
  gwm.copCars = &Car(scene, root, Wanted::Enemy::copCar);
  gwm.swatCars = &Car(scene, root, Wanted::Enemy::swatCar);
  gwm.cops = &Officer(scene, root, Wanted::Enemy::cop);
  gwm.swats = &Officer(scene, root, Wanted::Enemy::specialCop);
  gwm.helis = &Heli(scene, root);
  manager.SetActive(true);

  // Walkers carry a kinematic body (their colliders move with them) on a layer that
  // neither the area boxes nor other walkers report contacts with.
  constexpr int kWalkerLayer = 13, kBoxLayer = 12;
  Physics::Of(world).IgnoreLayerCollision(kWalkerLayer, kBoxLayer);
  Physics::Of(world).IgnoreLayerCollision(kWalkerLayer, kWalkerLayer);
  GameObject& walker = Template(scene, root, "Pedestrian");
  walker.SetLayer(kWalkerLayer);
  walker.AddComponent<NavMeshAgent>();
  walker.AddComponent<Rigidbody>().isKinematic = true;
  walker.AddComponent<DestructibleHealth>();
  walker.AddComponent<SimpleIA>();
  Marker(scene, walker, Wanted::Enemy::civil);

  const int areas = walkers / (2 * kWaypoints);
  for (int sp = 0; sp < 2; ++sp) {
    GameObject& go = scene.Create("Spawner" + std::to_string(sp));
    go.SetActive(false);
    SpawnerSimpleIA& s = go.AddComponent<SpawnerSimpleIA>();
    s.prefabIA.emplace_back(&walker);
    for (int a = sp; a < areas; a += 2) {
      // Areas on a grid of rows 20 units apart, 40 units long.
      const Vec3 start{-400.f + 50.f * static_cast<float>(a % 16), 0,
                       -400.f + 20.f * static_cast<float>(a / 16)};
      GameObject& ao = scene.Create("Area");
      WaypointArea& area = ao.AddComponent<WaypointArea>();
      for (int i = 0; i < kWaypoints; ++i) area.waypoints.push_back({start + Vec3{10.f * i, 0, 0}});
      s.waypoints.emplace_back(&area);
      GameObject& box = scene.Create("Box", Tag{"Untagged"}, Layer{kBoxLayer});
      box.SetActive(false);
      box.transform().SetPosition(start + Vec3{20, 0, 0});
      BoxCollider& bc = box.AddComponent<BoxCollider>();
      bc.isTrigger = true;
      bc.size = Vec3{60, 6, 16};
      s.peopleTrigger.emplace_back(&box.AddComponent<PeopleTrigger>());
      box.SetActive(true);
    }
    s.spawner.resize(s.waypoints.size());
    go.SetActive(true);
    city.spawners.push_back(&s);
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& p = scene.Create(i % 2 ? "StreetLight" : "Bench");
    p.SetActive(false);
    p.transform().SetPosition(Vec3{-100.f + 10.f * i, 1, 30});
    p.AddComponent<BoxCollider>();
    p.AddComponent<RespawnFurniture>();
    p.SetActive(true);
  }
  // Load, then show every area (the worst case: all walkers walk).
  for (int i = 0; i < 5000; ++i) {
    world.Tick(1.f / 60);
    bool done = true;
    for (SpawnerSimpleIA* s : city.spawners) done = done && s->curLoadedStatus >= 1.f;
    if (done) break;
  }
  for (SpawnerSimpleIA* s : city.spawners)
    for (const auto& a : s->waypoints) a->gameObject().SetActive(true);
  gwm.AddWantedValue(30);
  world.RunFor(10);  // police on their way, helicopters flying
  return city;
}

void BM_CityFrame(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  City city = BuildCity(walkers);
  int present = 0;
  for (SpawnerSimpleIA* s : city.spawners) present += s->totalSpawns();
  for (auto _ : state) city.world->Tick(1.f / 60);
  state.counters["walkers"] = present;
  state.SetComplexityN(walkers);
}
BENCHMARK(BM_CityFrame)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
