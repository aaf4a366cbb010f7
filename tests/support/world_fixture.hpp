#pragma once

// A fresh world per test (scene, virtual clock, in-memory settings, input, manual
// local clock, seeded random), stepped by frames or seconds.

#include <gtest/gtest.h>

#include "platform/world.hpp"

namespace gw::test {

class WorldTest : public ::testing::Test {
 protected:
  static WorldOptions DefaultOptions() {
    WorldOptions o;
    o.seed = 7;
    return o;
  }
  World world{DefaultOptions()};

  // One frame of 1/60 s (or dt) of real time.
  void Frame(float dt = 1.f / 60.f) { world.Tick(dt); }
  void Frames(int n, float dt = 1.f / 60.f) { world.RunFrames(n, dt); }
  // Frames of 1/60 s until seconds of real time have passed.
  void Seconds(double s, float dt = 1.f / 60.f) { world.RunFor(s, dt); }
  Scene& scene() { return world.scene(); }
};

}  // namespace gw::test
