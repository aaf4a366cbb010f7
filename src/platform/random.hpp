#pragma once

// One seeded generator per world. Every random draw of the game goes through it, so
// a run is reproduced exactly by its seed.
//
// Scripted draws (tests): values queued with ScriptFloats / ScriptInts are what the
// next float or integer draws return, in order and as given (not checked against the
// bounds of the draw), before the generator takes over again. Scripted draws do not
// advance the generator, so the seeded run resumes where it stood.

#include <cstdint>
#include <deque>
#include <initializer_list>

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

  // The next float draws (Range(float, float), value()) return these.
  void ScriptFloats(std::initializer_list<float> values);
  // The next integer draws (Range(int, int)) return these.
  void ScriptInts(std::initializer_list<int> values);
  // Scripted draws not used yet.
  [[nodiscard]] std::size_t scriptedLeft() const noexcept {
    return scriptedFloats_.size() + scriptedInts_.size();
  }

 private:
  std::uint64_t Next() noexcept;
  std::uint64_t s_[4]{};
  std::deque<float> scriptedFloats_;
  std::deque<int> scriptedInts_;
};

}  // namespace gw
