// One frame of the police city: pedestrian spawners with 100..800 walkers in shown
// areas, the wanted manager at level 5 with its cars, officers and helicopters, area
// boxes around the hero and street furniture. The cost per frame should grow with the
// walkers, no faster than linearly.
#include <benchmark/benchmark.h>

#include <chrono>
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

// An officer with a gun; `fights` false leaves it the same but blind (it stands idle).
GameObject& Officer(Scene& scene, Transform& root, Wanted::Enemy type, bool fights) {
  GameObject& cop = Template(scene, root, "Officer");
  cop.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
  cop.AddComponent<Ragdoll>();
  cop.AddComponent<NavMeshAgent>();
  GameObject& gun = scene.Create("Pistol", &cop.transform());
  gun.transform().localPosition = Vec3{0.3f, 1.4f, 0.5f};
  ShooterWeapon& w = gun.AddComponent<ShooterWeapon>();
  w.damage = 2.f;
  w.spread = 2.f;
  ShooterAIController& ai = cop.AddComponent<ShooterAIController>();
  ai.stats.attackRange = 18.f;
  ai.stats.attacksPerSecond = 0.55f;
  ai.stats.detectRange = fights ? 60.f : 0.f;
  ai.obstacleLayers = LayerMask::GetMask({0, 11});
  ai.weapon = &w;
  Marker(scene, cop, type);
  return cop;
}

GameObject& Heli(Scene& scene, Transform& root) {
  GameObject& h = Template(scene, root, "Heli");
  h.AddComponent<HealthController>();
  GameObject& turret = scene.Create("Turret", &h.transform());
  turret.AddComponent<LookAt>();
  HelicopterCop& cop = h.AddComponent<HelicopterCop>();
  ShooterWeapon& gun = scene.Create("Gun", &turret.transform()).AddComponent<ShooterWeapon>();
  gun.damage = 3.f;
  cop.metralleta = &gun;
  for (const char* name : {"M1", "M2"}) {
    ShooterWeapon& m = scene.Create(name, &turret.transform()).AddComponent<ShooterWeapon>();
    m.kind = ShooterWeapon::Kind::missile;
    m.damage = 3.f;
    m.missileRadius = 3.f;
    cop.lanzamisiles.emplace_back(&m);
  }
  cop.Obstacles = LayerMask(LayerMask::GetMask({11}));
  return h;
}

struct City {
  std::unique_ptr<World> world;
  std::vector<SpawnerSimpleIA*> spawners;
};

City BuildCity(int walkers, bool fights = false) {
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
  // He never falls: the fight goes on for the whole run.
  HealthController& health = hero.AddComponent<HealthController>();
  health.maxHealth = 2000000000;
  health.ResetHealth();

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
  gwm.cops = &Officer(scene, root, Wanted::Enemy::cop, fights);
  gwm.swats = &Officer(scene, root, Wanted::Enemy::specialCop, fights);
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

// The level-5 frame with 400 walkers, six officers, four special units and two
// helicopters fighting the hero, against the same frame with the fighters idle: both
// worlds are stepped in turn in one run, and the counter `ratio` is fight / idle.
void BM_FightFrame(benchmark::State& state) {
  City fight = BuildCity(400, true);
  City idle = BuildCity(400, false);
  using Clock = std::chrono::steady_clock;
  Clock::duration fightTime{}, idleTime{};
  const int shotsBefore = [&] {
    int n = 0;
    for (ShooterWeapon* w : fight.world->scene().FindObjectsOfType<ShooterWeapon>())
      n += w->shotsFired;
    return n;
  }();
  // In turn, which world goes first alternates, so neither always finds the caches
  // the other left.
  bool fightFirst = true;
  auto step = [](City& c, Clock::duration& total) {
    const auto t0 = Clock::now();
    c.world->Tick(1.f / 60);
    total += Clock::now() - t0;
  };
  for (auto _ : state) {
    if (fightFirst) {
      step(fight, fightTime);
      step(idle, idleTime);
    } else {
      step(idle, idleTime);
      step(fight, fightTime);
    }
    fightFirst = !fightFirst;
  }
  int attacking = 0, fighters = 0, shots = 0;
  for (AIController* ai : fight.world->scene().FindObjectsOfType<AIController>()) {
    ++fighters;
    if (ai->state() == AIState::attack) ++attacking;
  }
  for (ShooterWeapon* w : fight.world->scene().FindObjectsOfType<ShooterWeapon>())
    shots += w->shotsFired;
  const double n = static_cast<double>(state.iterations());
  state.counters["fight_us"] = std::chrono::duration<double, std::micro>(fightTime).count() / n;
  state.counters["idle_us"] = std::chrono::duration<double, std::micro>(idleTime).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(fightTime).count() /
                            std::chrono::duration<double>(idleTime).count();
  state.counters["fighters"] = fighters;
  state.counters["attacking"] = attacking;
  state.counters["shots_per_s"] = (shots - shotsBefore) / (n / 60.0);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
