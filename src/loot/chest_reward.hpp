#pragma once

// The reward of a full mission-kind bar: money, orbs and shards (scene values), paid
// once or doubled after a rewarded video.

#include <cstdint>

#include "core/currency.hpp"

namespace gw {

struct ChestReward {
  // The claim was doubled.
  bool isBonused = false;
  std::int32_t Dineros = 0;
  std::int32_t Orbes = 0;
  std::int32_t Shards = 0;

  // An amount as shown and paid: doubled when bonus, held within the currency range.
  [[nodiscard]] static constexpr std::int32_t Paid(std::int32_t amount, bool bonus) noexcept {
    return SaturatingMul(amount, bonus ? 2 : 1);
  }
};

}  // namespace gw
