// Ray casts against a city of static boxes (blocks of buildings on a street grid) at
// 1,000, 10,000 and 100,000 colliders, through the spatial index, with a brute-force
// loop over the same shapes at 1,000 and 10,000 to show how the cost grows. Each
// iteration is one ray, so the time per iteration is the time per ray.
//
// BM_RayScale measures how the cost of one ray grows from 1,000 to 100,000 colliders
// in rounds that alternate between the two cities in this one process, so that a
// shared machine's slow spells fall on both sides alike; at the end it prints the
// median CPU time per ray of each city over the rounds and their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace {

using namespace gw;

struct City {
  std::unique_ptr<World> world;
  std::vector<WorldShape> shapes;  // for the brute-force baseline
  struct R {
    Vec3 origin, dir;
  };
  std::vector<R> rays;
};

// Buildings of 20 × 20 and 10 to 80 high, 30 apart (10-unit streets), in a square grid.
City& CityOf(int boxes) {
  static std::map<int, City> cities;
  auto it = cities.find(boxes);
  if (it != cities.end()) return it->second;
  City& c = cities[boxes];
  WorldOptions options;
  options.seed = 7;
  c.world = std::make_unique<World>(std::move(options));
  std::mt19937 rng(1234u);
  std::uniform_real_distribution<float> height(10, 80);
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  for (int i = 0; i < boxes; ++i) {
    float x = static_cast<float>(i % side) * 30.f, z = static_cast<float>(i / side) * 30.f;
    float h = height(rng);
    GameObject& g = c.world->scene().Create("Building");
    g.transform().SetPosition({x, h * 0.5f, z});
    g.AddComponent<BoxCollider>().size = {20, h, 20};
  }
  Physics& ph = Physics::Of(*c.world);
  ph.SyncTransforms();
  for (Collider* col : c.world->scene().FindObjectsOfType<Collider>())
    c.shapes.push_back(col->worldShape());
  // Rays from the streets, roughly level, as the hero's and the helicopter's casts go.
  float extent = static_cast<float>(side) * 30.f;
  std::uniform_real_distribution<float> along(0, extent), up(1, 60), angle(0, 6.2831853f),
      tilt(-0.3f, 0.3f);
  std::uniform_int_distribution<int> street(0, side - 1);
  for (int i = 0; i < 4096; ++i) {
    Vec3 o{along(rng), up(rng), static_cast<float>(street(rng)) * 30.f + 15.f};
    if (i % 2) std::swap(o.x, o.z);
    float a = angle(rng);
    c.rays.push_back({o, Normalized(Vec3{std::cos(a), tilt(rng), std::sin(a)})});
  }
  return c;
}

constexpr float kLength = 300.f;  // the zip's reach

void BM_Raycast(benchmark::State& state) {
  City& c = CityOf(static_cast<int>(state.range(0)));
  Physics& ph = Physics::Of(*c.world);
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto& r = c.rays[i++ & 4095];
    RaycastHit hit;
    hits += ph.Raycast(r.origin, r.dir, hit, kLength) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void BM_RaycastBruteForce(benchmark::State& state) {
  City& c = CityOf(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& r = c.rays[i++ & 4095];
    float best = kLength;
    bool any = false;
    for (const WorldShape& s : c.shapes) {
      ShapeHit h;
      if (geom::RayShape(r.origin, r.dir, best, s, h)) {
        best = h.distance;
        any = true;
      }
    }
    benchmark::DoNotOptimize(best);
    benchmark::DoNotOptimize(any);
  }
}

void BM_RaycastAll(benchmark::State& state) {
  City& c = CityOf(static_cast<int>(state.range(0)));
  Physics& ph = Physics::Of(*c.world);
  std::vector<RaycastHit> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& r = c.rays[i++ & 4095];
    ph.RaycastAll(hits, r.origin, r.dir, kLength);
    benchmark::DoNotOptimize(hits.data());
  }
}

void BM_SphereCast(benchmark::State& state) {
  City& c = CityOf(static_cast<int>(state.range(0)));
  Physics& ph = Physics::Of(*c.world);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& r = c.rays[i++ & 4095];
    RaycastHit hit;
    benchmark::DoNotOptimize(ph.SphereCast(r.origin, 3.f, r.dir, hit, 20.f));
  }
}

// One physics step of a city of `boxes` static buildings with 200 walkers (dynamic
// capsules on the ground) moving along the streets: the step's cost follows the
// walkers, not the buildings.
void BM_StepWithWalkers(benchmark::State& state) {
  WorldOptions options;
  options.seed = 7;
  World world(std::move(options));
  int boxes = static_cast<int>(state.range(0));
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  GameObject& ground = world.scene().Create("Ground");
  ground.transform().SetPosition({side * 15.f, -0.5f, side * 15.f});
  ground.AddComponent<BoxCollider>().size = {side * 30.f + 60, 1, side * 30.f + 60};
  for (int i = 0; i < boxes; ++i) {
    GameObject& g = world.scene().Create("Building");
    g.transform().SetPosition(
        {static_cast<float>(i % side) * 30.f, 20, static_cast<float>(i / side) * 30.f});
    g.AddComponent<BoxCollider>().size = {20, 40, 20};
  }
  std::vector<Rigidbody*> walkers;
  for (int i = 0; i < 200; ++i) {
    GameObject& g = world.scene().Create("Walker");
    g.transform().SetPosition(
        {static_cast<float>(i % 20) * 30.f + 15.f, 1, static_cast<float>(i / 20) * 30.f});
    auto& c = g.AddComponent<CapsuleCollider>();
    c.radius = 0.3f;
    c.height = 1.8f;
    auto& rb = g.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    walkers.push_back(&rb);
  }
  Physics& ph = Physics::Of(world);
  float dt = world.time().fixedDeltaTime;
  ph.Simulate(dt);
  int n = 0;
  for (auto _ : state) {
    // Walk along the street (z), as a walker's agent would set it each step.
    for (Rigidbody* rb : walkers) rb->velocity = {0, rb->velocity.y, (n / 200) % 2 ? -1.5f : 1.5f};
    ph.Simulate(dt);
    ++n;
  }
}

// One physics step with 800 walkers' trigger boxes (kinematic bodies) standing in the
// ground, each overlapping it: still (arg 0), their pairs are kept from the step
// before; walking (arg 1), each is tested again.
void BM_StepTriggerPairs(benchmark::State& state) {
  WorldOptions options;
  options.seed = 7;
  World world(std::move(options));
  GameObject& ground = world.scene().Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {600, 1, 600};
  std::vector<Transform*> walkers;
  for (int i = 0; i < 800; ++i) {
    GameObject& g = world.scene().Create("Walker");
    g.transform().SetPosition(
        {static_cast<float>(i % 40) * 6.f, 0.5f, static_cast<float>(i / 40) * 6.f});
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {0.8f, 2, 0.8f};
    g.AddComponent<Rigidbody>().isKinematic = true;
    walkers.push_back(&g.transform());
  }
  Physics& ph = Physics::Of(world);
  float dt = world.time().fixedDeltaTime;
  ph.Simulate(dt);
  const bool walking = state.range(0) != 0;
  float z = 0.f;
  for (auto _ : state) {
    if (walking) {
      z = z > 1.f ? 0.f : z + 0.03f;
      for (std::size_t i = 0; i < walkers.size(); ++i)
        walkers[i]->SetPosition(
            {static_cast<float>(i % 40) * 6.f, 0.5f, static_cast<float>(i / 40) * 6.f + z});
    }
    ph.Simulate(dt);
  }
  state.counters["narrow_per_step"] = benchmark::Counter(
      static_cast<double>(ph.narrowPhaseTests()) / static_cast<double>(state.iterations() + 1));
}

}  // namespace

BENCHMARK(BM_StepTriggerPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithWalkers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RaycastBruteForce)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastAll)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_SphereCast)->Arg(1000)->Arg(10000)->Arg(100000);

namespace {

constexpr int kScaleRounds = 15;
constexpr int kSmallCity = 1000;
constexpr int kLargeCity = 100000;

void RegisterRayScale() {
  for (int round = 0; round < kScaleRounds; ++round)
    for (int boxes : {kSmallCity, kLargeCity})
      benchmark::RegisterBenchmark(
          ("BM_RayScale/" + std::to_string(boxes) + "/round:" + std::to_string(round)).c_str(),
          [boxes](benchmark::State& state) {
            state.SetLabel(std::to_string(boxes));
            City& c = CityOf(boxes);
            Physics& ph = Physics::Of(*c.world);
            std::size_t i = 0;
            for (auto _ : state) {
              const auto& r = c.rays[i++ & 4095];
              RaycastHit hit;
              benchmark::DoNotOptimize(ph.Raycast(r.origin, r.dir, hit, kLength));
            }
          })
          ->MinTime(0.1);
}

// The console's report, plus the medians and ratio of the alternating rounds.
class ScaleReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_name.function_name.rfind("BM_RayScale/", 0) != 0) continue;
      (r.report_label == std::to_string(kSmallCity) ? small_ : large_)
          .push_back(r.GetAdjustedCPUTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (small_.empty() || large_.empty()) return;
    double s = Median(small_), l = Median(large_);
    std::printf(
        "ray scale: median of %zu alternating rounds, %.1f ns per ray at %d colliders, "
        "%.1f ns at %d: %.2fx\n",
        std::min(small_.size(), large_.size()), s, kSmallCity, l, kLargeCity, l / s);
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::vector<double> small_, large_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterRayScale();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ScaleReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
