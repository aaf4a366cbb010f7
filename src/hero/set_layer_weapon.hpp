#pragma once

#include "platform/behaviour.hpp"

namespace gw {

class GameObject;

// Puts a weapon, with every part of it, on the weapons layer (20); called for every
// gun put in the hero's right hand.
class SetLayerWeapon : public Behaviour {
 public:
  static inline SetLayerWeapon* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void SetLayerToWeapon(GameObject* weapon);
  static void SetLayerRecursively(GameObject* object, int layer);

  static constexpr int kWeaponsLayer = 20;
};

}  // namespace gw
