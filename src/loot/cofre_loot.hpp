#pragma once

// A placed chest. CofreLoot opens it (once) through the spawner that placed it;
// CofreOpenTrigger is the chest's open interaction: the hero walking into its volume.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class SpawnCofres;

class CofreLoot : public Behaviour {
 public:
  // The spawner that placed this chest.
  Ref<SpawnCofres> SC;

  // Opens this chest as kind cofreID: rolls its loot, frees a place for a
  // replacement and shows the window 1.25 s of real time later. Nothing happens on
  // an opened chest or while another chest's opening runs (until its Claim).
  void Looted(int cofreID);
  // Rolls myLoot of the spawner from the kind's loot table.
  void RandomizeLoot(int cofreID);
  // A rolled amount: rounded(f × value), f in [0.75, 1.25] ([0.5, 1.5] for orbs and
  // shards); for the medkit 1 when below the cap, else 0.
  [[nodiscard]] int amount(int value, bool orb = false, bool medkit = false);

  [[nodiscard]] bool opened() const noexcept { return opened_; }

 private:
  bool opened_ = false;
};

class CofreOpenTrigger : public Behaviour {
 public:
  // The kind this chest opens as.
  int cofreID = 0;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
