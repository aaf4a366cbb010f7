/*
 * Opens and closes the garage panel as the hero passes through a trigger volume. The driving mode
 * switches the collider through isEnabled when he gets into or out of a car.
 */
#include "vehicles/garage_trigger.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "vehicles/garage_system.hpp"
#include "vehicles/modo_conduccion.hpp"

namespace gw {
namespace {

// The tag alone is not enough, since a driven car is tagged "Player" as well; the root's name
// tells the hero apart.
bool IsHero(Collider& other) {
  return other.CompareTag("Player") &&
         other.transform().root().gameObject().name.find("Protagonista") != std::string::npos;
}

}  // namespace

void GarageTrigger::Awake() {
  instance = this;
}

void GarageTrigger::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GarageTrigger::Start() {
  // Sets the right state if driving began before this component started.
  isEnabled(!(ModoConduccion::instance && ModoConduccion::instance->isDriving));
}

void GarageTrigger::isEnabled(bool value) {
  if (collider) collider->SetEnabled(value);
}

void GarageTrigger::OnTriggerEnter(Collider& other) {
  if (IsHero(other))
    if (GarageSystem* g = GarageSystem::instance) g->ShowGaragePanel(true);
}

void GarageTrigger::OnTriggerExit(Collider& other) {
  if (IsHero(other))
    if (GarageSystem* g = GarageSystem::instance) g->ShowGaragePanel(false);
}

}  // namespace gw
