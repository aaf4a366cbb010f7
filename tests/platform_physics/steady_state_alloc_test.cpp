// Built on its own: it replaces the global allocation functions for its program.
// A physics step in steady state allocates nothing: bodies resting and sliding, a
// trigger with bodies staying in it, a kinematic body entering and leaving it again
// and again, and queries. Counted with a replaced global operator new (not under
// AddressSanitizer, which owns the allocator there).

#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_scene.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define GW_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef GW_COUNT_ALLOCATIONS
#define GW_COUNT_ALLOCATIONS 1
#endif

#if GW_COUNT_ALLOCATIONS
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace gw::test {
namespace {

TEST_F(PhysicsTest, AStepInSteadyStateAllocatesNothing) {
#if !GW_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#else
  Ground();
  GameObject& zone = Box("Zone", {0, 1, 0}, {6, 2, 6});
  zone.GetComponent<Collider>()->isTrigger = true;
  zone.AddComponent<EventRecorder>();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& g = Sphere(
        "Ball", {static_cast<float>(i % 4) - 1.5f, 0.5f, static_cast<float>(i / 4) - 1}, 0.4f);
    bodies.push_back(&Body(g));
    g.AddComponent<EventRecorder>();
  }
  GameObject& mover = Box("Mover", {-10, 1, 5}, {1, 1, 1});
  Rigidbody& k = Body(mover);
  k.isKinematic = true;
  mover.AddComponent<EventRecorder>();
  Physics& ph = physics();
  const float dt = world.time().fixedDeltaTime;
  std::vector<RaycastHit> hits;
  int step = 0;
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i, ++step) {
      // The mover sweeps through the zone and back every 80 steps.
      float x = -10 + 20 * std::fabs(static_cast<float>((step % 80) - 40) / 40.f);
      k.MovePosition({x, 1, 2});
      bodies[static_cast<std::size_t>(step % 12)]->velocity = {0.5f, 0, 0};  // keep some awake
      ph.Simulate(dt);
      RaycastHit hit;
      (void)ph.Raycast({x, 5, 2}, {0, -1, 0}, hit, 10.f);
      ph.RaycastAll(hits, {-20, 1, 0}, {1, 0, 0}, 40.f);
      (void)ph.CheckSphere({0, 0.5f, 0}, 1.f);
    }
  };
  run(200);  // warm up: every buffer reaches the size this scene needs
  long before = gAllocations.load();
  run(160);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_FALSE(hits.empty());
#endif
}

}  // namespace
}  // namespace gw::test
