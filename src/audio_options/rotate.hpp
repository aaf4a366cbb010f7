#pragma once

// A constant spinner: turns its object about the vertical axis at 100 degrees a
// second of game time, keeping the other two angles it started with.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class Rotate : public Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100.f;
  // Euler angles in degrees, read from the object on its first frame.
  Vec3 angle{0, 0, 0};

  void Start() override;
  void Update() override;
};

}  // namespace gw
