/*
 * Turns the owned skins into extra health and weapon damage on the hero. Awake sets up the totals
 * and the link through which Init is called; Init finds the hero's components, takes the base
 * health and hands over to SetSkinsBonus. That method rebuilds rawBonus, applies health at once
 * and leaves the weapons to two sequences, which can wait for their managers to appear. Slot
 * numbers in rawBonus, kBonusStep and GetIndexWeaponType must agree.
 */
#include "menu/skin_stats.hpp"

#include "core/contracts/skins.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/health_controller.hpp"

namespace gw {
namespace {

// Tier steps per bonus type: health points, then per cent damage per weapon class.
constexpr float kBonusStep[SkinStats::kBonusTypes] = {10, 5, 3, 3, 3, 2, 3, 2, 1};

// Null without an item manager, so callers check the result before using it.
const Item* CatalogueItem(int id) {
  ItemManager* im = ItemManager::instance;
  return im ? im->itemListData.Find(id) : nullptr;
}

}  // namespace

float SkinStats::GetBonusValue(int tipo) noexcept {
  return tipo >= 0 && tipo < kBonusTypes ? kBonusStep[tipo] : 0.f;
}

int SkinStats::GetIndexWeaponType(TipoArma tipo) noexcept {
  switch (tipo) {
    case TipoArma::Pistola:
      return 2;
    case TipoArma::SMG:
      return 3;
    case TipoArma::Assault:
      return 4;
    case TipoArma::Sniper:
      return 7;
    case TipoArma::Ametralladora:
      return 5;
    case TipoArma::Lanzacohetes:
      return 8;
    case TipoArma::Escopeta:
      return 6;
    case TipoArma::Melee:
      return 1;
    default:
      return 0;
  }
}

int SkinStats::DamageOf(const Item& item) noexcept {
  int damage = 0;
  for (const ItemAttribute& a : item.attributes)
    if (a.name == ItemAttributes::Damage) damage = a.value;
  return damage;
}

void SkinStats::Awake() {
  instance = this;
  // The types must be in place before the first sum, which matches entries by type and clears just
  // their values.
  for (int i = 0; i < kBonusTypes; ++i) rawBonus[static_cast<std::size_t>(i)].type = BonusType(i);
  // Captures nothing and looks the instance up when called, so the link does nothing once the
  // instance is gone.
  Skins::Of(world()).skinStatsInit = [] {
    if (SkinStats* s = SkinStats::instance) s->Init();
  };
}

void SkinStats::OnDestroy() {
  // A newer instance may have taken the place already, and its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void SkinStats::Start() {
  PlayerInventory* p = PlayerInventory::Current();
  // Checked step by step because both lists may be empty, and the first entries are used below.
  if (!p || p->model.empty() || p->model[0].skins.empty()) return;
  ModelSkins& first = p->model[0].skins[0];
  first.unlocked = true;
  // A stored tier above 1 is kept: the rule only gives a first tier.
  if (first.tier < 1) first.tier = 1;
}

void SkinStats::Init() {
  if (!player) player = GetComponent<HealthController>();
  if (!meleeManager) meleeManager = GetComponent<MeleeManager>();
  if (!shooterManager) shooterManager = GetComponent<ShooterManager>();
  // The base is the maximum before any bonus; taking it again after a load would add
  // the bonus onto an already raised maximum.
  if (player && !baseTaken_) {
    maxHealth = player->maxHealth;
    baseTaken_ = true;
  }
  SetSkinsBonus();
}

void SkinStats::SetSkinsBonus() {
  // Starting from zero lets this run again after a purchase without counting a skin twice.
  for (Bonus& b : rawBonus) b.value = 0.f;
  if (PlayerInventory* p = PlayerInventory::Current())
    for (const Model& m : p->model)
      for (const ModelSkins& skin : m.skins) {
        if (!skin.unlocked) continue;
        for (std::size_t k = 0; k < skin.bonus.size() && k < 2; ++k) {
          const int type = static_cast<int>(skin.bonus[k].type);
          // A melee skin at tier 2 adds 5 × (2 + 1) = 15 per cent.
          const float add = GetBonusValue(type) * static_cast<float>(skin.tier + 1);
          for (Bonus& b : rawBonus)
            if (b.type == skin.bonus[k].type) b.value += add;
        }
      }
  if (player) {
    // Slot 0 is health, in points rather than per cent. With a base of 100 and one health skin at
    // tier 1, the maximum becomes 120.
    const int extra = RoundToInt(rawBonus[0].value);
    player->ChangeMaxHealth(maxHealth + extra);
    if (extra > 0) player->AddHealth(static_cast<float>(extra));
  }
  // An earlier sequence may still be waiting for its manager; stopping it keeps one per weapon
  // kind.
  if (meleeWeaponRoutine) StopSequence(meleeWeaponRoutine);
  if (shooterWeaponRoutine) StopSequence(shooterWeaponRoutine);
  // Totals and health are already applied here; an inactive object just starts no weapon
  // sequences.
  if (!gameObject().activeInHierarchy()) return;
  meleeWeaponRoutine = StartSequence(MeleeUpdate());
  shooterWeaponRoutine = StartSequence(ShooterUpdate());
}

Sequence SkinStats::MeleeUpdate() {
  // Tries again on the next frame until the component exists, then sets the damage once and ends.
  while (!meleeManager) {
    meleeManager = GetComponent<MeleeManager>();
    if (!meleeManager) co_await NextFrame{};
  }
  MeleeWeapon* w = meleeManager->rightWeapon.get();
  if (!w) co_return;
  // Starts from the catalogue's damage, not the weapon's current one, so repeated runs don't
  // compound: 40 with 15 per cent gives 46 each time.
  if (const Item* item = CatalogueItem(w->itemId))
    w->damageValue = static_cast<float>(
        RoundToInt(static_cast<float>(DamageOf(*item)) * (1.f + rawBonus[1].value / 100.f)));
}

Sequence SkinStats::ShooterUpdate() {
  while (!shooterManager) {
    shooterManager = GetComponent<ShooterManager>();
    if (!shooterManager) co_await NextFrame{};
  }
  GunWeapon* w = shooterManager->rWeapon.get();
  if (!w) co_return;
  const Item* item = CatalogueItem(w->itemId);
  if (!item) co_return;
  const auto slot = static_cast<std::size_t>(GetIndexWeaponType(item->arma));
  const float damage = static_cast<float>(
      RoundToInt(static_cast<float>(DamageOf(*item)) * (1.f + rawBonus[slot].value / 100.f)));
  // Both ends of the range get the same value, so the bonus applies to a single fixed damage
  // figure.
  w->minDamage = damage;
  w->maxDamage = damage;
}

}  // namespace gw
