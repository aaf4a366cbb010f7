#pragma once

// The driving mode's detector volume around the hero on foot: it tells which car is
// close enough to be entered. A car is recognised on entering by its layer 25 part and
// on leaving by its "Car" tag; when the current car leaves, the car that entered most
// recently among those still inside takes its place.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"

namespace gw {

class CarDetector : public Behaviour {
 public:
  // The car the hero may enter (the object of its rigid body), or empty; every change
  // is passed on to the driving mode (the driving contract's setCar).
  Ref<GameObject> car;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  [[nodiscard]] std::size_t carsInside() const noexcept { return inside_.size(); }

 private:
  std::vector<Ref<GameObject>> inside_;  // oldest first
};

}  // namespace gw
