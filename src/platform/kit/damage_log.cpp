/*
 * Records the hits its own object's HealthController reports in a fixed ring of kKept entries.
 * Start hooks the damage event once, Record overwrites the oldest slot, and at turns an age into a
 * slot.
 */
#include "platform/kit/damage_log.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/world.hpp"

namespace gw {

void DamageLog::Start() {
  if (bound_) return;
  HealthController* health = GetComponent<HealthController>();
  if (!health) return;
  bound_ = true;
  Ref<DamageLog> self(this);
  health->onReceiveDamage.push_back([self](const Damage& d) {
    if (DamageLog* log = self.get()) log->Record(d);
  });
}

void DamageLog::Record(const Damage& damage) {
  Entry& e = entries_[static_cast<std::size_t>(total_ % kKept)];
  const GameObject* sender = damage.sender.get();
  e.sender = sender ? sender->name : std::string("(world)");
  e.amount = damage.damageValue;
  const HealthController* health = GetComponent<HealthController>();
  e.healthAfter = health ? health->currentHealth() : 0.f;
  e.time = world().time().time;
  ++total_;
}

// After 7 hits with 5 kept, first is 2: at(0) reads slot 2, the oldest, and at(4) wraps to slot 1.
const DamageLog::Entry& DamageLog::at(int i) const noexcept {
  const int first = total_ < kKept ? 0 : total_ % kKept;
  return entries_[static_cast<std::size_t>((first + i) % kKept)];
}

}  // namespace gw
