#pragma once

// The character kit's self-destruct: each time it is enabled it waits `delay` seconds
// of game time, raises onDestroy and destroys its object. Disabling it before then
// cancels the countdown.

#include "platform/behaviour.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class SelfDestruct : public Behaviour {
 public:
  float delay = 5.f;
  Event<> onDestroy;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence Countdown();
  SequenceHandle countdown_;
};

}  // namespace gw
