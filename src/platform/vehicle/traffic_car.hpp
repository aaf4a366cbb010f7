#pragma once

// A car of the city's traffic: once started it calls "MoveCar" every `moveInterval`
// seconds of game time, which drives its car controller ahead at `cruiseThrottle`.
// The driving mode cancels the call and removes the component when the hero takes
// the car over.

#include "platform/behaviour.hpp"

namespace gw {

class TrafficCar : public Behaviour {
 public:
  static constexpr const char* kMoveCall = "MoveCar";
  float moveInterval = 0.5f;
  float cruiseThrottle = 0.4f;
  // Calls of MoveCar so far.
  int movesMade = 0;

  void Start() override;
  // One drive of the car controller (steering 0, the cruise throttle, no brake).
  void MoveCar();
};

}  // namespace gw
