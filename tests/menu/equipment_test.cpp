// The equipment screen: categories and their ammunition rows, weapon cards and their
// statuses, buying weapons and rounds, the equip slots and delete-all-progress.
#include <gtest/gtest.h>

#include "core/save_load_inventory.hpp"
#include "menu/equipment_scene.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

class EquipmentTest : public test::WorldTest {
 protected:
  void SetUp() override {
    Translate::ID = kEnglish;
    Seconds(0.2);  // the first load (no record: a new game)
  }
  // The menu opened on the equipment panel, the list built.
  void Open(int dineros) {
    s.player->Dineros = dineros;
    s.menu->OpenEquipment();
    Frames(3);
  }
  void Category(int id) {
    ASSERT_EQ(ui::Click(*s.Control("Categories", "Category" + std::to_string(id))),
              ui::PointerResult::Handled);
    Frames(2);
  }
  int Rows() const {
    int n = 0;
    for (GameObject* c : s.equipment.content->transform().children())
      if (!c->destroyPending()) ++n;
    return n;
  }
  std::string Counter(int i) const { return s.equipment.list->ammoCountText[i]->text; }
  const Item& Catalogue(int id) const { return *s.items->itemListData.Find(id); }
  std::string LastClip() const { return s.source->playingClip().name(); }
  test::EquipmentScene s{world};
};

TEST_F(EquipmentTest, EachCategoryShowsItsAmmunitionPacksAndWeapons) {
  Open(1000);
  struct Case {
    int category;
    int ammoId;  // 0: no row
    std::array<int, 3> packs;
    std::vector<int> cards;
  };
  const Case cases[] = {
      {0, 0, {}, {70}},
      {1, 14, {8, 20, 100}, {21, 22}},
      {2, 15, {30, 100, 300}, {28}},
      {3, 13, {30, 100, 300}, {}},
      {4, 17, {8, 20, 100}, {}},
      {5, 13, {30, 100, 300}, {}},
      {6, 19, {1, 10, 50}, {}},
      {7, 18, {1, 5, 10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    Category(c.category);
    ItemAmmo* row = s.Control("AmmoRow", "Buy0") ? s.Control("AmmoRow", "Buy0")
                                                       ->transform()
                                                       .parent()
                                                       ->gameObject()
                                                       .GetComponent<ItemAmmo>()
                                                 : nullptr;
    if (c.ammoId == 0) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->item->id, c.ammoId);
      EXPECT_EQ(row->Amount, c.packs);
      EXPECT_EQ(s.Label("AmmoRow", "Amount0"), "x" + std::to_string(c.packs[0]));
    }
    for (int id : c.cards) EXPECT_NE(s.Card(id), nullptr) << id;
    EXPECT_EQ(Rows(), static_cast<int>(c.cards.size()) + (c.ammoId ? 1 : 0));
  }
}

TEST_F(EquipmentTest, RoundsCostTheirPricePerRoundAndRaiseTheCounter) {
  Open(1000);
  Category(2);
  EXPECT_EQ(s.Label("AmmoRow", "Price2"), "900");
  EXPECT_EQ(Counter(1), "0");  // the SMG counter
  ASSERT_EQ(s.Tap("AmmoRow", "Buy2"), ui::PointerResult::Handled);
  EXPECT_EQ(s.player->Dineros, 100);
  EXPECT_EQ(Counter(1), "300");
  EXPECT_EQ(s.items->GetAllAmount(15), 300);
  EXPECT_EQ(LastClip(), "comprar");
  // 100 left: the 300 and 100 packs are out of reach, the 30 pack is not.
  auto* row =
      s.Control("AmmoRow", "Buy0")->transform().parent()->gameObject().GetComponent<ItemAmmo>();
  EXPECT_TRUE(row->buyButton[0]->interactable);
  EXPECT_FALSE(row->buyButton[1]->interactable);
  EXPECT_FALSE(row->buyButton[2]->interactable);
  EXPECT_EQ(s.Tap("AmmoRow", "Buy2"), ui::PointerResult::NotInteractable);
}

TEST_F(EquipmentTest, ACardShowsPriceEquipOrRemoveAndTheLaterSlotWins) {
  Open(1000);
  Category(1);
  EXPECT_EQ(s.Label("Item 21", "ButtonText"), "1,000");
  EXPECT_EQ(s.Card(21)->itemStatus, ItemStatus::canBuy);
  EXPECT_EQ(s.Card(22)->itemStatus, ItemStatus::cantBuy);
  EXPECT_EQ(s.Tap("Item 22", "Button"), ui::PointerResult::Handled);
  EXPECT_EQ(LastClip(), "error");
  // Buying at exactly the price leaves 0.
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  ASSERT_EQ(s.Tap("Item 21", "ConfirmButton"), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_EQ(s.player->Dineros, 0);
  EXPECT_EQ(s.Label("Item 21", "ButtonText"), "Equip");
  // Equip into the selected slot (0 at start), then remove.
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_EQ(s.Label("Item 21", "ButtonText"), "Remove");
  EXPECT_EQ(s.items->equipSlots[0].item->id, 21);
  EXPECT_EQ(s.inventory->equipAreas[0].equipSlots[0].item->id, 21);
  // The same item also in slot 2: the card names the later slot, and its button
  // empties that one.
  s.equipment.slots[2]->item = s.items->GetItem(21);
  s.equipment.slots[2]->Equipar();
  Frames(2);
  EXPECT_EQ(s.Card(21)->itemStatus, ItemStatus::equipped);
  EXPECT_EQ(s.Card(21)->slotID, 2);
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_FALSE(s.inventory->equipAreas[0].equipSlots[2].hasItem());
  EXPECT_TRUE(s.inventory->equipAreas[0].equipSlots[0].hasItem());
}

// A confirmed purchase checks the money again: spending it meanwhile on rounds makes
// the confirmation refuse, close and charge nothing.
TEST_F(EquipmentTest, AConfirmedPurchaseChecksTheMoneyAgain) {
  struct Case {
    int dineros;
    bool owned;
    int left;
  };
  for (const Case c : {Case{1000, false, 700}, Case{1300, true, 0}}) {
    SCOPED_TRACE(c.dineros);
    s.items->items.clear();
    Open(c.dineros);
    Category(1);
    ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
    ASSERT_TRUE(s.Control("Item 21", "ConfirmPanel")->activeSelf());
    ASSERT_EQ(s.Tap("AmmoRow", "Buy2"), ui::PointerResult::Handled);  // 100 rounds at 3
    ASSERT_EQ(s.Tap("Item 21", "ConfirmButton"), ui::PointerResult::Handled);
    Frames(2);
    EXPECT_EQ(s.items->GetItem(21) != nullptr, c.owned);
    EXPECT_EQ(s.player->Dineros, c.left);
    if (!c.owned) {
      EXPECT_EQ(LastClip(), "error");
      EXPECT_FALSE(s.Control("Item 21", "ConfirmPanel")->activeSelf());
    }
    s.inventory->CloseInventory();
    Frames(1);
  }
}

TEST_F(EquipmentTest, SlotsHoldOwnedItemsAndPlayNeverChangesTheCatalogue) {
  Open(5000);
  // An empty slot tapped is selected and stays empty.
  ASSERT_EQ(ui::Click(*s.Control("EquipSlots", "Slot1")), ui::PointerResult::Handled);
  EXPECT_EQ(s.equipment.list->equipSlotID, 1);
  EXPECT_FLOAT_EQ(s.equipment.list->MasterSelector[1]->alpha, 1.f);
  EXPECT_FALSE(s.inventory->equipAreas[0].equipSlots[1].hasItem());
  EXPECT_FALSE(s.Control("Slot1", "Unequip")->activeSelf());
  // A bought weapon is a copy: changing it leaves the catalogue as it was.
  Category(1);
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  ASSERT_EQ(s.Tap("Item 21", "ConfirmButton"), ui::PointerResult::Handled);
  Frames(2);
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  Frames(2);
  const auto& held = s.inventory->equipAreas[0].equipSlots[1].item;
  ASSERT_TRUE(held);
  EXPECT_EQ(held, s.items->GetItem(21)) << "the slot holds the owned item";
  held->amount = 99;
  held->attributes[0].value = 1;
  EXPECT_EQ(Catalogue(21).amount, 1);
  EXPECT_EQ(Catalogue(21).attributes[0].value, 40);
  EXPECT_TRUE(s.Control("Slot1", "Unequip")->activeSelf());
  // Closing the menu selects the slot: the pistol goes into the right hand.
  s.inventory->CloseInventory();
  Frames(1);
  ASSERT_TRUE(s.shooter->rWeapon);
  EXPECT_EQ(s.shooter->rWeapon->itemId, 21);
}

TEST_F(EquipmentTest, CategoryGuardsWithAShortCatalogue) {
  // Five ammunition kinds: the sniper rounds (entry 5) are missing.
  std::vector<Item> catalogue = test::DemoCatalogue();
  std::erase_if(catalogue, [](const Item& i) { return i.id == 19; });
  s.items->itemListData.items = catalogue;
  Open(1000);
  s.equipment.list->ChargeList(8);
  Frames(1);
  EXPECT_EQ(Rows(), 0) << "no category 8: no row, no cards";
  Category(6);
  EXPECT_EQ(s.Control("AmmoRow", "Buy0"), nullptr);
  EXPECT_EQ(Counter(4), "0");  // the sniper counter
  s.equipment.list->Init();
  Frames(1);
  int lines = 0;
  for (const auto& l : world.log().Lines())
    if (l.find("ammunition items instead of 6") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(EquipmentTest, DeleteAllProgressRedrawsTheOpenScreen) {
  Seconds(0.5);
  SaveLoadInventory::SaveInventory(*s.items);  // the first save writes the backup
  ASSERT_TRUE(world.settings().HasKey(SaveLoadInventory::backupStr));
  Open(5000);
  Category(1);
  ASSERT_EQ(s.Tap("Item 21", "Button"), ui::PointerResult::Handled);
  ASSERT_EQ(s.Tap("Item 21", "ConfirmButton"), ui::PointerResult::Handled);
  Frames(2);
  ASSERT_EQ(s.Label("Item 21", "ButtonText"), "Equip");
  ASSERT_EQ(ui::Click(*s.Control("Panel0", "DeleteProgressButton")), ui::PointerResult::Handled);
  Seconds(0.5);
  EXPECT_EQ(s.items->GetItem(21), nullptr);
  // The screen was built again from the restored state (back on category 0).
  EXPECT_EQ(s.equipment.list->curlistID, 0);
  EXPECT_TRUE(s.equipment.list->mypistolList.empty());
  ASSERT_EQ(s.equipment.list->pistolList.size(), 2u);
  Category(1);
  EXPECT_EQ(s.Label("Item 21", "ButtonText"), "1,000");
}

TEST_F(EquipmentTest, CardsShowTheSkinBonusOnTheirDamage) {
  // Two owned skins with a pistol bonus, tiers 1 and 2: 3 × 2 + 3 × 3 = 15 %.
  s.player->model[0].skins[0].unlocked = true;
  s.player->model[0].skins[0].tier = 1;
  s.player->model[0].skins[1].unlocked = true;
  s.player->model[0].skins[1].tier = 2;
  s.stats->SetSkinsBonus();
  EXPECT_FLOAT_EQ(s.stats->rawBonus[2].value, 15.f);
  EXPECT_FLOAT_EQ(s.stats->rawBonus[1].value, 15.f);  // melee 5 × 3
  Open(0);
  Category(1);
  EXPECT_EQ(s.Label("Item 21", "Damage"), "46");
  EXPECT_EQ(s.Label("Item 21", "Magazine"), "12");
  EXPECT_EQ(s.Label("Item 21", "Rate"), "0.3");
  EXPECT_NEAR(s.Card(21)->bulletImg->fillAmount, 40.f / 310.f, 1e-5f);
  EXPECT_NEAR(s.Card(21)->bonusBulletImg->fillAmount, 46.f / 310.f, 1e-5f);
  EXPECT_NEAR(s.Card(21)->freqImg->fillAmount, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(s.Card(21)->magImg->fillAmount, 0.05f) << "12 / 350 is below the floor";
  EXPECT_EQ(ItemPrefab::BonusDamage(50, 5), 52);
  EXPECT_EQ(ItemPrefab::BonusDamage(40, 15), 46);
}

}  // namespace
}  // namespace gw
