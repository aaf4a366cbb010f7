#pragma once

// A player with some of everything, for record round trips, defect tables, the fuzz
// test and the benchmark.

#include "core_fixture.hpp"

namespace gw::test {

inline Mesa Table(int tier, bool unlocked, std::int64_t lastTime) {
  Mesa m;
  m.tier = tier;
  m.unlocked = unlocked;
  m.productionBase = 10 * (tier + 1);
  m.curProduction = 3;
  m.maxProduction = 40;
  m.lastTimeStr = "10:42";
  m.lastTime = lastTime;
  // A table with no last time has no start either. Otherwise the start lies a fixed distance
  // earlier: -8584967000000000000 gives -8584967036000000000.
  m.upgradeStart = lastTime == 0 ? 0 : lastTime - 36000000000;
  m.isUpgrading = tier == 2;
  m.orbCostUnlock = 25;
  m.costBase = 1000;
  m.totalHours = 4;
  return m;
}

// Fills the hero and the stand-ins with progress (today = the manual clock's date).
inline void FillProgress(Hero& h, Others& o) {
  PlayerInventory& p = *h.player;
  p.Dineros = 123456;
  p.Orbes = 321;
  p.Shards = 17;
  p.EliminarCompleted = 4;
  p.RecogerCompleted = 3;
  p.TrasladarCompleted = 2;
  p.CarreraCompleted = 1;
  p.tasks.chestOpened = true;
  p.tasks.missionRecoger = true;
  p.tasks.claimed = {true, false, true, false, false};
  p.FreeAdsRewarded = {true, false, true};
  p.timeCheck = TimeCheck{true, 2026, 1, 2026, 1};
  p.medkit = Medkit{2, 5, 12.5f};
  p.model[0].skins[1].unlocked = true;
  p.model[0].skins[1].tier = 3;
  p.model[1].skins[2].unlocked = true;
  p.model[1].skins[2].bonus.push_back(Bonus{BonusType::sniper, 0.25f});
  p.curModel = 1;
  p.curSkin = 2;
  o.fixedNegativeDineros = true;
  o.mesa = {Table(1, true, -8584967000000000000LL), Table(2, true, -8584966000000000000LL),
            Table(0, false, 0)};
  o.cars = {true, false, true};
  o.reviewed = true;
  o.savedTimePlayed = 3600.5f;
  ItemManager& im = *h.itemManager;
  auto pistol = im.AddItem({1, 101, {}});
  im.AddItem({50, 14, {ItemAttribute{ItemAttributes::AmmoCount, 50, false, false}}});
  auto rifle = im.AddItem({1, 102, {ItemAttribute{ItemAttributes::Damage, 35, true, false}}});
  // Slots 0 and 2 are filled and slot 1 is left empty, so the saved list of equipped ids has a
  // gap: 101, 0, 102, 0, 0, 0.
  im.equipSlots[0].AddItem(pistol);
  im.equipSlots[2].AddItem(rifle);
}

}  // namespace gw::test
