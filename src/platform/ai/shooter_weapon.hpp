#pragma once

// A shooter weapon of the character kit: every Shoot() fires one shot while it has
// ammunition; AddAmmo gives rounds back. `shootFrequency` is the weapon's rate
// setting (shots per second of its own automatic fire, kept for the kit).

#include <algorithm>
#include <climits>

#include "platform/component.hpp"

namespace gw {

class ShooterWeapon : public Component {
 public:
  int ammo = 1;
  float shootFrequency = 1.f;
  // Shots fired so far.
  int shotsFired = 0;

  // Fires one shot; false (and nothing fired) when out of ammunition.
  bool Shoot() noexcept {
    if (ammo <= 0) return false;
    --ammo;
    ++shotsFired;
    return true;
  }
  // Adds rounds (negative amounts are ignored); saturates instead of overflowing.
  void AddAmmo(int amount) noexcept {
    if (amount <= 0) return;
    ammo = ammo > INT_MAX - amount ? INT_MAX : ammo + amount;
  }
};

}  // namespace gw
