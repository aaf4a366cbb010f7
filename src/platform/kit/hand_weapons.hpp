#pragma once

// The weapon in the hero's right hand. The melee manager holds a melee weapon and
// the shooter manager a gun, each made from the catalogue item that the selected
// slot of the inventory's first equip area holds: equipping a melee item puts it in
// the melee manager's hand (and empties the shooter's), equipping a shooter item
// the reverse, and unequipping empties the hand that held it. Both live under a
// child object "RightHandWeapon" of the managers' object, made on first use and kept:
// the melee weapon on it, each gun on a child of its own named after the item (with
// its parts "Grip" and "Muzzle"), made the first time that gun is held and shown only
// while it is. An empty hand leaves the reference empty.
//
// The shooter manager fires the gun in hand while the fire button ("RT") is held and
// the shooter input is not locked: one shot per shotInterval seconds of game time, a
// ray from the main camera through the centre of the view (the cross-hair), which
// damages the first thing it meets (see weapon_hits.hpp) by a draw between the gun's
// minimum and maximum damage. Each shot takes a round from the clip; an empty clip
// starts a reload, which takes reloadTime seconds and refills the clip from the owned
// rounds of the gun's ammoID (a gun with no ammoID never runs out). A gun keeps the
// rounds of its clip while it is put away.
//
// Always-aim (set through the shooter input) keeps the hero aiming; the animator bool
// "IsAiming" is true while it is on and a gun is in hand.

#include <cstdint>
#include <memory>

#include "platform/behaviour.hpp"
#include "platform/component.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

// A weapon that strikes: the catalogue id it came from and the damage of a hit.
class MeleeWeapon : public Component {
 public:
  int itemId = 0;
  float damageValue = 0;
};

// A weapon that shoots: the catalogue id and class, the damage range of a shot, the
// rounds of one magazine, the seconds between two shots and of a reload, the rounds'
// catalogue id, and the rounds now in its clip.
class GunWeapon : public Component {
 public:
  int itemId = 0;
  TipoArma arma = TipoArma::Default;
  float minDamage = 0;
  float maxDamage = 0;
  int clipSize = 0;
  float shotInterval = 0;
  float reloadTime = 0;
  int ammoID = 0;
  int ammo = 0;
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
  // The shooter manager's own always-aim flag (the shooter input sets it).
  bool alwaysAim = false;
  // How far a shot reaches and what it can meet.
  float shotRange = 300;
  int shotLayers = Physics::DefaultRaycastLayers;
  // Shots fired so far, and what the last one damaged (empty: nothing).
  int shotsFired = 0;
  Ref<GameObject> lastStruck;

  void Hold(const Item* item) override;
  void Update() override;
  void OnDisable() override;

  // Aiming: always-aim on with a gun in hand (the animator's "IsAiming").
  [[nodiscard]] bool IsAiming() const noexcept { return alwaysAim && rWeapon; }
  [[nodiscard]] bool isReloading() const noexcept { return reloading_; }
  // The owned rounds the gun in hand can reload from (0 without a gun; a gun with no
  // ammoID has an endless supply, shown as -1).
  [[nodiscard]] long long ReserveAmmo() const noexcept;
  // Fires one shot now; false when there is no gun, it is reloading or its clip is
  // empty.
  bool Shoot();
  // Starts a reload when the clip is not full and rounds are left; false otherwise
  // (or while one runs).
  bool Reload();
  // Writes "IsAiming" to the hero's animator now.
  void UpdateAimingAnimator();

 private:
  Sequence ReloadRoutine(Ref<GunWeapon> gun);
  [[nodiscard]] bool FireHeld() const;
  float shotTimer_ = 0;
  bool reloading_ = false;
  SequenceHandle reloadRoutine_;
};

}  // namespace gw
