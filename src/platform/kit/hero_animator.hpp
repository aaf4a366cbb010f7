#pragma once

// The hero's animator controller: the parameters the game and the kit set and the
// states the game names. Layer 0 "Base Layer" holds locomotion, falling, the swing
// ends, the zip and the special attacks; layer 7 "Balanceo" holds the swing cycle:
// "balanceo" (the first line) -> "swing2h" -> "swing2h 0" -> "swing2h" ... for as long
// as "telas" is 1. Layers 1..6 are the kit's upper-body layers (empty here).

#include <memory>

#include "platform/animator/animator_controller.hpp"

namespace gw {

struct HeroAnimatorTimings {
  float balanceo = 0.6f;    // seconds of the first swing state
  float swingCycle = 1.0f;  // seconds of each later swing cycle
  float recoil = 0.5f;      // "Recoilbalanceo" (swing end on the ground)
  float balanceoff = 0.5f;  // "Balanceoff" (swing end in the air)
  float specialTorvik = 2.5f;
  float specialZarvo = 2.5f;
};

[[nodiscard]] std::shared_ptr<AnimatorController> MakeHeroAnimatorController(
    const HeroAnimatorTimings& timings = {});

// The index of the swing layer.
inline constexpr int kHeroSwingLayer = 7;

}  // namespace gw
