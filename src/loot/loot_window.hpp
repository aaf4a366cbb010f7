#pragma once

// The chest loot window: a title in the kind's colour, one row per good (shown only
// when its amount is above 0) and the claim button's label.

#include <vector>

#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"

namespace gw {

struct LootWindowItem {
  Ref<GameObject> panel;
  Ref<Text> TMP;
};

struct LootWindow {
  Ref<GameObject> panel;
  Ref<Text> chestText;
  // Per chest kind.
  std::vector<Color> rarityChestColor;
  LootWindowItem Dineros, Orbes, Pistola, Smg, Rifle, Escopeta, Sniper, Misiles, Medikit, Shards;
  Ref<Text> claimLootText;
};

}  // namespace gw
