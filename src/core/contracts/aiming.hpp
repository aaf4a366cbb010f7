#pragma once

// The hero's aiming and shooting, as the menu, the controls, the player state and the
// loading screen see them.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Aiming : Contract<Aiming> {
  // Turns aiming on or off (the aim button manager's Apuntar).
  std::function<void(bool aim)> apuntar;
  // Starts the hero's shooter manager once loading is complete (when empty, the
  // loading screen enables the shooterManager it was given).
  std::function<void()> startShooter;
};

}  // namespace gw
