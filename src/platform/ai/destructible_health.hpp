#pragma once

// The character kit's health of a destructible object (cars, pedestrians' bodies):
// the kit's health with its death event, plus a hit event raised before each weapon
// hit is applied (see AIController).

#include "platform/kit/health_controller.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class DestructibleHealth final : public HealthController {
 public:
  Event<const Damage&> onHit;

  void TakeDamage(const Damage& damage) override {
    if (isDead()) return;
    onHit.Invoke(damage);
    HealthController::TakeDamage(damage);
  }
  using HealthController::TakeDamage;
};

}  // namespace gw
