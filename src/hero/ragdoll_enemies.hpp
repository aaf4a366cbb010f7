#pragma once

// The revival's shock wave: while its object is active, every enemy body within
// radius (on the layers of enemyLayers) is knocked over (its ragdoll switched on).
// One sphere query per physics step, and only for the second it is active.

#include "platform/behaviour.hpp"
#include "platform/physics/layer_mask.hpp"

namespace gw {

class RagdollEnemies : public Behaviour {
 public:
  float radius = 10.f;
  LayerMask enemyLayers{-1};
  // How many bodies this wave knocked over since it was last activated.
  int knockedOver = 0;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void KnockOver();
};

}  // namespace gw
