// The mission-kind reward's amounts: single, doubled, and held within the currency
// range when doubled.

#include "loot/chest_reward.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace gw::test {
namespace {

TEST(ChestRewardTest, PaidAmountsDoubleOnlyWhenBonusedAndSaturate) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    std::int32_t amount;
    bool bonus;
    std::int32_t paid;
  };
  const Row rows[] = {
      {500, false, 500},
      {500, true, 1000},
      {10, true, 20},
      {0, true, 0},
      {kMax, false, kMax},
      {kMax, true, kMax},
      {kMax / 2 + 1, true, kMax},
  };
  for (const Row& r : rows) EXPECT_EQ(ChestReward::Paid(r.amount, r.bonus), r.paid) << r.amount;
  ChestReward reward;
  EXPECT_FALSE(reward.isBonused);
  EXPECT_EQ(reward.Dineros + reward.Orbes + reward.Shards, 0);
}

}  // namespace
}  // namespace gw::test
