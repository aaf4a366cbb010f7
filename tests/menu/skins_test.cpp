// The skins screen and the skin bonuses: prices and tiers, the card's texts and sizes,
// wearing a skin, and the bonuses applied to the hero's health and weapons.
#include <gtest/gtest.h>

#include "core/save_load_inventory.hpp"
#include "menu/equipment_scene.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

class SkinsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    Translate::ID = kEnglish;
    Seconds(0.2);  // the first load (new game), which runs SkinStats.Init
  }
  void OpenSkins(int shards) {
    s.player->Shards = shards;
    s.inventory->OpenInventory();
    s.menu->ShowPanel(MenuManager::kSkins);
    Frames(2);
  }
  // Buys (or upgrades) a skin through its card and the confirmation.
  void Buy(int model, int skin) {
    const std::string row = "Skin " + std::to_string(model) + "-" + std::to_string(skin);
    ASSERT_EQ(s.Tap(row, "Buy"), ui::PointerResult::Handled);
    ASSERT_EQ(s.Tap(row, "ConfirmButton"), ui::PointerResult::Handled);
    Frames(1);
  }
  ModelSkins& Skin(int model, int skin) { return s.player->model[model].skins[skin]; }
  test::EquipmentScene s{world};
};

TEST_F(SkinsTest, TheFirstSkinIsOwnedAtTierOneAndPricesFollowTheTier) {
  OpenSkins(1000);
  EXPECT_TRUE(Skin(0, 0).unlocked);
  EXPECT_EQ(Skin(0, 0).tier, 1);
  SkinPrefab* locked = s.SkinCard(0, 1);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->ShardsCost, 50);
  EXPECT_EQ(s.Label("Skin 0-1", "UpgradeText"), "Unlocking Bonus");
  EXPECT_FLOAT_EQ(locked->upgradePanel->sizeDelta.y, 90.f);
  EXPECT_FALSE(s.Control("Skin 0-1", "Wear")->activeSelf());
  Buy(0, 1);
  EXPECT_TRUE(Skin(0, 1).unlocked);
  EXPECT_EQ(Skin(0, 1).tier, 0) << "buying keeps the tier";
  EXPECT_EQ(s.player->Shards, 950);
  EXPECT_EQ(s.SkinCard(0, 1)->ShardsCost, 100);
  EXPECT_EQ(s.Label("Skin 0-1", "UpgradeText"), "Current Bonus");
  EXPECT_FLOAT_EQ(s.SkinCard(0, 1)->upgradePanel->sizeDelta.y, 140.f);
  Buy(0, 1);
  EXPECT_EQ(Skin(0, 1).tier, 1);
  EXPECT_EQ(s.SkinCard(0, 1)->ShardsCost, 150);
  EXPECT_EQ(s.player->Shards, 850);
  // Too few shards: the buy button does not take the touch.
  s.player->Shards = 100;
  s.skins.panel->CheckContent();
  EXPECT_EQ(s.Tap("Skin 0-1", "Buy"), ui::PointerResult::NotInteractable);
}

TEST_F(SkinsTest, TheTopTierDrawsMaxBonusAlsoOnReopening) {
  Skin(0, 2).unlocked = true;
  Skin(0, 2).tier = 2;
  OpenSkins(200);
  EXPECT_EQ(s.SkinCard(0, 2)->ShardsCost, 200);
  Buy(0, 2);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "reopened" : "after buying");
    SkinPrefab* card = s.SkinCard(0, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(s.player->Shards, 0);
    EXPECT_EQ(Skin(0, 2).tier, 3);
    EXPECT_EQ(s.Label("Skin 0-2", "UpgradeText"), "Max Bonus");
    EXPECT_FLOAT_EQ(card->upgradePanel->sizeDelta.y, 90.f);
    EXPECT_FALSE(card->FragsGO->activeSelf()) << "no price at the top tier";
    EXPECT_EQ(card->FrameImg->color, card->frameColor.back());
    EXPECT_EQ(s.Label("Skin 0-2", "Bonus0"), "+ 40 Max Health");  // four steps of 10
    EXPECT_EQ(s.Label("Skin 0-2", "Bonus1"), "+8% Sniper");
    s.inventory->CloseInventory();
    Frames(1);
    OpenSkins(0);
  }
  // A stored tier above the colours draws with the last colour too.
  Skin(0, 2).tier = 7;
  s.skins.panel->CheckContent();
  EXPECT_EQ(s.SkinCard(0, 2)->FrameImg->color, s.SkinCard(0, 2)->frameColor.back());
}

TEST_F(SkinsTest, BonusTextsAndTheWornCard) {
  struct Case {
    int type, tier;
    const char* text;
  };
  for (const Case& c :
       {Case{0, 1, "+ 20 Max Health"}, Case{2, 1, "+6% Pistol"}, Case{1, 0, "+5% Melee Weapon"},
        Case{8, 2, "+3% Rocket Launcher"}, Case{9, 1, "+0% "}})
    EXPECT_EQ(SkinPrefab::BonusText(c.type, c.tier, "en-US"), c.text);
  OpenSkins(0);
  EXPECT_EQ(s.Label("Skin 0-0", "WearLabel"), "Equipped");
  EXPECT_EQ(s.Tap("Skin 0-0", "Wear"), ui::PointerResult::NotInteractable);
  // Another model's button shows its cards; wearing one moves the "Equipped".
  ASSERT_EQ(ui::Click(*s.Control("ModelButtons", "Model1")), ui::PointerResult::Handled);
  Skin(1, 1).unlocked = true;
  s.skins.panel->CheckContent();
  ASSERT_EQ(s.Tap("Skin 1-1", "Wear"), ui::PointerResult::Handled);
  EXPECT_EQ(s.player->curModel, 1);
  EXPECT_EQ(s.player->curSkin, 1);
  EXPECT_EQ(s.Label("Skin 1-1", "WearLabel"), "Equipped");
  EXPECT_EQ(s.Label("Skin 1-0", "WearLabel"), "Equip");
}

TEST_F(SkinsTest, AHealthSkinHealsAtEveryPurchaseButNeverCompounds) {
  // The first skin (health + pistol) at tier 1: + 20 health.
  s.stats->SetSkinsBonus();
  EXPECT_EQ(s.health->maxHealth, 120);
  s.health->TakeDamage(50.f);
  OpenSkins(100);
  Buy(0, 1);  // any other skin heals by the whole health bonus again
  EXPECT_FLOAT_EQ(s.health->currentHealth(), 90.f);
  EXPECT_EQ(s.health->maxHealth, 120);
  // Delete all progress: the load's Init sums again on the base, not on 120.
  s.inventory->CloseInventory();
  SaveLoadInventory::SaveInventory(*s.items);
  s.player->loadBackup = true;
  SaveLoadInventory::LoadInventory(*s.items, "");
  Seconds(0.5);
  EXPECT_EQ(s.stats->maxHealth, 100);
  EXPECT_EQ(s.health->maxHealth, 120) << "base + 20, not + 40";
}

TEST_F(SkinsTest, TheBonusReachesTheWeaponsInHand) {
  Item bat = *s.items->itemListData.Find(70);
  Item pistol = *s.items->itemListData.Find(21);
  s.melee->Hold(&bat);
  s.stats->SetSkinsBonus();  // first skin, tier 1: pistol 6 %, no melee
  Frames(1);
  EXPECT_FLOAT_EQ(s.melee->rightWeapon->damageValue, 50.f);
  Skin(0, 1).unlocked = true;  // pistol + melee at tier 0: melee 5 %
  s.stats->SetSkinsBonus();
  Frames(1);
  EXPECT_FLOAT_EQ(s.melee->rightWeapon->damageValue, 52.f);
  s.melee->Hold(nullptr);
  s.shooter->Hold(&pistol);
  s.stats->SetSkinsBonus();  // pistol 6 % + 3 % = 9 %: 40 × 1.09 = 43.6
  Frames(1);
  EXPECT_FLOAT_EQ(s.shooter->rWeapon->minDamage, 44.f);
  EXPECT_FLOAT_EQ(s.shooter->rWeapon->maxDamage, 44.f);
}

}  // namespace
}  // namespace gw
