#pragma once

// Loot: the chest system's pending loot and the loot notices' drops, as the player
// state and the police see them.

#include <functional>
#include <optional>
#include <vector>

#include "platform/contract.hpp"
#include "platform/math.hpp"

namespace gw {

class Behaviour;

// The drop chances of the loot notices, each in 0..1.
struct LootChances {
  float dropDineros = 0.f;
  float dropMedikits = 0.f;
  float dropAmmo = 0.f;
  // Chance of each ammunition kind k (item id k + 2) once ammunition drops.
  std::vector<float> dropAmmoType;
};

struct LootPanel : Contract<LootPanel> {
  // The chest system accepts the loot it has pending; called with the player state's
  // chest spawner.
  std::function<void(Behaviour& spawnCofres)> acceptLoot;
  // The loot notices' drop chances, or none while the notices are absent.
  std::function<std::optional<LootChances>()> lootChances;
  // Drops item id at a position, with its notice.
  std::function<void(int id, Vec3 position)> createItemLoot;
};

}  // namespace gw
