/*
 * Turns a car's remaining health into visible smoke and turns the car into a wreck when that
 * health dies. Start decides once whether the effect and threshold lists can be read as pairs, and
 * CheckDamage relies on that flag before indexing both. BlowUp is reached through the death
 * callback that Start registers.
 */
#include "vehicles/car_damage_effects.hpp"

#include "platform/ai/destructible_health.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/modo_conduccion.hpp"

namespace gw {

GameObject& CarDamageEffects::CarRoot(GameObject& part) {
  if (auto* rb = part.GetComponentInParent<Rigidbody>()) return rb->gameObject();
  return part.transform().root().gameObject();
}

void CarDamageEffects::Start() {
  barrel = GetComponent<DestructibleHealth>();
  if (!barrel) Log("CarDamageEffects: no DestructibleHealth on " + gameObject().name);
  if (effectObjects.empty()) Log("No se ha asignado ningun efecto para el humo");
  if (healthPercentage.empty()) Log("No se ha asignado ningun valor para los % de daños");
  if (effectObjects.size() != healthPercentage.size())
    Log("No hay la misma cantidad de efectos que de porcentajes para activarlos");
  canCheck = barrel && !effectObjects.empty() && !healthPercentage.empty() &&
             effectObjects.size() == healthPercentage.size();
  if (barrel) {
    // The callback tests this reference and does nothing once it no longer points to a component.
    const Ref<CarDamageEffects> self = this;
    barrel->onDead.push_back([self](HealthController&) {
      if (self) self->BlowUp();
    });
  }
}

void CarDamageEffects::CheckDamage() {
  if (!canCheck || !barrel || barrel->maxHealth <= 0) return;
  // The float cast keeps the fraction: 30 of 120 gives 0.25, so thresholds 0.5 and 0.25 show their
  // effects and 0.1 does not.
  const float fraction = barrel->currentHealth() / static_cast<float>(barrel->maxHealth);
  for (std::size_t i = 0; i < effectObjects.size(); ++i)
    if (effectObjects[i]) effectObjects[i]->SetActive(fraction <= healthPercentage[i]);
}

void CarDamageEffects::BlowUp() {
  GameObject& root = CarRoot(gameObject());
  ModoConduccion* driving = ModoConduccion::instance;
  // ExitCar must run first, because it tags the car "Car" and puts the explosion object on layer
  // 25, which would undo the wreck's settings.
  if (driving && driving->isDriving && driving->car.get() == &root) driving->ExitCar();
  root.SetLayer(0);
  root.tag = "Untagged";
  // The wreck leaves the detector's layer: no drive button for it, near or far.
  if (Transform* ex = root.transform().Find("Explosion system")) {
    ex->gameObject().SetLayer(0);
    ex->gameObject().tag = "Untagged";
  }
  // ExitCar has already cleared a driven car; this covers one that was only offered to the hero.
  if (driving && driving->car.get() == &root) driving->car = nullptr;
}

}  // namespace gw
