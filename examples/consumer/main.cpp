// Builds a world from the installed library, runs a sequence and checks it ran.
#include <cstdio>

#include "platform/world.hpp"

namespace {
class Counter : public gw::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};
}  // namespace

int main() {
  gw::World world;
  auto& counter = world.scene().Create("Counter").AddComponent<Counter>();
  world.RunFrames(3);
  if (counter.ticks != 3) {
    std::fprintf(stderr, "install check: expected 3 updates, got %d\n", counter.ticks);
    return 1;
  }
  std::printf("install check: the installed library works\n");
  return 0;
}
