#pragma once

// The character kit's items: catalogue entries (the item list data), the copies the
// player owns, and the compact references the save record and pickups carry.

#include <string>
#include <vector>

namespace gw {

// The weapon class of a catalogue item (shown and filtered by the equipment screen).
enum class TipoArma : int {
  Default = 0,
  Pistola = 1,
  SMG = 2,
  Assault = 3,
  Sniper = 4,
  Ametralladora = 5,
  Lanzacohetes = 6,
  Escopeta = 7,
  Melee = 8,
};

// The kit's kind of an item: what using or equipping it does.
enum class ItemType : int {
  Consumable = 0,     // used up (medkits, food)
  MeleeWeapon = 1,    // held in the right hand, strikes
  ShooterWeapon = 2,  // held in the right hand, shoots
  Ammo = 3,           // rounds for the shooter weapons, counted by amount
  Builder = 4,
  CraftingMaterial = 5,
};

// The statistics of a weapon item: its damage range, the rounds of one magazine,
// the seconds between two shots and of a reload, and the catalogue id of the rounds
// it takes from the owned items (guns only; 0: it never runs out).
struct WeaponStats {
  int minDamage = 0;
  int maxDamage = 0;
  int clipSize = 0;
  float shotInterval = 0.f;
  float reloadTime = 0.f;
  int ammoID = 0;
};

// The kind of an item attribute; stored as its integer value.
enum class ItemAttributes : int {
  Health = 0,
  Stamina = 1,
  Damage = 2,
  StaminaCost = 3,
  DefenseRate = 4,
  DefenseRange = 5,
  AmmoCount = 6,
  MaxHealth = 7,
  MaxStamina = 8,
  SecundaryAmmoCount = 9,
  SecundaryDamage = 10,
};

// One attribute of an item: its kind and an integer value (for example the ammunition
// count of a weapon).
struct ItemAttribute {
  ItemAttributes name = ItemAttributes::Health;
  int value = 0;
  bool isOpen = false;
  bool isBool = false;
  bool operator==(const ItemAttribute&) const = default;
};

// A catalogue item or an owned copy of one.
struct Item {
  int id = 0;
  std::string name;
  std::string description;
  int amount = 1;
  std::vector<ItemAttribute> attributes;
  ItemType type = ItemType::Consumable;
  // Name of the item's picture on the interface.
  std::string icon;
  // Meaningful for weapons only.
  WeaponStats weapon;
  // Added by the game to every item definition: money price in the inventory screen
  // and the weapon class.
  int Price = 0;
  TipoArma arma = TipoArma::Default;

  // The attribute of that kind, or null.
  [[nodiscard]] ItemAttribute* GetItemAttribute(ItemAttributes kind) noexcept {
    for (auto& a : attributes)
      if (a.name == kind) return &a;
    return nullptr;
  }
};

// What the save record and pickups keep of an item: catalogue id, amount and the
// attribute list ("amount", "id", "attributes" in that order in the record).
struct ItemReference {
  int amount = 0;
  int id = 0;
  std::vector<ItemAttribute> attributes;
  bool operator==(const ItemReference&) const = default;
};

// The item catalogue (the kit's item list data), in scene order.
struct ItemListData {
  std::vector<Item> items;

  // The catalogue entry with that id, or null.
  [[nodiscard]] const Item* Find(int id) const noexcept {
    for (const auto& i : items)
      if (i.id == id) return &i;
    return nullptr;
  }
};

}  // namespace gw
