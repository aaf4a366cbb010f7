#pragma once

// The wanted manager, as the hero's defeat and the home teleport see it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct WantedLevel : Contract<WantedLevel> {
  // Clears the wanted level and takes every police unit away (RemoveAllWanted).
  std::function<void()> removeAllWanted;
  // The wanted value now (the home teleport refuses above 0).
  std::function<float()> wantedValue;
};

}  // namespace gw
