#pragma once

// One seeded generator per world. Every random draw of the game goes through it, so
// a run is reproduced exactly by its seed.

#include <cstdint>

#include "platform/math.hpp"

namespace gw {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) noexcept { InitState(seed); }

  void InitState(std::uint64_t seed) noexcept;

  // A uniform integer from a to b − 1 (a uniform index); a when b <= a.
  [[nodiscard]] int Range(int a, int b) noexcept;
  // A uniform float from a to b, both ends included.
  [[nodiscard]] float Range(float a, float b) noexcept;
  // A uniform float in [0, 1].
  [[nodiscard]] float value() noexcept;
  // A uniform point inside the unit sphere.
  [[nodiscard]] Vec3 insideUnitSphere() noexcept;
  // A uniform point inside the unit circle.
  [[nodiscard]] Vec2 insideUnitCircle() noexcept;

 private:
  std::uint64_t Next() noexcept;
  std::uint64_t s_[4]{};
};

}  // namespace gw
