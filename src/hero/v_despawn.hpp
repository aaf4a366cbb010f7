#pragma once

// A despawn zone: when the hero (on foot, or the car he drives, both tagged "Player")
// leaves its trigger volume, the object the zone belongs to (the root of the zone's
// own object) is destroyed. What left is never touched.

#include "platform/behaviour.hpp"

namespace gw {

class vDespawn : public Behaviour {
 public:
  void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
