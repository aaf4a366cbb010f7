#pragma once

// A float that always stays in 0..1: assignments clamp, as the toolkit clamps alpha,
// fill amounts and volumes. Reads like a plain float (implicit conversion).

#include <cmath>

namespace gw {

class UnitFloat {
 public:
  constexpr UnitFloat() noexcept = default;
  constexpr UnitFloat(float v) noexcept : v_(Clamp(v)) {}  // NOLINT: implicit by design
  constexpr UnitFloat& operator=(float v) noexcept {
    v_ = Clamp(v);
    return *this;
  }
  constexpr UnitFloat& operator+=(float d) noexcept { return *this = v_ + d; }
  constexpr UnitFloat& operator-=(float d) noexcept { return *this = v_ - d; }
  constexpr UnitFloat& operator*=(float f) noexcept { return *this = v_ * f; }
  constexpr operator float() const noexcept { return v_; }  // NOLINT: implicit by design
  [[nodiscard]] constexpr float get() const noexcept { return v_; }

 private:
  // NaN is taken as 0 so a bad computation can not poison the value.
  static constexpr float Clamp(float v) noexcept { return !(v > 0.f) ? 0.f : (v > 1.f ? 1.f : v); }
  float v_ = 0.f;
};

}  // namespace gw
