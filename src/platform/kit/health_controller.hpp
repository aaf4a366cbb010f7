#pragma once

// Health of a fighter (the hero or an AI unit): current and maximum health, an
// immunity flag, damage with its sender, and a death event raised once per death.
//
// Life: alive (currentHealth > 0) -> dead (health reached 0; isDead set, onDead
// raised once) -> alive again only through ResetHealth / ResetHealth(value).

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

// One hit: its amount, who dealt it and where.
struct Damage {
  float damageValue = 0;
  Ref<GameObject> sender;  // the attacker; empty for the world (falls, fire)
  Vec3 hitPosition{0, 0, 0};
  std::string damageType;       // free label ("melee", "SPECIAL"...)
  bool ignoreImmunity = false;  // a hit that passes through the immunity flag
};

class HealthController : public Behaviour {
 public:
  HealthController() = default;
  // A copy keeps the tuning values and starts at full health with no listeners.
  HealthController(const HealthController& other);

  // Maximum health (scene value).
  int maxHealth = 100;
  // Start with this much health instead of full when >= 0 (scene value).
  float startingHealth = -1;
  // While set, TakeDamage (without ignoreImmunity) changes nothing.
  bool isImmortal = false;
  // A debug switch: while set, TakeDamage changes nothing at all. Kept apart from
  // isImmortal, which the game's own moves set and clear again.
  bool isGodMode = false;
  // Whether a hit now would be refused by either switch (a hit without ignoreImmunity).
  [[nodiscard]] bool isImmune() const noexcept { return isImmortal || isGodMode; }

  // Raised once when health reaches 0.
  std::vector<std::function<void(HealthController&)>> onDead;
  // Raised for every hit that was applied (after the change).
  std::vector<std::function<void(const Damage&)>> onReceiveDamage;
  // Raised for every change of current health (new value).
  std::vector<std::function<void(float)>> onChangeHealth;

  void Awake() override;

  [[nodiscard]] float currentHealth() const noexcept { return currentHealth_; }
  [[nodiscard]] bool isDead() const noexcept { return isDead_; }
  [[nodiscard]] bool isFullHealth() const noexcept {
    return currentHealth_ >= static_cast<float>(maxHealth);
  }
  // The sender of the last applied hit (may be empty).
  [[nodiscard]] const Ref<GameObject>& lastDamageSender() const noexcept { return lastSender_; }

  // Back to full health, alive.
  void ResetHealth();
  // Back to a given health (clamped to 0..maxHealth), alive when above 0.
  void ResetHealth(float health);
  // Adds delta (negative hurts) clamped to 0..maxHealth; reaching 0 kills. No effect
  // once dead (a dead fighter comes back only through ResetHealth).
  void ChangeHealth(float delta);
  // Adds healing (a positive amount); same as ChangeHealth(amount) for amount > 0.
  void AddHealth(float amount);
  // Sets a new maximum; current health is clamped to it.
  void ChangeMaxHealth(int value);
  // Applies a hit unless immune; records its sender and raises onReceiveDamage.
  virtual void TakeDamage(const Damage& damage);
  void TakeDamage(float amount, GameObject* attacker = nullptr);
  // A caller asking "is this fighter dead?": already dead counts as dead, health
  // above 0 counts as alive, health at 0 or below is marked dead (event raised).
  bool CheckHealth();

 protected:
  // Called once on death, after isDead is set and before the listeners run.
  virtual void OnDeath() {}

 private:
  void SetHealth(float value);
  void Die();

  float currentHealth_ = 100;
  bool isDead_ = false;
  Ref<GameObject> lastSender_;
};

}  // namespace gw
