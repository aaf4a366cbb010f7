#pragma once

// The vehicles' damage effects, as the police see them.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

class GameObject;

struct VehicleDamage : Contract<VehicleDamage> {
  // Updates the damage effects on a unit's object after a car hit it.
  std::function<void(GameObject& unit)> checkCarDamage;
};

}  // namespace gw
