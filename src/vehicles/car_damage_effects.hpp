#pragma once

// A car's smoke as it loses health: effect i shows once the health fraction of the
// car's destructible health is at or below healthPercentage[i]. It also carries the
// car's blow-up: when that health dies the hero is put out of the car first (if he
// drives it), the car becomes a wreck (root on layer 0, untagged; its "Explosion
// system" leaves the detector's layer 25) and the driving mode lets it go.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class DestructibleHealth;

class CarDamageEffects : public Behaviour {
 public:
  std::vector<Ref<GameObject>> effectObjects;
  std::vector<float> healthPercentage;
  Ref<DestructibleHealth> barrel;
  bool canCheck = false;

  // Takes the health beside it and checks the set-up (errors in the log).
  void Start() override;
  void CheckDamage();
  // The wreck: hero out first, then the car's tags and layers.
  void BlowUp();

  // The car root of a part of a car (its rigid body's object, else its root).
  [[nodiscard]] static GameObject& CarRoot(GameObject& part);
};

}  // namespace gw
