#pragma once

// Removes its object `delay` seconds of game time after its first frame, raising
// onDestroy just before.

#include "platform/behaviour.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class Autodestruccion : public Behaviour {
 public:
  float delay = 5.f;
  Event<> onDestroy;

  void Start() override { StartSequence(Countdown()); }

 private:
  Sequence Countdown();
};

}  // namespace gw
