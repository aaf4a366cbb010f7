#pragma once

// A set of layers (0..31) as a bit mask, as the scene stores "layer mask" fields. It
// converts to and from int, so a plain int mask works wherever a LayerMask is taken.

#include <initializer_list>

namespace gw {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() noexcept = default;
  constexpr LayerMask(int mask) noexcept : value(mask) {}
  constexpr operator int() const noexcept { return value; }

  // The mask of the given layer numbers; numbers outside 0..31 are ignored.
  [[nodiscard]] static constexpr int GetMask(std::initializer_list<int> layers) noexcept {
    unsigned mask = 0;
    for (int l : layers)
      if (l >= 0 && l < 32) mask |= 1u << l;
    return static_cast<int>(mask);
  }
  // Whether the layer is in the mask (false for numbers outside 0..31).
  [[nodiscard]] constexpr bool Contains(int layer) const noexcept {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
  }
};

}  // namespace gw
