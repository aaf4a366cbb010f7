#pragma once

// Currency arithmetic: the currencies are signed 32-bit values and every change
// saturates at the limits instead of overflowing.

#include <cstdint>
#include <limits>

namespace gw {

// a + b, held within the signed 32-bit range.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) noexcept {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // b itself may be far outside the range: clamp it first so the sum cannot overflow.
  const std::int64_t step = b < 2 * lo ? 2 * lo : (b > 2 * hi ? 2 * hi : b);
  const std::int64_t sum = static_cast<std::int64_t>(a) + step;
  return static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

// a × factor (for example a doubled reward), held within the signed 32-bit range.
[[nodiscard]] constexpr std::int32_t SaturatingMul(std::int32_t a, std::int32_t factor) noexcept {
  const std::int64_t p = static_cast<std::int64_t>(a) * factor;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(p < lo ? lo : (p > hi ? hi : p));
}

}  // namespace gw
