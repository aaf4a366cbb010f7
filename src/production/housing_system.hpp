#pragma once

// The eight production tables of the home base: their records, production over real
// hours from stored time stamps, upgrades through tiers 1..5, and the table panel
// shown while the hero stands at a station (MesaProduccion sets curMesa).
//
// A table: locked → (Purchase, orbs) unlocked → (Upgrade, money) upgrading →
// (hours pass, videos shorten, or Finish with orbs) tier + 1 → … → tier 5. Goods
// accumulate from lastTime up to maxProduction; collecting resets lastTime to now.
// An upgrade is seen as finished only when the upgrading panel is refreshed.
//
// Guards the buttons alone would leave open: an operation re-tests its price and the
// table's state before it spends (a stale button only refreshes), a tier never goes
// past 5 (a loaded tier outside 0..5 counts as the nearest bound), the finishing
// price never goes below 0, and one rewarded video gives one boost to the table it
// was asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "core/player_records.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "production/shared_variables_mesa.hpp"

namespace gw {

class MesaProduccion;
class PlayerInventory;

class HousingSystem : public Behaviour {
 public:
  static inline HousingSystem* instance = nullptr;
  static constexpr int kMaxTier = 5;

  // Minutes moved by the two debug operations.
  int TestTimeMinutes = 60;
  // Eight records, by table index.
  std::vector<Mesa> mesa;
  SharedVariablesMesa sharedVariables;
  // The station whose panel is open; empty when none.
  Ref<MesaProduccion> curMesa;
  std::vector<int> ammoID{14, 15, 13, 17, 19, 18};
  // The reduce-time video request (written by the rewarded-video service).
  bool waitingRewarded = false;
  bool bonusReward = false;

  void Awake() override;
  void OnDestroy() override;

  // --- Queries.
  [[nodiscard]] bool canUnlock(int ID) const;
  [[nodiscard]] bool canUpgrade(int ID) const;
  [[nodiscard]] bool canFinish(int cost) const;
  // Goods per hour at a tier (−1: the table's own).
  [[nodiscard]] int CalcProduction(int ID, int tier) const;
  [[nodiscard]] int CalcUpgradeCost(int ID, int tier) const;
  // Orbs to finish an upgrade with that many hours left (never below 0).
  [[nodiscard]] static int CheckOrbCost(int hours) noexcept;
  // Hours one video removes at a tier: hoursPerAdd[Tier + 1].
  [[nodiscard]] int CheckReduceTime(int Tier) const;
  [[nodiscard]] std::string nameTable(int ID) const;
  // Whole hours since lastTime (sets lastTime when unset; rewrites lastTimeStr).
  int Transcurrido(int ID);
  // Whether the running upgrade is over (writes the three upgrade-hour fields).
  bool isFinished(int ID, bool forceFinish);

  // --- State updates.
  void SaveNewDateTime(int ID);
  void SetMaxProduction(int ID);
  void Produced(int ID);
  void checkUpgrading(int ID, bool forceFinish);

  // --- The panel's buttons, on the table of curMesa.
  void Purchase();
  void Upgrade();
  void Finish();
  void ReduceTimeUpgrade();
  void ClaimProduction();
  void AcceptClaimed();
  void PlayCloseSound();
  // Debug: move upgradeStart / lastTime back by TestTimeMinutes.
  void TestAddTimeUpgrade();
  void TestAddTimeProduction();

  // --- Panel refresh.
  void ShowPanel(bool value);
  void ShowUnlockPanel(bool value, int ID);
  void ShowProductionPanel(bool value, int ID);
  void ShowUpgradePanel(bool value, int ID);
  void ShowUpgradingPanel(bool value);
  void ShowClaimedPanel(bool value, int amount);

  // The table index of curMesa, or −1.
  [[nodiscard]] int CurrentID() const;
  // The record of a table, or null for an index outside the array.
  [[nodiscard]] Mesa* Table(int ID) noexcept;
  [[nodiscard]] const Mesa* Table(int ID) const noexcept;
  // Tiers outside 0..5 (from an edited or damaged record) become the nearest bound.
  void ClampTiers() noexcept;
  // After a load: for each station i found in the scene, isFinished(i, false) and
  // its SetGraphics().
  void RefreshStations();
  // The short local time / date texts of a packed date.
  [[nodiscard]] std::string ShortTime(std::int64_t packed) const;
  [[nodiscard]] std::string ShortDate(std::int64_t packed) const;

 private:
  Sequence ReduceTimeRoutine(int ID);
  [[nodiscard]] std::string Format(long long value, const char* format) const;
  void PlayMesaSound(int which);
  // The counters of the changed currencies (and the debounced save).
  void MoneyChanged(bool dineros, bool orbes);
  // The table may step a tier: bought, upgrading and below tier 5.
  [[nodiscard]] bool CanStep(int ID) const;
  SequenceHandle reduceTime_;
};

}  // namespace gw
