#pragma once

// The volume in front of a safe: the hero ("Protagonista") stepping in starts the
// lock minigame for this safe; stepping out forgets the safe.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Safebox;

class LockpickTrigger : public Behaviour {
 public:
  Ref<Safebox> safebox;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
