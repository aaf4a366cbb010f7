/*
 * Keeps one clamped health value and tells listeners what happened to it. After Awake, changes
 * pass through SetHealth, which limits the value and raises onChangeHealth; damage, healing and
 * resets then call Die when the result is 0. The dead flag blocks further damage and healing until
 * ResetHealth clears it.
 */
#include "platform/kit/health_controller.hpp"

#include <algorithm>

#include "platform/game_object.hpp"

namespace gw {

HealthController::HealthController(const HealthController& other)
    : Behaviour(other),
      maxHealth(other.maxHealth),
      startingHealth(other.startingHealth),
      isImmortal(other.isImmortal),
      isGodMode(other.isGodMode),
      currentHealth_(other.currentHealth_),
      isDead_(other.isDead_) {}

// Writes the fields directly, so no listener hears the starting value, and a start at 0 is dead
// without onDead. With maxHealth 100, a startingHealth of 150 or -1 gives 100.
void HealthController::Awake() {
  currentHealth_ = startingHealth >= 0 ? std::min(startingHealth, static_cast<float>(maxHealth))
                                       : static_cast<float>(maxHealth);
  isDead_ = currentHealth_ <= 0;
}

void HealthController::SetHealth(float value) {
  const float clamped = std::clamp(value, 0.0f, static_cast<float>(std::max(maxHealth, 0)));
  if (clamped == currentHealth_) return;
  currentHealth_ = clamped;
  // Listeners may add or remove listeners: iterate over a snapshot.
  const auto listeners = onChangeHealth;
  for (const auto& fn : listeners)
    if (fn) fn(currentHealth_);
}

void HealthController::Die() {
  if (isDead_) return;
  isDead_ = true;
  OnDeath();
  const auto listeners = onDead;
  for (const auto& fn : listeners)
    if (fn) fn(*this);
}

void HealthController::ResetHealth() {
  ResetHealth(static_cast<float>(maxHealth));
}

void HealthController::ResetHealth(float health) {
  // Cleared first because Die returns early while the flag is set; ResetHealth(0) on a dead
  // fighter raises onDead again.
  isDead_ = false;
  SetHealth(health);
  if (currentHealth_ <= 0) Die();
}

void HealthController::ChangeHealth(float delta) {
  if (isDead_) return;
  SetHealth(currentHealth_ + delta);
  if (currentHealth_ <= 0) Die();
}

void HealthController::AddHealth(float amount) {
  if (amount > 0) ChangeHealth(amount);
}

void HealthController::ChangeMaxHealth(int value) {
  maxHealth = std::max(value, 0);
  if (currentHealth_ > static_cast<float>(maxHealth)) SetHealth(static_cast<float>(maxHealth));
}

void HealthController::TakeDamage(const Damage& damage) {
  if (isDead_ || isGodMode) return;
  if (isImmortal && !damage.ignoreImmunity) return;
  if (damage.damageValue <= 0) return;
  // Stored before the change so death listeners, which run inside ChangeHealth, can already read
  // the sender. On a killing hit onDead comes before onReceiveDamage.
  lastSender_ = damage.sender;
  ChangeHealth(-damage.damageValue);
  const auto listeners = onReceiveDamage;
  for (const auto& fn : listeners)
    if (fn) fn(damage);
}

void HealthController::TakeDamage(float amount, GameObject* attacker) {
  Damage d;
  d.damageValue = amount;
  d.sender = attacker;
  TakeDamage(d);
}

bool HealthController::CheckHealth() {
  if (isDead_) return true;
  if (currentHealth_ > 0) return false;
  Die();
  return true;
}

}  // namespace gw
