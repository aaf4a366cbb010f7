/*
 * Checks that the free rewards open in a chain and that a new day starts it over. Each test opens
 * the panel, takes rewards through simulated videos and compares the usable buttons with what was
 * paid or logged. The clock is set by hand, so day changes do not depend on the machine's date.
 */
#include "store/free_ads_panel.hpp"

#include "platform/clock.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "store/free_ads_scene.hpp"

namespace gw::test {
namespace {

class FreeAdsTest : public FreeAdsScene {};

TEST_F(FreeAdsTest, TheChainOpensOneByOneAndStartsAgainAfterTheDailyReset) {
  Open();
  EXPECT_EQ(Usable(), "1000000");
  EXPECT_EQ(panel->itemButton[0].amountText->text, "Ammo");
  EXPECT_EQ(panel->itemButton[1].amountText->text, "1000");
  Take(0);
  EXPECT_TRUE(world.log().Contains("GetReward(0) = True"));
  EXPECT_EQ(Usable(), "0100000");
  for (auto [id, amount] : {std::pair{13, 50}, {14, 50}, {15, 100}, {17, 50}, {18, 10}, {19, 5}})
    EXPECT_EQ(Amount(id), amount) << id;
  // Not earned: nothing paid, the button usable again, and a fresh press pays.
  const int money = inventory->Dineros;
  Take(1, "close");
  EXPECT_TRUE(world.log().Contains("GetReward(1) = False"));
  EXPECT_EQ(inventory->Dineros, money);
  EXPECT_EQ(Usable(), "0100000");
  Take(1);
  EXPECT_TRUE(world.log().Contains("GetReward(1) = True"));
  EXPECT_EQ(inventory->Dineros, money + 1000);
  EXPECT_EQ(Usable(), "0010000");
  // The next local day: position 0 only.
  panel->gameObject().SetActive(false);
  // One minute into the next day; the panel was closed first, because Open on a panel already
  // shown would activate nothing.
  clock().Set(LocalDateTime{2026, 12, 24, 0, 1, 0, 0});
  Open();
  EXPECT_EQ(Usable(), "1000000");
}

TEST_F(FreeAdsTest, EachPositionPaysItsCurrencyAndTheCountdownReadsToMidnight) {
  clock().Set(LocalDateTime{2026, 12, 23, 18, 30, 0, 0});
  Open();
  // Midnight is 5 h 30 min away and the text shows one minute less, just as 23:00 gives 59 minutes
  // below.
  EXPECT_EQ(panel->remainingTimeText->text, "Rewards will be reset in 5 hours 29 minutes");
  // Taken in order, since each reward opens the next: money 1000 + 2000, Orbes 20 + 40, Shards 10
  // + 20, while position 0 pays ammunition.
  for (int id = 0; id < 7; ++id) Take(id);
  EXPECT_EQ(Usable(), "0000000");
  EXPECT_EQ(inventory->Dineros, 3000);
  EXPECT_EQ(inventory->Orbes, 60);
  EXPECT_EQ(inventory->Shards, 30);
  // The countdown follows the clock every 10 s of real time.
  clock().Set(LocalDateTime{2026, 12, 23, 23, 0, 0, 0});
  Seconds(10.1);
  EXPECT_EQ(panel->remainingTimeText->text, "Rewards will be reset in 0 hours 59 minutes");
}

TEST_F(FreeAdsTest, AShortStoredRecordKeepsItsFlagsAndWithoutServiceTheButtonComesBack) {
  // Reset already done today, two rewards taken.
  inventory->CheckFreeAdsReward();
  // Set after the daily check, or Open would run the reset and wipe both flags.
  inventory->FreeAdsRewarded = {true, true};
  Open();
  // The record grows to seven with the two taken flags kept, so position 2 is next.
  ASSERT_EQ(inventory->FreeAdsRewarded.size(), 7u);
  EXPECT_EQ(Usable(), "0010000");
  scene().Destroy(admob->gameObject());
  Frame();
  Take(2);
  EXPECT_TRUE(world.log().Contains("GetReward(2) = False"));
  EXPECT_EQ(Usable(), "0010000");
}

}  // namespace
}  // namespace gw::test
