#pragma once

// Marks a car of the city's traffic system (the traffic package drives it; only its
// presence is tested by the game).

#include "platform/component.hpp"

namespace gw {

class TrafficCar : public Component {};

}  // namespace gw
