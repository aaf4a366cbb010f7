#pragma once

// The catch volume under the city: a hero who fell through the world and enters it
// is set back 1 unit above the highest ground (layersToDetect) straight above where
// he fell. The search is a sphere of radius 0.5 cast down from a height of 500 over
// 600 units at the x and z of the root of what entered (the hero, or the car he
// drives), and that root is what moves, arriving without its fall speed. When the cast
// finds no ground he stays where he is.

#include "platform/behaviour.hpp"
#include "platform/physics/layer_mask.hpp"

namespace gw {

class FallingTeleport : public Behaviour {
 public:
  static constexpr float kCastHeight = 500.f;
  static constexpr float kCastLength = 600.f;
  static constexpr float kCastRadius = 0.5f;

  // The ground layers.
  int layersToDetect = LayerMask::GetMask({0});

  void OnTriggerEnter(Collider& other) override;

  // Catches that found ground, and those that found none, for the console.
  [[nodiscard]] int catches() const noexcept { return catches_; }
  [[nodiscard]] int misses() const noexcept { return misses_; }

 private:
  int catches_ = 0;
  int misses_ = 0;
};

}  // namespace gw
