#pragma once

// A chest's goods: as an entry of the loot table, the average amount of each good for
// one kind of chest; as the rolled loot, the amounts given.

namespace gw {

struct Loot {
  int rarity = 0;
  int Dineros = 0;
  int Orbes = 0;
  int pistola = 0;
  int smg = 0;
  int rifle = 0;
  int escopeta = 0;
  int sniper = 0;
  int misiles = 0;
  int medikit = 0;
  int Shards = 0;
};

}  // namespace gw
