#pragma once

// A sensor of the lock panel: remembers the picture of the last ring icon whose 2D
// shape entered its 2D trigger area.

#include "platform/behaviour.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class LockpickSensor : public Behaviour {
 public:
  Sprite iconSetted;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace gw
