// The right hand follows the selected slot of the first equip area: melee items to the
// melee manager, guns to the shooter manager, with their damage and statistics.
#include "platform/kit/hand_weapons.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

class HandWeaponsTest : public test::WorldTest {
 protected:
  HandWeaponsTest() {
    GameObject& hero = scene().Create("Hero");
    items = &hero.AddComponent<ItemManager>();
    inventory = &hero.AddComponent<Inventory>();
    inventory->equipAreas.resize(1);
    inventory->equipAreas[0].equipSlots.resize(3);
    items->inventory = *inventory;
    melee = &hero.AddComponent<MeleeManager>();
    shooter = &hero.AddComponent<ShooterManager>();
  }
  std::shared_ptr<Item> Weapon(int id, ItemType type, int damage, int clip = 0, float shot = 0) {
    auto item = std::make_shared<Item>();
    item->id = id;
    item->type = type;
    item->attributes = {{ItemAttributes::Damage, damage}};
    item->weapon.clipSize = clip;
    item->weapon.shotInterval = shot;
    return item;
  }
  EquipArea& area() { return inventory->equipAreas[0]; }
  ItemManager* items = nullptr;
  Inventory* inventory = nullptr;
  MeleeManager* melee = nullptr;
  ShooterManager* shooter = nullptr;
};

TEST_F(HandWeaponsTest, SelectingASlotPutsItsWeaponInTheRightHand) {
  Frame();
  area().AddItemToEquipSlot(0, Weapon(70, ItemType::MeleeWeapon, 40), false);
  area().AddItemToEquipSlot(1, Weapon(21, ItemType::ShooterWeapon, 25, 12, 0.3f), false);
  EXPECT_FALSE(melee->rightWeapon) << "not auto-equipped";

  area().SetEquipSlot(0);
  ASSERT_TRUE(melee->rightWeapon);
  EXPECT_EQ(melee->rightWeapon->itemId, 70);
  EXPECT_FLOAT_EQ(melee->rightWeapon->damageValue, 40);
  EXPECT_FALSE(shooter->rWeapon);

  area().SetEquipSlot(1);
  EXPECT_FALSE(melee->rightWeapon);
  ASSERT_TRUE(shooter->rWeapon);
  EXPECT_EQ(shooter->rWeapon->itemId, 21);
  EXPECT_FLOAT_EQ(shooter->rWeapon->maxDamage, 25);
  EXPECT_EQ(shooter->rWeapon->clipSize, 12);
  EXPECT_FLOAT_EQ(shooter->rWeapon->shotInterval, 0.3f);
  EXPECT_EQ(area().indexOfEquippedItem, 1);

  // An empty slot empties the hand; out of range changes nothing.
  area().SetEquipSlot(2);
  EXPECT_FALSE(shooter->rWeapon);
  area().SetEquipSlot(7);
  EXPECT_EQ(area().indexOfEquippedItem, 2);
  // Removing the equipped item empties its hand too.
  area().SetEquipSlot(0);
  area().RemoveItemOfEquipSlot(0);
  EXPECT_FALSE(melee->rightWeapon);
}

}  // namespace
}  // namespace gw
