/*
 * Turns one chest opening into a rolled set of goods kept by the spawner. CofreOpenTrigger passes
 * its kind to Looted, which refuses a second opening, has RandomizeLoot fill the spawner's myLoot
 * and start its delayed window, then lowers the count of that kind and calls SpawnChest.
 */
#include "loot/cofre_loot.hpp"

#include <string>

#include "core/player_inventory.hpp"
#include "loot/spawn_cofres.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world.hpp"

namespace gw {

void CofreLoot::Looted(int cofreID) {
  SpawnCofres* sc = SC.get();
  if (!sc || opened_ || sc->opening_) return;
  // The kind indexes both lists; one outside either leaves the chest unopened and the spawner
  // unlocked.
  if (cofreID < 0 || cofreID >= static_cast<int>(sc->curCofres.size()) ||
      cofreID >= static_cast<int>(sc->lootTable.size()))
    return;
  opened_ = true;
  sc->opening_ = true;
  RandomizeLoot(cofreID);
  sc->curCofres[cofreID] -= 1;
  sc->SpawnChest();
}

void CofreLoot::RandomizeLoot(int cofreID) {
  SpawnCofres* sc = SC.get();
  if (!sc || cofreID < 0 || cofreID >= static_cast<int>(sc->lootTable.size())) return;
  const Loot& t = sc->lootTable[cofreID];
  Loot& l = sc->myLoot;
  l.rarity = cofreID;
  l.Dineros = amount(t.Dineros);
  l.Orbes = amount(t.Orbes, true);
  l.pistola = amount(t.pistola);
  l.smg = amount(t.smg);
  l.rifle = amount(t.rifle);
  l.escopeta = amount(t.escopeta);
  l.sniper = amount(t.sniper);
  l.misiles = amount(t.misiles);
  l.medikit = amount(1, false, true);
  l.Shards = amount(t.Shards, true);
  sc->openedChest = this;
  // Runs on the spawner, which also holds the loot and this chest for the window.
  sc->StartSequence(sc->ShowWindowLater());
}

int CofreLoot::amount(int value, bool orb, bool medkit) {
  if (medkit) {
    const PlayerInventory* p = PlayerInventory::Current();
    return p && p->medkit.curAmount < p->medkit.maxAmount ? 1 : 0;
  }
  // A table value of 100 gives 75 to 125, or 50 to 150 for orbs and shards.
  const float f = orb ? world().random().Range(0.5f, 1.5f) : world().random().Range(0.75f, 1.25f);
  return RoundToInt(f * static_cast<float>(value));
}

void CofreOpenTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name.find("Protagonista") == std::string::npos) return;
  if (CofreLoot* loot = GetComponent<CofreLoot>()) loot->Looted(cofreID);
}

}  // namespace gw
