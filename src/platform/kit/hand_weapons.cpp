/*
 * Puts the equipped item into the hero's hand as a weapon and fires and reloads the gun. The
 * shared base forwards equip events to Hold, which each manager answers by taking items of its own
 * kind and emptying its hand for others. For guns, Update drives the shot timer, Shoot spends
 * rounds, and Reload starts a timed sequence that refills the clip. Hold ends a running reload
 * before it changes guns, so rWeapon and reloading_ stay in step.
 */
#include "platform/kit/hand_weapons.hpp"

#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/kit/weapon_hits.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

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
  // Picks up an item that was equipped before the listeners were added.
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
  // One component serves all melee items in turn; its id and damage are overwritten on each hold.
  if (!w) w = &hand.AddComponent<MeleeWeapon>();
  w->itemId = item->id;
  w->damageValue = ItemDamage(*item);
  rightWeapon = w;
}

void ShooterManager::Hold(const Item* item) {
  // Changing the item abandons a running reload. Rounds move only at its end, so the old gun's
  // clip and the owned rounds stay untouched.
  if (reloadRoutine_) StopSequence(reloadRoutine_);
  reloadRoutine_ = {};
  reloading_ = false;
  GameObject& hand = Hand();
  // Only the gun in hand is shown.
  for (GameObject* child : hand.transform().children())
    if (child->GetComponent<GunWeapon>()) child->SetActive(false);
  if (!item || item->type != ItemType::ShooterWeapon) {
    rWeapon = nullptr;
    UpdateAimingAnimator();
    return;
  }
  const std::string name = item->name.empty() ? "Gun" + std::to_string(item->id) : item->name;
  GameObject* gunObject = nullptr;
  // Guns held before are found by item id, not by name, which lets them keep their object and
  // their clip.
  for (GameObject* child : hand.transform().children())
    if (auto* g = child->GetComponent<GunWeapon>(); g && g->itemId == item->id) gunObject = child;
  bool fresh = false;
  if (!gunObject) {
    gunObject = &scene().Create(name, &hand.transform());
    scene().Create("Grip", &gunObject->transform());
    scene().Create("Muzzle", &gunObject->transform()).transform().localPosition =
        Vec3{0, 0.1f, 0.3f};
    gunObject->AddComponent<GunWeapon>();
    fresh = true;
  }
  gunObject->SetActive(true);
  // The hook runs before the fields below are filled, so a new gun still has its default values
  // there.
  Call(CharacterKitHooks::Of(world()).rightWeapon, *gunObject);
  GunWeapon* w = gunObject->GetComponent<GunWeapon>();
  w->itemId = item->id;
  w->arma = item->arma;
  const float damage = ItemDamage(*item);
  // An item without a minimum gets a fixed damage: with minDamage 0 and damage 40 both ends of the
  // range are 40.
  w->minDamage = item->weapon.minDamage > 0 ? static_cast<float>(item->weapon.minDamage) : damage;
  w->maxDamage = damage;
  w->clipSize = item->weapon.clipSize;
  w->shotInterval = item->weapon.shotInterval;
  w->reloadTime = item->weapon.reloadTime;
  w->ammoID = item->weapon.ammoID;
  // A new gun comes loaded; one held before keeps the rounds left in its clip.
  if (fresh) w->ammo = w->clipSize;
  rWeapon = w;
  shotTimer_ = 0;
  UpdateAimingAnimator();
}

void ShooterManager::UpdateAimingAnimator() {
  if (auto* anim = GetComponent<Animator>(); anim && anim->HasParameter("IsAiming"))
    anim->SetBool("IsAiming", IsAiming());
}

// The two empty-looking results differ: -1 is an endless supply and lets Reload start, while 0
// makes it refuse.
long long ShooterManager::ReserveAmmo() const noexcept {
  const GunWeapon* w = rWeapon.get();
  if (!w) return 0;
  if (w->ammoID <= 0) return -1;
  ItemManager* im = ItemManager::instance;
  return im ? im->GetAllAmount(w->ammoID) : 0;
}

// Without an input component there is no lock to respect and the button falls back to "RT".
bool ShooterManager::FireHeld() const {
  const ThirdPersonInput* in = GetComponent<ThirdPersonInput>();
  const std::string& button = in ? in->shotInput : std::string("RT");
  if (in && (in->lockInput() || in->lockShooterInput())) return false;
  return world().input().GetButton(button);
}

void ShooterManager::Update() {
  shotTimer_ -= world().time().deltaTime;
  GunWeapon* w = rWeapon.get();
  if (!w || reloading_) return;
  // Tried again every frame while the clip is empty, so the reload begins by itself once matching
  // rounds are owned.
  if (w->ammo <= 0) {
    Reload();
    return;
  }
  if (shotTimer_ > 0 || !FireHeld()) return;
  // Hidden weapons block firing from the button only; Shoot itself does not look at this.
  if (const auto* dh = GetComponent<DrawHideWeapons>(); dh && dh->weaponsHidden()) return;
  if (Shoot()) shotTimer_ = w->shotInterval;
}

void ShooterManager::OnDisable() {
  // A reload cut off by disabling ends with its sequence; the gun stays as it was.
  reloading_ = false;
  reloadRoutine_ = {};
}

// Does not check shotTimer_, which Update keeps, so a direct caller is not held to the shot
// interval.
bool ShooterManager::Shoot() {
  GunWeapon* w = rWeapon.get();
  if (!w || reloading_ || w->ammo <= 0) return false;
  --w->ammo;
  ++shotsFired;
  Vec3 origin = w->transform().position();
  Vec3 direction = w->transform().forward();
  // The shot follows the view's centre rather than the barrel; with no main camera it leaves from
  // the gun along its forward direction.
  if (const Camera* cam = Camera::main(scene())) {
    const Ray ray = cam->ViewportPointToRay(Vec3{0.5f, 0.5f, 0});
    origin = ray.origin;
    direction = ray.direction;
  }
  lastStruck = nullptr;
  const ShotHit hit =
      CastShot(Physics::Of(world()), origin, direction, shotRange, shotLayers, &gameObject());
  if (hit.hit && hit.health) {
    // The upper end is raised to minDamage when it is lower, so the range is never reversed.
    const float damage = world().random().Range(w->minDamage, std::max(w->minDamage, w->maxDamage));
    lastStruck = &hit.health->gameObject();
    ApplyHit(*hit.health, damage, &gameObject(), hit.point, "shot");
  }
  Call(CharacterKitHooks::Of(world()).shot, w->shotInterval);
  // The last round starts the reload at once, after the shot hook, so the game hears of the shot
  // first.
  if (w->ammo <= 0) Reload();
  return true;
}

bool ShooterManager::Reload() {
  GunWeapon* w = rWeapon.get();
  if (!w || reloading_ || w->ammo >= w->clipSize || ReserveAmmo() == 0) return false;
  // The sequence needs an active component. Checking before reloading_ is set keeps a refused
  // reload from blocking the gun.
  if (!isActiveAndEnabled()) return false;
  reloading_ = true;
  Call(CharacterKitHooks::Of(world()).reload, w->reloadTime);
  reloadRoutine_ = StartSequence(ReloadRoutine(w));
  return true;
}

// Waits the reload time of game time, then fills the clip from the owned rounds.
Sequence ShooterManager::ReloadRoutine(Ref<GunWeapon> gun) {
  co_await WaitForSeconds{gun ? gun->reloadTime : 0.f};
  reloading_ = false;
  // The handle is dropped before the early exits, so Hold will not try to stop a sequence that has
  // already finished its wait.
  reloadRoutine_ = {};
  GunWeapon* w = gun.get();
  // The gun may have been destroyed or replaced during the wait; only the one still in hand is
  // filled.
  if (!w || w != rWeapon.get()) co_return;
  const int missing = w->clipSize - w->ammo;
  if (missing <= 0) co_return;
  if (w->ammoID <= 0) {
    w->ammo = w->clipSize;
    co_return;
  }
  ItemManager* im = ItemManager::instance;
  int taken = 0;
  // The rounds may be spread over several owned items of the same id.
  if (im)
    for (const auto& it : im->items) {
      if (!it || it->id != w->ammoID || taken >= missing) continue;
      // With a clip of 30 holding 4, 26 are missing: stacks of 10 and 50 give 10 and then 16. A
      // negative amount counts as zero, and if the stacks run short the clip is filled only in
      // part.
      const int take = std::min(missing - taken, std::max(0, it->amount));
      it->amount -= take;
      taken += take;
    }
  w->ammo += taken;
}

}  // namespace gw
