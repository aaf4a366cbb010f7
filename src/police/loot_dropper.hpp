#pragma once

// What a defeated bandit or zombie drops through: the loot notices' drop chances and
// the call that creates a pickup. The loot notice panel registers itself here as the
// single instance; while none exists, drops are skipped.

#include <vector>

#include "platform/math.hpp"

namespace gw {

class LootDropper {
 public:
  virtual ~LootDropper() = default;
  static inline LootDropper* instance = nullptr;

  // Chances in 0..1 of a money, medkit and ammunition drop.
  float dropDineros = 0.f;
  float dropMedikits = 0.f;
  float dropAmmo = 0.f;
  // Chance of each ammunition kind k (item id k + 2) once ammunition drops.
  std::vector<float> dropAmmoType;

  // Creates the pickup of item id at position.
  virtual void CreateItemLoot(int id, Vec3 position) = 0;
};

}  // namespace gw
