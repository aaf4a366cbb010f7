#pragma once

// The wanted manager, as the hero's defeat sees it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct WantedLevel : Contract<WantedLevel> {
  // Clears the wanted level and takes every police unit away (RemoveAllWanted).
  std::function<void()> removeAllWanted;
};

}  // namespace gw
