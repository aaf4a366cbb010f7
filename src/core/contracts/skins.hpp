#pragma once

// The hero's skins, as the save record sees them.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Skins : Contract<Skins> {
  // Applies the owned skins' bonuses (SkinStats.Init), at the end of every load.
  std::function<void()> skinStatsInit;
};

}  // namespace gw
