// The kit's item manager and inventory screen: adding items, equip slots, opening and
// closing with the time scale.

#include "platform/inventory/item_manager.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// The hero carries both components, and the catalogue holds only ids 14 and 101, so any other id
// stands for an unknown item.
class ItemManagerTest : public WorldTest {
 protected:
  GameObject* hero = nullptr;
  Inventory* inventory = nullptr;
  ItemManager* manager = nullptr;
  void SetUp() override {
    hero = &scene().Create("Protagonista");
    inventory = &hero->AddComponent<Inventory>();
    manager = &hero->AddComponent<ItemManager>();
    Item ammo;
    ammo.id = 14;
    // The suffix is there to be removed: the item that AddItem returns is called "Pistol Ammo".
    ammo.name = "Pistol Ammo(Clone)";
    ammo.attributes = {ItemAttribute{ItemAttributes::AmmoCount, 10, false, false}};
    Item pistol;
    pistol.id = 101;
    pistol.name = "Pistol";
    pistol.Price = 500;
    pistol.arma = TipoArma::Pistola;
    manager->itemListData.items = {ammo, pistol};
  }
};

TEST_F(ItemManagerTest, SingleInstanceAndInventoryFoundBeside) {
  EXPECT_EQ(ItemManager::instance, manager);
  EXPECT_EQ(manager->inventory.get(), inventory);
  scene().Destroy(*hero);
  // The static pointer is cleared once the destruction has been carried out, which takes until the
  // end of a frame.
  Frame();
  EXPECT_EQ(ItemManager::instance, nullptr);
}

TEST_F(ItemManagerTest, AddItemCopiesTheCatalogueEntry) {
  int added = 0, updates = 0;
  bool lastShowsAnimation = false;
  manager->onAddItem.AddListener([&](const std::shared_ptr<Item>&, bool show) {
    ++added;
    lastShowsAnimation = show;
  });
  inventory->onUpdateInventory.AddListener([&] { ++updates; });

  // Without a second argument the listener is told to show the animation; the call further down
  // passes true, which turns it off for that item.
  auto a = manager->AddItem({30, 14, {}});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Pistol Ammo");
  EXPECT_EQ(a->amount, 30);
  EXPECT_EQ(a->attributes.size(), 1u);  // the catalogue's attributes when the reference has none
  EXPECT_TRUE(lastShowsAnimation);
  auto b =
      manager->AddItem({5, 14, {ItemAttribute{ItemAttributes::AmmoCount, 5, false, false}}}, true);
  EXPECT_FALSE(lastShowsAnimation);
  EXPECT_EQ(b->attributes[0].value, 5);
  // Two additions of the same id stay separate items and are not merged into one stack;
  // GetAllAmount adds them up, 30 + 5 = 35.
  EXPECT_NE(a, b);
  EXPECT_EQ(manager->itemListData.items[0].amount, 1);  // the catalogue is untouched

  // Turns the animation off for the whole manager, so the call below needs no argument for it.
  manager->ignoreItemAnimation = true;
  // The unknown id 999 is logged and skipped without stopping the rest, so there are three
  // additions in all and not four.
  manager->CollectItems({{1, 101, {}}, {2, 999, {}}});
  EXPECT_FALSE(lastShowsAnimation);
  EXPECT_EQ(added, 3);
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(world.log().Contains("Item id 999 is not in the item list"));
  EXPECT_EQ(manager->GetAllAmount(14), 35);
  EXPECT_EQ(manager->GetItem(101)->Price, 500);
  EXPECT_EQ(manager->GetItem(7), nullptr);
}

TEST_F(ItemManagerTest, EquipAreaSlotsAndEvents) {
  EquipArea area;
  area.equipSlots.resize(3);
  // Only the slot at this index can supply the current item; the other slots merely store theirs.
  area.indexOfEquippedItem = 1;
  int equips = 0, unequips = 0;
  area.onEquipItem.AddListener([&](const std::shared_ptr<Item>&) { ++equips; });
  area.onUnequipItem.AddListener([&](const std::shared_ptr<Item>&) { ++unequips; });
  auto item = ItemManager::CopyOf(manager->itemListData.items[1]);
  // The last argument decides about equipping: false fills the slot but leaves the current item
  // empty and raises no equip event.
  area.AddItemToEquipSlot(1, item, false);
  EXPECT_EQ(area.currentEquippedItem, nullptr);
  area.AddItemToEquipSlot(1, item, true);
  EXPECT_EQ(area.currentEquippedItem, item);
  // With three slots the valid indexes are 0 to 2, so neither 7 nor -1 changes anything, and the
  // equip count stays at 1.
  area.AddItemToEquipSlot(7, item, true);  // out of range: ignored
  area.AddItemToEquipSlot(-1, item, true);
  EXPECT_EQ(equips, 1);
  // Emptying the slot whose item is equipped also raises the unequip event.
  area.RemoveItemOfEquipSlot(1);
  EXPECT_FALSE(area.equipSlots[1].hasItem());
  EXPECT_EQ(unequips, 1);
  area.AddItemToEquipSlot(0, item, false);
  area.Clear();
  EXPECT_FALSE(area.equipSlots[0].hasItem());
}

TEST_F(ItemManagerTest, OpenPausesAndCloseResumesAtOne) {
  GameObject& window = scene().Create("Menu");
  window.SetActive(false);
  inventory->inventoryWindow = &window;
  std::vector<bool> events;
  inventory->onOpenCloseInventory.AddListener([&](bool open) { events.push_back(open); });
  // A scale other than 1 separates two things: the old scale is remembered in timeScaleBeforeOpen,
  // yet closing sets 1 and not the remembered 0.5.
  world.SetTimeScale(0.5f);
  inventory->OpenInventory();
  EXPECT_TRUE(inventory->isOpen);
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_FLOAT_EQ(inventory->timeScaleBeforeOpen, 0.5f);
  EXPECT_TRUE(window.activeSelf());
  inventory->CloseInventory();
  inventory->CloseInventory();  // already closed: nothing
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_FALSE(window.activeSelf());
  // The second close adds no third entry, so listeners hear of real changes only.
  EXPECT_EQ(events, std::vector<bool>({true, false}));
}

TEST(ItemEvent, ListenersAddedDuringARaiseRunFromTheNextOne) {
  ItemEvent<> e;
  int calls = 0;
  std::uint32_t self = 0;
  // The handle is captured by reference because it is known only after AddListener returns; by the
  // time the listener runs it has been filled in.
  self = e.AddListener([&] {
    ++calls;
    // The new listener waits for the next raise, otherwise the first one would already give 11.
    // The outer listener removes itself while running, so the second raise adds only 10: 1 + 10 =
    // 11.
    e.AddListener([&] { calls += 10; });
    e.RemoveListener(self);
  });
  e.Invoke();
  EXPECT_EQ(calls, 1);
  e.Invoke();
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace gw::test
