#pragma once

// The weapon in the hero's right hand. The melee manager holds a melee weapon and
// the shooter manager a gun, each made from the catalogue item that the selected
// slot of the inventory's first equip area holds: equipping a melee item puts it in
// the melee manager's hand (and empties the shooter's), equipping a shooter item
// the reverse, and unequipping empties the hand that held it. The weapons are
// components on a child object "RightHandWeapon" of the managers' object, made on
// first use and kept; an empty hand leaves the reference empty.

#include <cstdint>
#include <memory>

#include "platform/behaviour.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace gw {

struct Item;

// A weapon that strikes: the catalogue id it came from and the damage of a hit.
class MeleeWeapon : public Component {
 public:
  int itemId = 0;
  float damageValue = 0;
};

// A weapon that shoots: the catalogue id, the damage range of a shot, the rounds of
// one magazine and the seconds between two shots.
class GunWeapon : public Component {
 public:
  int itemId = 0;
  float minDamage = 0;
  float maxDamage = 0;
  int clipSize = 0;
  float shotInterval = 0;
};

// Shared by both managers: follows the equip events of the first equip area.
class HandWeaponManager : public Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;
  // Puts item in this hand when it is of the hand's kind, empties it otherwise.
  virtual void Hold(const Item* item) = 0;

 protected:
  // The child "RightHandWeapon", made on first use.
  GameObject& Hand();

 private:
  std::uint32_t equipListener_ = 0;
  std::uint32_t unequipListener_ = 0;
};

class MeleeManager final : public HandWeaponManager {
 public:
  Ref<MeleeWeapon> rightWeapon;
  void Hold(const Item* item) override;
};

class ShooterManager final : public HandWeaponManager {
 public:
  Ref<GunWeapon> rWeapon;
  void Hold(const Item* item) override;
};

}  // namespace gw
