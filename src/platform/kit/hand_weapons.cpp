#include "platform/kit/hand_weapons.hpp"

#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/scene.hpp"

namespace gw {
namespace {

EquipArea* FirstArea() {
  ItemManager* im = ItemManager::instance;
  if (!im || !im->inventory || im->inventory->equipAreas.empty()) return nullptr;
  return &im->inventory->equipAreas.front();
}

// The kit's damage of a weapon item: its first damage attribute, else its stats.
float ItemDamage(const Item& item) {
  for (const ItemAttribute& a : item.attributes)
    if (a.name == ItemAttributes::Damage) return static_cast<float>(a.value);
  return static_cast<float>(item.weapon.maxDamage);
}

}  // namespace

void HandWeaponManager::Start() {
  EquipArea* area = FirstArea();
  if (!area) return;
  const Ref<HandWeaponManager> self = this;
  equipListener_ = area->onEquipItem.AddListener([self](const std::shared_ptr<Item>& item) {
    if (self) self->Hold(item.get());
  });
  unequipListener_ = area->onUnequipItem.AddListener([self](const std::shared_ptr<Item>&) {
    if (self) self->Hold(nullptr);
  });
  Hold(area->currentEquippedItem.get());
}

void HandWeaponManager::OnDestroy() {
  if (EquipArea* area = FirstArea()) {
    area->onEquipItem.RemoveListener(equipListener_);
    area->onUnequipItem.RemoveListener(unequipListener_);
  }
}

GameObject& HandWeaponManager::Hand() {
  if (Transform* t = transform().Find("RightHandWeapon")) return t->gameObject();
  return gameObject().scene().Create("RightHandWeapon", &transform());
}

void MeleeManager::Hold(const Item* item) {
  if (!item || item->type != ItemType::MeleeWeapon) {
    rightWeapon = nullptr;
    return;
  }
  GameObject& hand = Hand();
  MeleeWeapon* w = hand.GetComponent<MeleeWeapon>();
  if (!w) w = &hand.AddComponent<MeleeWeapon>();
  w->itemId = item->id;
  w->damageValue = ItemDamage(*item);
  rightWeapon = w;
}

void ShooterManager::Hold(const Item* item) {
  if (!item || item->type != ItemType::ShooterWeapon) {
    rWeapon = nullptr;
    return;
  }
  GameObject& hand = Hand();
  GunWeapon* w = hand.GetComponent<GunWeapon>();
  if (!w) w = &hand.AddComponent<GunWeapon>();
  w->itemId = item->id;
  const float damage = ItemDamage(*item);
  w->minDamage = item->weapon.minDamage > 0 ? static_cast<float>(item->weapon.minDamage) : damage;
  w->maxDamage = damage;
  w->clipSize = item->weapon.clipSize;
  w->shotInterval = item->weapon.shotInterval;
  rWeapon = w;
}

}  // namespace gw
