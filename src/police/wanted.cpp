// Built on its own: a coroutine here keeps a local lambda, which GCC refuses to
// give linkage inside a batch of files.
#include "police/wanted.hpp"

#include <algorithm>
#include <cmath>

#include "core/contracts/driving.hpp"
#include "core/contracts/loot_panel.hpp"
#include "core/contracts/vehicle_damage.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/physics/physics.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "platform/world.hpp"
#include "police/global_wanted.hpp"

namespace gw {

int Wanted::PointsOf(Enemy kind, int fallback) noexcept {
  auto i = static_cast<std::int32_t>(kind);
  return i >= 0 && i < 9 ? kPoints[i] : fallback;
}

void Wanted::Start() {
  Init();
  if (bindDeathEvent) BindHealth();
}

void Wanted::BindHealth() {
  HealthController* health = GetComponentInParent<HealthController>();
  if (!health) return;
  Ref<Wanted> self(this);
  health->onDead.push_back([self](HealthController&) {
    if (Wanted* w = self.get()) w->AddCrime();
  });
  auto onHit = [](Wanted& w, const Damage& d) { w.WeaponHit(d); };
  if (auto* ai = dynamic_cast<AIController*>(health))
    ai->onHit.AddListener(*this, onHit);
  else if (auto* dh = dynamic_cast<DestructibleHealth*>(health))
    dh->onHit.AddListener(*this, onHit);
}

void Wanted::WeaponHit(const Damage& damage) {
  if (addedWanted) return;
  // Only the hero's own hits are his crime: a traffic car's, a fighter's or a police
  // helicopter's shot is not. The hero's side is what carries the tag "Player" (the
  // hero, a weapon he holds, the car he drives). A hit with no sender at all counts
  // as before, as the player's.
  GameObject* sender = damage.sender.get();
  if (!sender) {
    killedByPlayer = true;
    return;
  }
  bool players = false;
  for (const Transform* t = &sender->transform(); t && !players; t = t->parent())
    players = t->gameObject().CompareTag("Player");
  killedByPlayer = players && !sender->GetComponentInParent<TrafficCar>();
}

void Wanted::OnTriggerEnter(Collider& other) {
  if (addedWanted) return;
  GameObject& o = other.gameObject();
  Rigidbody* rb = other.attachedRigidbody();
  const float speed = rb ? Magnitude(rb->velocity) : 0.f;
  if (o.CompareTag("Car")) {
    if (rb && speed > 0.1f) {
      const bool byPlayer = rb->gameObject().GetComponent<TrafficCar>() == nullptr;
      // Rounded halves to even; bounded so that an absurd speed cannot overflow.
      const int damage = static_cast<int>(std::nearbyint(std::min(speed, 1.0e6f)));
      Defeat(byPlayer, damage);
      Call(VehicleDamage::Of(world()).checkCarDamage, gameObject());
    }
  } else if (o.CompareTag("Player") && o.name.find("Protagonista") == std::string::npos) {
    // The car the hero drives (tagged "Player" while he drives it).
    if (rb && speed > 0.1f && Ask(Driving::Of(world()).isDriving, false)) Defeat(true, 0);
  } else if (o.CompareTag("SPECIAL")) {
    Defeat(true, 500);
  }
}

void Wanted::Defeat(bool byPlayer, int damage) {
  killedByPlayer = byPlayer;
  const long long amount = 5LL * damage;
  const float hurtMin5 = static_cast<float>(std::max<long long>(5, amount));
  switch (type) {
    case Enemy::cop:
    case Enemy::specialCop:
    case Enemy::bandit:
    case Enemy::zombie: {
      if (auto* ragdoll = GetComponentInParent<Ragdoll>()) ragdoll->ActivateRagdoll();
      AIController* ai = GetComponentInParent<MeleeAIController>();
      if (!ai) ai = GetComponentInParent<ShooterAIController>();
      if (!ai) return;
      ai->ChangeHealth(-hurtMin5);
      break;
    }
    case Enemy::car:
    case Enemy::copCar:
      if (auto* h = GetComponent<DestructibleHealth>())
        h->ChangeHealth(-static_cast<float>(std::min<long long>(75, amount)));
      break;
    case Enemy::civil:
      if (auto* h = GetComponentInParent<DestructibleHealth>()) h->ChangeHealth(-hurtMin5);
      break;
    case Enemy::swatCar:
    case Enemy::helicopter:
      break;
  }
}

void Wanted::AddWanted() {
  if (addedWanted) return;
  addedWanted = true;
  Init();
  if (!killedByPlayer) return;
  if (GlobalWanted* gw = GlobalWanted::instance) gw->AddWantedValue(value);
  if ((type == Enemy::zombie || type == Enemy::bandit) && gameObject().activeInHierarchy())
    StartSequence(DropingItemLoot(type == Enemy::zombie));
}

Sequence Wanted::DropingItemLoot(bool isZombie) {
  co_await WaitForEndOfFrame{};
  const LootPanel& panel = LootPanel::Of(world());
  if (!panel.lootChances || !panel.createItemLoot) co_return;
  const std::optional<LootChances> found = panel.lootChances();
  if (!found) co_return;
  const LootChances chances = *found;
  Random& rnd = world().random();
  // The loot panel may go between two drops: each drop asks for it again.
  auto drop = [this](int id) {
    Call(LootPanel::Of(world()).createItemLoot, id, transform().position());
  };
  if (isZombie) {
    if (rnd.Range(0.f, 1.f) <= 0.2f) {
      drop(0);
      co_await WaitForSecondsRealtime{0.25f};
    }
    co_return;
  }
  if (rnd.Range(0.f, 1.f) <= chances.dropDineros) {
    drop(0);
    co_await WaitForSecondsRealtime{0.25f};
  }
  co_await WaitForEndOfFrame{};
  if (rnd.Range(0.f, 1.f) <= chances.dropMedikits) {
    drop(1);
    co_await WaitForSecondsRealtime{0.25f};
  }
  co_await WaitForEndOfFrame{};
  if (rnd.Range(0.f, 1.f) <= chances.dropAmmo) {
    const float r = rnd.Range(0.f, 1.f);
    float low = 0.f;
    for (std::size_t k = 0; k < chances.dropAmmoType.size(); ++k) {
      const float high = low + chances.dropAmmoType[k];
      if (r >= low && r < high) {
        drop(static_cast<int>(k) + 2);
        co_await WaitForSecondsRealtime{0.25f};
        co_return;
      }
      low = high;
    }
  }
}

}  // namespace gw
