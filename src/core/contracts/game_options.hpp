#pragma once

// The options panel, as the player state and the loading screen see it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct GameOptions : Contract<GameOptions> {
  // Restores every stored option and starts the background music.
  std::function<void()> initAllSettings;
  // The options panel's loading progress (its curLoadScene), or null while absent.
  std::function<const float*()> curLoadScene;
};

}  // namespace gw
