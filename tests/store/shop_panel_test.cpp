/*
 * Tests the shop's two exchanges, Orbes for Dineros and Orbes for Shards, with their texts, tabs
 * and affordability. The fixture gives each exchange two offers in parallel lists, so one index
 * names a button and its three texts. Open sets the balance and shows the panel afresh, which
 * makes it judge again which offers can be paid; tests then press an offer and compare balances
 * and button state.
 */
#include "store/shop_panel.hpp"

#include "core/player_inventory.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class ShopTest : public WorldTest {
 protected:
  ShopTest() {
    GameObject& hero = scene().Create("Protagonista");
    auto& items = hero.AddComponent<ItemManager>();
    player = &hero.AddComponent<PlayerInventory>();
    items.playerInventory = *player;
    GameObject& g = scene().Create("ShopPanel");
    g.SetActive(false);
    shop = &g.AddComponent<ShopPanel>();
    shop->Orbes = scene().Create("OrbsTab", &g.transform());
    shop->Shards = scene().Create("ShardsTab", &g.transform());
    shop->FreeAds = scene().Create("FreeTab", &g.transform());
    // Tabs are numbered from 1, so index 0 stays empty and three tabs need four places.
    shop->menuButtonText.resize(4);
    for (int tab = 1; tab <= 3; ++tab)
      shop->menuButtonText[static_cast<std::size_t>(tab)] =
          scene().Create("Tab", &g.transform()).AddComponent<Text>();
    // Fills the lists in step, so index i is the same offer in all four.
    auto offer = [&](std::vector<Ref<Button>>& buttons, std::vector<Ref<Text>>& cost,
                     std::vector<Ref<Text>>& bonus, std::vector<Ref<Text>>& amount) {
      for (int i = 0; i < 2; ++i) {
        buttons.push_back(scene().Create("Offer", &g.transform()).AddComponent<Button>());
        cost.push_back(scene().Create("Cost", &g.transform()).AddComponent<Text>());
        bonus.push_back(scene().Create("Bonus", &g.transform()).AddComponent<Text>());
        amount.push_back(scene().Create("Amount", &g.transform()).AddComponent<Text>());
      }
    };
    offer(shop->DinerosPurchaseButton, shop->DinerosCostText, shop->DinerosBonusText,
          shop->DinerosAmountText);
    offer(shop->OrbsToShardsPurchaseButton, shop->OrbsToShardsCostText, shop->OrbsToShardsBonusText,
          shop->OrbsToShardsAmountText);
  }
  void Open(int orbs) {
    player->Orbes = orbs;
    // Switched off first, because turning on a panel that is already on would not refresh its
    // buttons.
    shop->gameObject().SetActive(false);
    shop->gameObject().SetActive(true);
  }
  bool Usable(std::vector<Ref<Button>>& list, int i) {
    return list[static_cast<std::size_t>(i)]->interactable;
  }
  PlayerInventory* player = nullptr;
  ShopPanel* shop = nullptr;
};

TEST_F(ShopTest, OffersTheirTextsAndTheFirstTab) {
  Open(0);
  // The second offer carries the 20%: 600 orbs buy 9,000, or 15 each, and 2,500 x 15 x 1.2 =
  // 45,000. Shards go at 0.5 each: 2,250 x 0.5 x 1.2 = 1,350.
  EXPECT_EQ(shop->DinerosPurchaseAmount, (std::vector<int>{9000, 45000}));
  EXPECT_EQ(shop->OrbsToShardsPurchaseAmount, (std::vector<int>{500, 1350}));
  EXPECT_EQ(shop->DinerosCostText[1]->text, "2,500");
  EXPECT_EQ(shop->DinerosAmountText[1]->text, "45,000");
  EXPECT_EQ(shop->DinerosBonusText[0]->text, "");
  EXPECT_EQ(shop->DinerosBonusText[1]->text, "+20% Extra!");
  EXPECT_EQ(shop->OrbsToShardsBonusText[0]->text, "");
  EXPECT_EQ(shop->OrbsToShardsBonusText[1]->text, "+20% Extra!");
  EXPECT_TRUE(shop->Orbes->activeSelf());
  EXPECT_FALSE(shop->FreeAds->activeSelf());
  EXPECT_EQ(shop->menuButtonText[3]->text, "Free (Daily)");
  // The open tab has SmallCaps alone; tab 2, which is not open, has Bold as well.
  EXPECT_EQ(shop->menuButtonText[1]->fontStyle, FontStyles::SmallCaps);
  EXPECT_EQ(shop->menuButtonText[2]->fontStyle, FontStyles::Bold | FontStyles::SmallCaps);
  shop->ShowPanel(3);
  EXPECT_TRUE(shop->FreeAds->activeSelf());
  EXPECT_FALSE(shop->Orbes->activeSelf());
}

TEST_F(ShopTest, PurchasesPayWhatTheyCostAndOnlyWhenAffordable) {
  // One orb below the 600 price, and then exactly on it.
  Open(599);
  EXPECT_FALSE(Usable(shop->DinerosPurchaseButton, 0));
  Open(600);
  EXPECT_TRUE(Usable(shop->DinerosPurchaseButton, 0));
  const int money = player->Dineros;
  shop->PurchaseDinerosButton(0);
  EXPECT_EQ(player->Orbes, 0);
  EXPECT_EQ(player->Dineros, money + 9000);

  struct Row {
    int orbs;
    bool shards;
    int offer;
    int gained;
  };
  // Each balance equals its offer's price, so Orbes must end at 0, and the totals reset to 0 show
  // the gain directly.
  for (const Row& r :
       {Row{2500, false, 1, 45000}, Row{1000, true, 0, 500}, Row{2250, true, 1, 1350}}) {
    player->Dineros = 0;
    player->Shards = 0;
    Open(r.orbs);
    if (r.shards)
      shop->PurchaseOrbsToShardsButton(r.offer);
    else
      shop->PurchaseDinerosButton(r.offer);
    EXPECT_EQ(player->Orbes, 0);
    EXPECT_EQ(r.shards ? player->Shards : player->Dineros, r.gained);
  }

  // With 3,000 orbs, after the 600 offer the 2,500 one stays usable until the next tab
  // change; a press it can no longer pay only disables it.
  Open(3000);
  shop->PurchaseDinerosButton(0);
  EXPECT_TRUE(Usable(shop->DinerosPurchaseButton, 1));
  // 3,000 - 600 = 2,400, below the 2,500 price: nothing is taken and the button turns off.
  shop->PurchaseDinerosButton(1);
  EXPECT_EQ(player->Orbes, 2400);
  EXPECT_FALSE(Usable(shop->DinerosPurchaseButton, 1));

  // Money saturates at the largest value.
  player->Dineros = 2147480000;
  Open(2500);
  // Only 3,647 fit below the largest int, so the 45,000 are cut to that instead of overflowing.
  shop->PurchaseDinerosButton(1);
  EXPECT_EQ(player->Dineros, 2147483647);
}

}  // namespace
}  // namespace gw::test
