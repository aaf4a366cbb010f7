#pragma once

// The chest spawner: keeps a target number of chests of each kind (common, rare,
// epic) at random free spawn points of its subtree, and pays an opened chest's loot
// while the loot window shows it.
//
// Placement: one attempt per frame (a random point; a free one takes the next
// missing chest) until every kind reaches its target. Only one placement sequence
// runs: starting one stops the last. Opening: Looted → (1.25 s real time) the window
// opens and pays → Claim closes it and removes the chest 3 s later; one opening runs
// at a time.

#include <vector>

#include "loot/loot.hpp"
#include "loot/loot_window.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class CofreLoot;

class SpawnCofres : public Behaviour {
 public:
  std::vector<Ref<GameObject>> spawns;
  std::vector<int> curCofres;
  std::vector<int> maxCofres;
  // Chest template per kind (scene).
  std::vector<Ref<GameObject>> cofres;
  // Average loot per kind (scene).
  std::vector<Loot> lootTable;
  Loot myLoot;
  Ref<CofreLoot> openedChest;
  std::vector<int> ammoID{14, 15, 13, 17, 19, 18};
  std::vector<int> ammoAmount = std::vector<int>(6, 0);
  bool debug = false;
  bool spawnDebug = false;
  // The window that shows and pays the loot (its panel is PlayerInventory::lootWindow).
  LootWindow lootWindow;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnChest();
  void DisplayLootWindow();
  Sequence GetLoot();
  // The window's claim button.
  void AcceptLoot();
  void SpawnAllDebug();
  void RemoveAllDebug();

  // Targets for a number of spawn points: 7, 2, 1 up to 100 points, else
  // rounded(N / ((k + 1) × 6)) − (k + 1) per kind k.
  [[nodiscard]] static std::vector<int> Targets(int points, int kinds);

  // An opening runs from Looted to its Claim.
  [[nodiscard]] bool openingRuns() const noexcept { return opening_; }
  [[nodiscard]] bool placementRuns() const noexcept { return IsRunning(placement_); }
  // Placement sequences started so far.
  [[nodiscard]] int placementsStarted() const noexcept { return placementsStarted_; }

 private:
  friend class CofreLoot;
  Sequence Placement();
  Sequence ShowWindowLater();
  SequenceHandle placement_;
  bool opening_ = false;
  int placementsStarted_ = 0;
};

}  // namespace gw
