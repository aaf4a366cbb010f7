// Costs of the engine core: Update dispatch against a plain loop of virtual calls,
// resuming many waiting sequences, and copying and destroying a template.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/world.hpp"

namespace {

using gw::Behaviour;
using gw::Sequence;
using gw::World;

class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.f; }
};

// The same objects, called two ways: through the scene's Update pass and through a
// plain vector of base pointers; the ratio is what the engine's bookkeeping costs.
void BM_UpdateDispatchVsPlainLoop(benchmark::State& state) {
  World world;
  std::vector<Behaviour*> plain;
  for (int i = 0; i < 10000; ++i) plain.push_back(&world.scene().Create("S").AddComponent<Spinner>());
  world.Tick(1.f / 60);  // Start everything
  using Clock = std::chrono::steady_clock;
  double dispatch = 0, loop = 0;
  bool dispatchFirst = true;  // alternate so that neither side always runs on a warm cache
  auto timeDispatch = [&] {
    auto t0 = Clock::now();
    world.scene().RunUpdate();
    dispatch += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  auto timeLoop = [&] {
    auto t0 = Clock::now();
    for (Behaviour* b : plain) b->Update();
    benchmark::ClobberMemory();
    loop += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    if (dispatchFirst) {
      timeDispatch();
      timeLoop();
    } else {
      timeLoop();
      timeDispatch();
    }
    dispatchFirst = !dispatchFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["dispatch_us"] = dispatch / n;
  state.counters["plain_loop_us"] = loop / n;
  state.counters["ratio"] = dispatch / loop;
}
BENCHMARK(BM_UpdateDispatchVsPlainLoop);

// A whole frame with 10,000 updating components (fixed steps, phases, flushes).
void BM_FrameWith10kUpdaters(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) world.scene().Create("S").AddComponent<Spinner>();
  world.Tick(1.f / 60);
  for (auto _ : state) world.Tick(1.f / 60);
}
BENCHMARK(BM_FrameWith10kUpdaters)->Unit(benchmark::kMicrosecond);

class Host : public Behaviour {};

Sequence EveryFrame(int* counter) {
  for (;;) {
    co_await gw::NextFrame{};
    ++*counter;
  }
}

// One frame that resumes 10,000 sequences waiting for the next frame.
void BM_Resume10kWaitingSequences(benchmark::State& state) {
  World world;
  auto& host = world.scene().Create("Host").AddComponent<Host>();
  int counter = 0;
  for (int i = 0; i < 10000; ++i) host.StartSequence(EveryFrame(&counter));
  world.Tick(1.f / 60);
  for (auto _ : state) world.Tick(1.f / 60);
  benchmark::DoNotOptimize(counter);
  state.counters["resumes_per_frame"] = 10000;
}
BENCHMARK(BM_Resume10kWaitingSequences)->Unit(benchmark::kMicrosecond);

// A template of 20 objects (root and 19 children, a behaviour on each), copied 1,000
// times and destroyed again, frame included.
void BM_InstantiateAndDestroy20ObjectTemplate1000Times(benchmark::State& state) {
  World world;
  auto& tmpl = world.scene().Create("Template");
  tmpl.SetActive(false);
  tmpl.AddComponent<Spinner>();
  for (int i = 0; i < 19; ++i) world.scene().Create("Part", &tmpl.transform()).AddComponent<Spinner>();
  std::vector<gw::GameObject*> copies;
  copies.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      gw::GameObject& c = world.scene().Instantiate(tmpl);
      c.SetActive(true);
      copies.push_back(&c);
    }
    for (gw::GameObject* c : copies) world.scene().Destroy(*c);
    copies.clear();
    world.Tick(1.f / 60);
  }
  state.counters["objects_per_iteration"] = 20000;
}
BENCHMARK(BM_InstantiateAndDestroy20ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
