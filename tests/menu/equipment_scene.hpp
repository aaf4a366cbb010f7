/*
 * Assembles a working menu in one constructor call and lets tests reach its generated rows and
 * cards by name. The free functions produce plain catalogue and skin data, which EquipmentScene
 * puts into the components of the base menu before it builds the two screens over them. Tap, Card,
 * SkinCard and Label all go through Control, which searches the scene anew on each call. After a
 * redraw a test should therefore ask again, not keep an earlier pointer.
 */
#pragma once

// The main menu with the equipment and skins screens built in, a hero whose health,
// hands and skin bonuses they change, and a catalogue: the six ammunition kinds in
// catalogue order (rifle 13, pistol 14, SMG 15, shotgun 17, rockets 18, sniper 19;
// 3 money a round), two pistols, an SMG and a melee weapon. Two models: model 0 with
// three skins (health + pistol, pistol + melee, health + sniper), model 1 with two.

#include "menu/custom_inventory.hpp"
#include "menu/equipar_item.hpp"
#include "menu/equipment_panel.hpp"
#include "menu/equipment_rig.hpp"
#include "menu/item_ammo.hpp"
#include "menu/item_prefab.hpp"
#include "menu/menu_scene.hpp"
#include "menu/skin_panel.hpp"
#include "menu/skin_prefab.hpp"
#include "menu/skin_stats.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/ui/pointer.hpp"

namespace gw::test {

inline Item CatalogueItem(int id, const char* name, ItemType type, TipoArma arma, int price,
                          int damage = 0, int clip = 0, float shot = 0) {
  Item i;
  i.id = id;
  i.name = name;
  i.type = type;
  i.arma = arma;
  i.Price = price;
  // Zero damage adds no attribute at all, not one with value 0, so ammunition and the medkit have
  // none.
  if (damage) i.attributes.push_back({ItemAttributes::Damage, damage});
  i.weapon.clipSize = clip;
  i.weapon.shotInterval = shot;
  return i;
}

inline std::vector<Item> DemoCatalogue() {
  // Order matters among the ammunition: counted from 0, rifle rounds are entry 0 and sniper rounds
  // entry 5.
  return {
      CatalogueItem(1, "Medkit", ItemType::Consumable, TipoArma::Default, 0),
      CatalogueItem(13, "Rifle rounds", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(14, "Pistol rounds", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(15, "SMG rounds", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(17, "Shells", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(18, "Rockets", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(19, "Sniper rounds", ItemType::Ammo, TipoArma::Default, 3),
      CatalogueItem(21, "Pistol", ItemType::ShooterWeapon, TipoArma::Pistola, 1000, 40, 12, 0.3f),
      CatalogueItem(22, "Heavy pistol", ItemType::ShooterWeapon, TipoArma::Pistola, 1500, 60, 8,
                    0.5f),
      CatalogueItem(28, "SMG", ItemType::ShooterWeapon, TipoArma::SMG, 2500, 20, 30, 0.1f),
      CatalogueItem(70, "Bat", ItemType::MeleeWeapon, TipoArma::Melee, 500, 50),
  };
}

inline ModelSkins Skin(BonusType a, BonusType b) {
  ModelSkins s;
  s.bonus = {{a, 0}, {b, 0}};
  return s;
}

struct EquipmentScene : MenuScene {
  EquipmentRig equipment;
  SkinsRig skins;
  // These four point to components on the hero; the scene owns them, so they must not be used
  // after the world is gone.
  HealthController* health = nullptr;
  MeleeManager* melee = nullptr;
  ShooterManager* shooter = nullptr;
  SkinStats* stats = nullptr;

  explicit EquipmentScene(World& world, std::vector<Item> catalogue = DemoCatalogue())
      : MenuScene(world) {
    Scene& scene = world.scene();
    inventory->equipAreas.resize(1);
    // Both slot lists need the same four entries, because tests expect an equipped item at the
    // same index in each.
    inventory->equipAreas[0].equipSlots.resize(4);
    items->equipSlots.resize(4);
    items->itemListData.items = std::move(catalogue);
    // Each clip is named after its field, so a test can tell from the name which sound played.
    audio->error = AudioClip("error", 0.5f);
    audio->comprar = AudioClip("comprar", 0.5f);
    audio->equiparItem = AudioClip("equiparItem", 0.5f);
    audio->desequiparItem = AudioClip("desequiparItem", 0.5f);
    audio->equiparSkin = AudioClip("equiparSkin", 0.5f);
    player->model = {Model{{Skin(BonusType::health, BonusType::pistol),
                            Skin(BonusType::pistol, BonusType::melee),
                            Skin(BonusType::health, BonusType::sniper)}},
                     Model{{Skin(BonusType::smg, BonusType::rockets),
                            Skin(BonusType::melee, BonusType::shotgun)}}};
    GameObject& hero = items->gameObject();
    health = &hero.AddComponent<HealthController>();
    melee = &hero.AddComponent<MeleeManager>();
    shooter = &hero.AddComponent<ShooterManager>();
    stats = &hero.AddComponent<SkinStats>();
    // The screens come last, once slots, catalogue, models and the hero's components are in place.
    // The {3, 2} below must match the number of skins per model above.
    equipment = BuildEquipmentScreen(scene, *panels[MenuManager::kEquipment]);
    skins = BuildSkinsScreen(scene, *panels[MenuManager::kSkins], {3, 2});
  }

  // The named control under the named generated row ("Item 21", "AmmoRow", "Skin 0-1").
  GameObject* Control(std::string_view row, std::string_view control) const {
    // A row replaced in a redraw can stay listed until it is destroyed, so rows awaiting that are
    // passed over, as are inactive ones. The control itself may be inactive: a hidden ConfirmPanel
    // is still found.
    for (GameObject* g : items->gameObject().scene().objects())
      if (g && g->name == row && !g->destroyPending() && g->activeInHierarchy())
        if (Transform* t = g->transform().Find(control)) return &t->gameObject();
    return nullptr;
  }
  ui::PointerResult Tap(std::string_view row, std::string_view control) const {
    GameObject* g = Control(row, control);
    return g ? ui::Click(*g) : ui::PointerResult::NotFound;
  }
  ItemPrefab* Card(int id) const {
    GameObject* g = Control("Item " + std::to_string(id), "Button");
    // The button sits directly under the card, so one step up reaches it; without an active row
    // the result is null.
    return g ? g->transform().parent()->gameObject().GetComponent<ItemPrefab>() : nullptr;
  }
  SkinPrefab* SkinCard(int model, int skin) const {
    // Buy lies two levels below the card, hence two steps up. Model 0, skin 1 is looked up as Skin
    // 0-1.
    GameObject* g = Control("Skin " + std::to_string(model) + "-" + std::to_string(skin), "Buy");
    return g ? g->transform().parent()->parent()->gameObject().GetComponent<SkinPrefab>() : nullptr;
  }
  std::string Label(std::string_view row, std::string_view control) const {
    GameObject* g = Control(row, control);
    auto* t = g ? g->GetComponent<Text>() : nullptr;
    // A missing control or text reads as (none), which differs from a label that is present but
    // empty.
    return t ? t->text : std::string("(none)");
  }
};

}  // namespace gw::test
