#pragma once

// The garage's car list, as the save record reads and restores it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Garage : Contract<Garage> {
  // The number of cars in the garage.
  std::function<int()> carCount;
  // The live purchased flag of car i (from 0), or null when there is no such car.
  std::function<bool*(int i)> carPurchased;
};

}  // namespace gw
