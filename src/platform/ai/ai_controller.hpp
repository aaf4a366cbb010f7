#pragma once

// AI fighters of the character kit: a fighter's health (the kit's HealthController,
// with its death event) plus a hit event raised before each weapon hit is applied,
// so that whoever counts the death knows who struck last. The melee and shooter kinds
// share it; their fighting moves are the kit's and not modelled here.

#include "platform/kit/health_controller.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class AIController : public HealthController {
 public:
  // Raised for every weapon hit on a live fighter, before the health changes.
  Event<const Damage&> onHit;

  void TakeDamage(const Damage& damage) override {
    if (isDead()) return;
    onHit.Invoke(damage);
    HealthController::TakeDamage(damage);
  }
  using HealthController::TakeDamage;
};

// Fights hand to hand.
class MeleeAIController final : public AIController {};
// Fights with guns.
class ShooterAIController final : public AIController {};

}  // namespace gw
