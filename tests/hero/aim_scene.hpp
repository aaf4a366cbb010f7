#pragma once

// The hero scene with a hero who owns weapons: the kit's item manager and inventory
// (one equip area of three slots: pistol, melee weapon, sniper), both weapon hands,
// and the weapons camera's pose table (a pistol pose, a sniper class pose and, after
// it, a pose of the sniper item 44 itself).

#include <memory>

#include "hero/attack_aim_button_manager.hpp"
#include "hero/change_camera_layer.hpp"
#include "hero/hero_scene.hpp"
#include "hero/lockon_button.hpp"
#include "hero/sniper_zoom.hpp"
#include "hero/swap_button_attack_aim.hpp"
#include "platform/ai/lock_on.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/equipment_display.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/ui/pointer.hpp"

namespace gw::test {

class AimScene : public HeroScene {
 protected:
  static constexpr int kPistol = 21;
  static constexpr int kBat = 70;
  static constexpr int kSniper = 44;

  void SetUp() override {
    GameObject& hero = scene().Create("Protagonista", Tag{"Player"}, Layer{kLayerPlayer});
    items = &hero.AddComponent<ItemManager>();
    inv = &hero.AddComponent<Inventory>();
    items->inventory = *inv;
    inv->equipAreas.resize(1);
    inv->equipAreas[0].equipSlots.resize(3);
    shooter = &hero.AddComponent<ShooterManager>();
    hero.AddComponent<MeleeManager>();
    HeroRigOptions o;
    o.hero = &hero;
    Build(o);
    area().AddItemToEquipSlot(0, Weapon(kPistol, ItemType::ShooterWeapon, TipoArma::Pistola),
                              false);
    area().AddItemToEquipSlot(1, Weapon(kBat, ItemType::MeleeWeapon, TipoArma::Melee), false);
    area().AddItemToEquipSlot(2, Weapon(kSniper, ItemType::ShooterWeapon, TipoArma::Sniper), false);
    ChangeCameraLayer& wc = *rig.weaponsCamera;
    wc._local.values = {{TipoArma::Pistola, 0, Vec3{0.2f, 0, 0.3f}, Quat{1, 0, 0, 0}},
                        {TipoArma::Sniper, 0, Vec3{0, 0.1f, 0.5f}, Quat{1, 0, 0, 0}},
                        {TipoArma::Sniper, kSniper, Vec3{0, 0.05f, 0.8f}, Euler(0, 0, 5)}};
  }

  std::shared_ptr<Item> Weapon(int id, ItemType type, TipoArma arma) {
    auto item = std::make_shared<Item>();
    item->id = id;
    item->name = type == ItemType::MeleeWeapon ? "Bat" : "Gun" + std::to_string(id);
    item->type = type;
    item->arma = arma;
    item->attributes = {{ItemAttributes::Damage, 10}};
    item->weapon = WeaponStats{10, 10, 12, 0.2f, 2.f, 0};
    return item;
  }
  EquipArea& area() { return inv->equipAreas[0]; }
  // Selects a slot and lets the weapon check run (a physics step and frame ends).
  void Equip(int slot) {
    area().SetEquipSlot(slot);
    Frames(4);
  }
  AttackAimButtonManager& aim() { return *AttackAimButtonManager::instance; }
  bool Shown(const Ref<CanvasGroup>& g) {
    return g && g->alpha == 1.f && g->interactable && g->blocksRaycasts;
  }
  bool Hidden(const Ref<CanvasGroup>& g) {
    return g && g->alpha == 0.f && !g->interactable && !g->blocksRaycasts;
  }
  // The combat buttons as "attack aimOn aimOff", each 1 (shown) or 0 (hidden).
  std::string Buttons() {
    return std::string(Shown(aim().attack) ? "1" : "0") + (Shown(aim().aimOn) ? "1" : "0") +
           (Shown(aim().aimOff) ? "1" : "0");
  }
  ThirdPersonInput& input() { return *rig.input; }

  ItemManager* items = nullptr;
  Inventory* inv = nullptr;
  ShooterManager* shooter = nullptr;
};

}  // namespace gw::test
