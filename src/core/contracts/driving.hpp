#pragma once

// The driving mode, as the hero's controls, the player state and the police see it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

class GameObject;

struct Driving : Contract<Driving> {
  // The hero is driving a car (the skin visuals, the zip, the swing button and the
  // police's car hits wait on it).
  std::function<bool()> isDriving;
  // A car is near enough to get into.
  std::function<bool()> carNear;
  // Gets into the car near the hero / out of the car he drives.
  std::function<void()> enterCar;
  std::function<void()> exitCar;
  // The car the hero would get into (null: none near), from the car detector.
  std::function<void(GameObject* car)> setCar;
};

}  // namespace gw
