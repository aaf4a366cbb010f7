// The demo city's equipment and skins: the item catalogue (six ammunition kinds and
// weapons of every class, by the catalogue's id convention), four equip slots, the
// hero's hands and skin bonuses, two hero models with their skins, the equipment and
// skins screens in the main menu, and the console's `show equipment` and `show skins`.
#include <cstdio>
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "core/skin_renderer.hpp"
#include "menu/custom_inventory.hpp"
#include "menu/equipar_item.hpp"
#include "menu/equipment_rig.hpp"
#include "menu/item_ammo.hpp"
#include "menu/item_prefab.hpp"
#include "menu/skin_panel.hpp"
#include "menu/skin_prefab.hpp"
#include "menu/skin_stats.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/scene.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// One row of the weapon table in Catalogue. It is a plain aggregate, so the rows fill it by
// position and a change in member order must be matched in the table. The gun class, the rounds
// and the reload time are not stored here, because they follow from the id through ClassOf and
// SupplyOf.
struct Weapon {
  int id;
  const char* name;
  ItemType type;
  int price, damage, clip;
  float shot;
};

// The id decides the class (the catalogue's convention): up to 20 ammunition and
// other items, 21-24 pistols, 28-31 SMGs, 34-41 rifles, 44-48 snipers, 51-54
// miniguns, 57-59 rocket launchers, 62-67 shotguns, 70 and above melee.
TipoArma ClassOf(int id) {
  // The ranges leave gaps between the classes, and an id that falls in one ends as Default like
  // the ids up to 20. A gun given id 25 would thus get no rounds and a reload time of 0 from
  // SupplyOf, so a new weapon's id has to lie inside its class's range.
  if (id >= 21 && id <= 24) return TipoArma::Pistola;
  if (id >= 28 && id <= 31) return TipoArma::SMG;
  if (id >= 34 && id <= 41) return TipoArma::Assault;
  if (id >= 44 && id <= 48) return TipoArma::Sniper;
  if (id >= 51 && id <= 54) return TipoArma::Ametralladora;
  if (id >= 57 && id <= 59) return TipoArma::Lanzacohetes;
  if (id >= 62 && id <= 67) return TipoArma::Escopeta;
  // This test has no upper bound, so the bat (70), the katana (71) and later melee ids need no
  // change here.
  if (id >= 70) return TipoArma::Melee;
  return TipoArma::Default;
}

// The rounds each gun class takes (the catalogue's ammunition ids) and its reload.
struct GunSupply {
  // An id of 0 marks a class that takes no rounds; no item in the catalogue has that id.
  int ammoID;
  float reloadTime;
};
// The ids returned here must be those of the ammunition items that Catalogue adds, so the two
// change together. Rifles and miniguns share the rounds with id 13 and differ only in reload time,
// 2 against 3.
GunSupply SupplyOf(TipoArma arma) {
  switch (arma) {
    case TipoArma::Pistola:
      return {14, 1.2f};
    case TipoArma::SMG:
      return {15, 1.8f};
    case TipoArma::Assault:
      return {13, 2.f};
    case TipoArma::Sniper:
      return {19, 2.5f};
    case TipoArma::Ametralladora:
      return {13, 3.f};
    case TipoArma::Lanzacohetes:
      return {18, 2.5f};
    case TipoArma::Escopeta:
      return {17, 2.2f};
    // Melee and Default both end here.
    default:
      return {0, 0.f};
  }
}

// Builds the whole item list afresh and returns it by value; BuildEquipment stores it in the
// hero's item manager. The list runs in ascending id order: the medkit, the ammunition, then the
// weapons.
std::vector<Item> Catalogue() {
  std::vector<Item> items;
  // Each item goes through this one helper, so the icon, class and supply are derived in the same
  // way for all. The defaults let consumables and ammunition leave out the weapon numbers.
  auto add = [&items](int id, const char* name, ItemType type, int price, int damage = 0,
                      int clip = 0, float shot = 0) {
    Item i;
    i.id = id;
    i.name = name;
    // The icon name is the display name with a suffix and keeps its spaces, as in "Assault
    // RifleIcon". Renaming an item therefore also changes the icon it asks for.
    i.icon = std::string(name) + "Icon";
    i.type = type;
    i.arma = ClassOf(id);
    i.Price = price;
    // Zero means that the item lacks the attribute, so no entry is added for it. The bat gets a
    // Damage entry of 50 but no AmmoCount, and ammunition gets neither.
    if (damage) i.attributes.push_back({ItemAttributes::Damage, damage});
    if (clip) i.attributes.push_back({ItemAttributes::AmmoCount, clip});
    // The item type decides whether a supply is looked up, so anything but a shooter weapon has no
    // rounds and no reload time whatever its id.
    const GunSupply supply = type == ItemType::ShooterWeapon ? SupplyOf(i.arma) : GunSupply{0, 0.f};
    // Damage fills the first two values, so they are equal for every item here. The pistol (id 21)
    // becomes {40, 40, 12, 0.3, 1.2, 14}: its own damage, clip and shot, then the reload time and
    // rounds that SupplyOf gives for its class.
    i.weapon = WeaponStats{damage, damage, clip, shot, supply.reloadTime, supply.ammoID};
    items.push_back(std::move(i));
  };
  add(1, "Medkit", ItemType::Consumable, 0);
  // The ammunition kinds, in the order the equipment screen expects.
  add(13, "Rifle rounds", ItemType::Ammo, 3);
  add(14, "Pistol rounds", ItemType::Ammo, 3);
  add(15, "SMG rounds", ItemType::Ammo, 2);
  add(17, "Shotgun shells", ItemType::Ammo, 5);
  add(18, "Rockets", ItemType::Ammo, 120);
  add(19, "Sniper rounds", ItemType::Ammo, 25);
  // After id, name and type the numbers are price, damage, clip and shot. Melee rows carry 0 for
  // the last two.
  const Weapon weapons[] = {
      {21, "Pistol", ItemType::ShooterWeapon, 1000, 40, 12, 0.3f},
      {22, "Magnum", ItemType::ShooterWeapon, 3500, 75, 6, 0.6f},
      {28, "SMG", ItemType::ShooterWeapon, 6000, 22, 30, 0.08f},
      {34, "Assault Rifle", ItemType::ShooterWeapon, 12000, 35, 30, 0.12f},
      {44, "Sniper Rifle", ItemType::ShooterWeapon, 20000, 180, 5, 1.1f},
      {51, "Minigun", ItemType::ShooterWeapon, 30000, 18, 200, 0.05f},
      {57, "Rocket Launcher", ItemType::ShooterWeapon, 45000, 300, 1, 1.2f},
      {62, "Shotgun", ItemType::ShooterWeapon, 9000, 90, 8, 0.8f},
      {70, "Bat", ItemType::MeleeWeapon, 500, 50, 0, 0},
      {71, "Katana", ItemType::MeleeWeapon, 8000, 120, 0, 0},
  };
  for (const Weapon& w : weapons) add(w.id, w.name, w.type, w.price, w.damage, w.clip, w.shot);
  return items;
}

// Makes a skin with two bonus kinds whose values start at 0. Its other fields keep their defaults,
// and BuildEquipment then unlocks the one skin the hero starts with.
ModelSkins Skin(BonusType a, BonusType b) {
  ModelSkins s;
  s.bonus = {{a, 0}, {b, 0}};
  return s;
}

// Fills the hero's item list, slots, models and skins, then builds the two menu screens. The hero
// must already exist with his ItemManager and PlayerInventory, so this part has to run after the
// one that creates him.
void BuildEquipment(CityContext& city) {
  Scene& scene = city.scene();
  GameObject* hero = scene.Find("Protagonista");
  auto* items = hero ? hero->GetComponent<ItemManager>() : nullptr;
  auto* player = hero ? hero->GetComponent<PlayerInventory>() : nullptr;
  // Without the hero or either component the whole part is skipped without an error, the screens
  // included.
  if (!items || !player) return;
  items->itemListData.items = Catalogue();
  // The manager and the inventory's first equip area each hold slots, and both get four.
  // BuildEquipmentScreen is given the same number below, so the three must stay equal.
  items->equipSlots.resize(4);
  if (items->inventory) {
    items->inventory->equipAreas.resize(1);
    items->inventory->equipAreas[0].equipSlots.resize(4);
  }

  // Two models, three skins each; the first skin of the first model is the start (a
  // weapon skin, so that a new hero starts at his base health).
  player->model = {
      Model{{Skin(BonusType::pistol, BonusType::melee), Skin(BonusType::melee, BonusType::smg),
             Skin(BonusType::health, BonusType::sniper)}},
      Model{{Skin(BonusType::health, BonusType::shotgun),
             Skin(BonusType::minigun, BonusType::rockets),
             Skin(BonusType::pistol, BonusType::melee)}}};
  // Just this one skin is unlocked here, and it needs a tier as well, since `show skins` prints
  // the tier of each owned skin.
  player->model[0].skins[0].unlocked = true;
  player->model[0].skins[0].tier = 1;
  // Entries are matched to player->model by index, so anything left from before would shift them.
  player->modelGameObject.clear();
  const char* names[] = {"ModelTorvik", "ModelZarvo"};
  // The two models and three skins in these loops must match the sizes of player->model above and
  // the {3, 3} passed to BuildSkinsScreen.
  for (int m = 0; m < 2; ++m) {
    GameObject& mesh = scene.Create(names[m], &hero->transform());
    // The starting material is the same name that the loop below stores at index 0, for instance
    // "ModelTorvikSkin0", so the mesh begins in its model's first skin.
    mesh.AddComponent<SkinRenderer>().material = std::string(names[m]) + "Skin0";
    ModelGameObject visuals;
    visuals.mesh = mesh;
    for (int s = 0; s < 3; ++s) {
      visuals.material.push_back(std::string(names[m]) + "Skin" + std::to_string(s));
      // Adds an empty entry for each skin, so that visuals and material have equal lengths and one
      // skin index fits both.
      visuals.visuals.emplace_back();
    }
    player->modelGameObject.push_back(std::move(visuals));
    // Both meshes hang on the hero, so one must be hidden; the visible one is model 0, which owns
    // the unlocked skin.
    mesh.SetActive(m == 0);
  }
  hero->AddComponent<MeleeManager>();
  hero->AddComponent<ShooterManager>();
  hero->AddComponent<SkinStats>();

  // The menu's panels sit in the closed (inactive) menu; building adds objects, so the
  // panels are found first.
  GameObject* equipment = nullptr;
  GameObject* skins = nullptr;
  // The loop does not stop at a match, so if two objects shared a panel's name the later one would
  // be used. Null entries in the list are skipped.
  for (GameObject* g : scene.objects()) {
    if (g && g->name == "EquipmentPanel") equipment = g;
    if (g && g->name == "SkinsPanel") skins = g;
  }
  if (equipment) BuildEquipmentScreen(scene, *equipment, 4);
  if (skins) BuildSkinsScreen(scene, *skins, {3, 3});
}

// Formats with %g, which drops trailing zeros and keeps six significant digits: 12.5 gives "12.5",
// 100 gives "100", and 1000000 gives "1e+06".
std::string Amount(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

const char* StatusName(ItemStatus s) {
  switch (s) {
    case ItemStatus::canBuy:
      return "can buy";
    case ItemStatus::cantBuy:
      return "can't buy";
    case ItemStatus::bought:
      return "owned";
    case ItemStatus::equipped:
      return "equipped";
  }
  // Reached only by a value outside the four listed states. With no default label in the switch, a
  // compiler can warn when a new state is added.
  return "?";
}

// Prints the live state from the item manager and the equipment screen. Only the manager is
// required; the slots and owned items are printed even before the screen exists.
void ShowEquipment(Output& out) {
  ItemManager* im = ItemManager::instance;
  if (!im) throw CommandFailed("no item manager in this scene");
  CustomInventory* list = CustomInventory::instance;
  std::string slots;
  if (im->inventory && !im->inventory->equipAreas.empty()) {
    const auto& area = im->inventory->equipAreas[0];
    for (std::size_t i = 0; i < area.equipSlots.size(); ++i) {
      const auto& item = area.equipSlots[i].item;
      // The star marks the slot that the screen has selected, so a pistol in the selected first
      // slot prints as "[0*: Pistol]" and an empty second one as "[1: -]".
      slots += " [" + std::to_string(i) +
               (list && list->equipSlotID == static_cast<int>(i) ? "*" : "") + ": " +
               (item ? item->name : "-") + "]";
    }
  }
  out.Line("slots:" + slots);
  std::string owned;
  // Only ammunition is left out, so a consumable such as the medkit is listed among the owned
  // items.
  for (const auto& i : im->items)
    if (i && i->type != ItemType::Ammo) owned += (owned.empty() ? "" : ", ") + i->name;
  out.Line("owned: " + (owned.empty() ? std::string("-") : owned));
  if (!list) {
    out.Line("screen: not built yet");
    return;
  }
  out.Line("category: " + std::to_string(list->curlistID) +
           (list->isActiveAndEnabled() ? "" : " (closed)"));
  std::string counters;
  for (const auto& t : list->ammoCountText) counters += " " + (t ? t->text : std::string("-"));
  out.Line(std::string(list->ammoTMP ? list->ammoTMP->text : "Ammo") + ":" + counters);
  if (!list->content) return;
  for (GameObject* row : list->content->transform().children()) {
    // A row marked for destruction is still among the children until it goes. Skipping it keeps
    // stale rows out of the output after the list has been rebuilt.
    if (row->destroyPending()) continue;
    if (auto* a = row->GetComponent<ItemAmmo>(); a && a->item) {
      std::string packs;
      // An ammunition row offers three packs, each printed as its amount and price text. A pack is
      // marked too dear when its buy button is missing or cannot be pressed.
      for (std::size_t i = 0; i < 3; ++i)
        packs += " " + (a->amountText[i] ? a->amountText[i]->text : "") + " for " +
                 (a->buttonText[i] ? a->buttonText[i]->text : "") +
                 (a->buyButton[i] && a->buyButton[i]->interactable ? "" : " (too dear)");
      out.Line(row->name + ": " + a->item->name + packs);
    }
    if (auto* c = row->GetComponent<ItemPrefab>(); c && c->item) {
      // Melee rows print damage alone, since those weapons have no magazine or rate to show.
      const bool melee = c->isMelee;
      std::string stats = melee ? "damage " + (c->meleeTMP ? c->meleeTMP->text : "")
                                : "damage " + (c->bulletTMP ? c->bulletTMP->text : "") +
                                      ", magazine " + (c->magTMP ? c->magTMP->text : "") +
                                      ", rate " + (c->freqTMP ? c->freqTMP->text : "");
      out.Line(row->name + ": " + c->item->name + " (" + stats + ") [" +
               (c->buttonText ? c->buttonText->text : "") + "] " + StatusName(c->itemStatus) +
               (c->confirmPanel && c->confirmPanel->activeSelf() ? ", confirming" : ""));
    }
  }
}

void ShowSkins(Output& out) {
  PlayerInventory* p = PlayerInventory::Current();
  if (!p) throw CommandFailed("no player state in this scene");
  out.Line("wearing: model " + std::to_string(p->curModel) + " skin " + std::to_string(p->curSkin));
  if (SkinStats* s = SkinStats::instance) {
    // The names are looked up by the index in rawBonus, so they must stay in its order, with one
    // name for each entry.
    static const char* kNames[] = {"health",  "melee",   "pistol", "smg",    "assault",
                                   "minigun", "shotgun", "sniper", "rockets"};
    std::string sums;
    for (std::size_t i = 0; i < s->rawBonus.size(); ++i)
      sums += std::string(i ? ", " : "") + kNames[i] + " " + Amount(s->rawBonus[i].value);
    out.Line("bonus: " + sums);
    if (s->player)
      out.Line("health: " + Amount(s->player->currentHealth()) + "/" +
               std::to_string(s->player->maxHealth) + " (base " + std::to_string(s->maxHealth) +
               ")");
  }
  for (std::size_t m = 0; m < p->model.size(); ++m)
    for (std::size_t k = 0; k < p->model[m].skins.size(); ++k) {
      const ModelSkins& skin = p->model[m].skins[k];
      out.Line(
          "Skin " + std::to_string(m) + "-" + std::to_string(k) + ": " +
          (skin.unlocked ? "owned, tier " + std::to_string(skin.tier) : std::string("locked")));
    }
  // Cards are printed only while the skins screen is open; the ownership lines above come from the
  // player's data and appear either way.
  if (SkinPanel* panel = SkinPanel::instance; panel && panel->isActiveAndEnabled())
    for (SkinPrefab* card : panel->Cards()) {
      std::string bonus;
      for (const auto& t : card->bonusTMP) bonus += " | " + (t ? t->text : std::string());
      // The price and the equip label are added only while their objects are active, so the line
      // shows what the card itself shows at that moment.
      out.Line(
          "card " + card->gameObject().name + ": " +
          (card->upgradeText ? card->upgradeText->text : "") +
          (card->FragsGO && card->FragsGO->activeSelf() ? ", price " + card->FragsText->text : "") +
          (card->EquipGO && card->EquipGO->activeSelf() ? ", " + card->EquipText->text : "") +
          bonus);
    }
}

// The constant exists for its initialiser, which registers the part before main's work begins. The
// order value is derived from the police part's, so it moves along if that one changes.
const bool kEquipmentCityPart = RegisterCityPart("equipment", BuildEquipment, kCityOrderPolice + 10);

// The two topics capture nothing, because ShowEquipment and ShowSkins look up the current objects
// each time they are called.
const bool kEquipmentCityCommands = RegisterCommands([](Console&, GameSession& s) {
  s.AddShowTopic("equipment",
                 "the equip slots, owned weapons, ammunition counters and the equipment screen's "
                 "rows (Item <id>, AmmoRow)",
                 [](Output& o) { ShowEquipment(o); });
  s.AddShowTopic("skins",
                 "the skins owned and their tiers, the bonus sums, the hero's health "
                 "and the open skins screen's cards (Skin <model>-<skin>)",
                 [](Output& o) { ShowSkins(o); });
});

}  // namespace
}  // namespace gw::app
