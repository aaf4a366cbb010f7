#pragma once

// The lasting bonuses of the owned skins, on the hero: extra maximum health and extra
// damage per weapon class, summed over every owned skin (amount per step × (tier + 1)
// for each of a skin's first two bonus types) and applied to the hero's health and
// to the weapons in his hands. The maximum health before bonuses is taken once, at
// the first Init, so later loads re-sum on that base instead of on an already raised
// maximum.

#include <array>

#include "core/player_records.hpp"
#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace gw {

class HealthController;
class MeleeManager;
class ShooterManager;

class SkinStats : public Behaviour {
 public:
  static inline SkinStats* instance = nullptr;
  static constexpr int kBonusTypes = 9;

  // The hero's character controller (his health).
  Ref<HealthController> player;
  // The hero's maximum health before bonuses (taken at the first Init).
  int maxHealth = 0;
  Ref<MeleeManager> meleeManager;
  Ref<ShooterManager> shooterManager;
  // Entry i has type i and the summed value.
  std::array<Bonus, kBonusTypes> rawBonus{};
  SequenceHandle meleeWeaponRoutine, shooterWeaponRoutine;

  // Becomes the single instance, fills the load's link and gives the first skin of
  // the first model (tier at least 1).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Takes the hero's components and (once) his base health, then sums and applies.
  void Init();
  // Sums the bonuses of the owned skins and applies them.
  void SetSkinsBonus();

  // The amount of one tier step of a bonus type (0 outside 0..8).
  [[nodiscard]] static float GetBonusValue(int tipo) noexcept;
  // The bonus slot of a weapon class (its BonusType value; 0 for Default).
  [[nodiscard]] static int GetIndexWeaponType(TipoArma tipo) noexcept;
  // The damage attribute's value of a catalogue item (the last one when several).
  [[nodiscard]] static int DamageOf(const Item& item) noexcept;

 private:
  Sequence MeleeUpdate();
  Sequence ShooterUpdate();
  bool baseTaken_ = false;
};

}  // namespace gw
