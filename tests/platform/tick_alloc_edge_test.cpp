// Built on its own: it replaces the global allocation functions for its program.
// Counts heap allocations made by World::Tick in a steady state. Global operator new
// is replaced in this file (for the whole test program); it only counts while a
// measurement is open.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "support/world_fixture.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* CountedAlloc(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  return std::malloc(size ? size : 1);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace gw {
namespace {

// Every per-frame hook, a few kinds of waiting sequences and a repeating call.
class Busy : public Behaviour {
 public:
  int ticks = 0;
  std::string label = "a label long enough to live on the heap, copied into a call";
  void FixedUpdate() override { ++ticks; }
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  void Start() override {
    StartSequence(Frames());
    StartSequence(Seconds());
    StartSequence(Fixed());
    StartSequence(EndOfFrame());
    StartSequence(Until());
    // A call whose function object does not fit in std::function's small buffer.
    InvokeRepeating("tick", 0.1f, 0.1f, [this, copy = label] { ticks += copy.empty() ? 0 : 1; });
  }
  Sequence Frames() {
    for (;;) co_await NextFrame{};
  }
  Sequence Seconds() {
    for (;;) co_await WaitForSeconds{0.05f};
  }
  Sequence Fixed() {
    for (;;) co_await WaitForFixedUpdate{};
  }
  Sequence EndOfFrame() {
    for (;;) co_await WaitForEndOfFrame{};
  }
  Sequence Until() {
    for (;;) {
      co_await NextFrame{};
      co_await WaitUntil{[this] { return ticks % 2 == 0; }};
    }
  }
};

using TickAllocationTest = test::WorldTest;

TEST_F(TickAllocationTest, SteadyStateFramesAllocateNothing) {
  for (int i = 0; i < 300; ++i) scene().Create("Busy").AddComponent<Busy>();
  Frames(30);  // starts, first waits and every list at its working size
  allocations = 0;
  counting = true;
  Frames(100);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(world.sequences().runningCount(), 1500u);
}

}  // namespace
}  // namespace gw
