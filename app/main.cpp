// grallwick: boots the game world and reports that it started.
#include <cstdio>

#include "platform/world.hpp"

int main() {
  gw::World world;
  world.Tick(1.f / 60.f);
  std::printf("grallwick %s started\n", world.app().version.c_str());
  return 0;
}
