/*
 * Collects the stations below this object once, then marks them near or not near as the player's
 * colliders enter and leave; entering also redraws them, leaving just clears the flag.
 */
#include "production/activador_mesas.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "production/mesa_produccion.hpp"

namespace gw {

namespace {
// Climbs to the topmost parent, so a collider on a child object counts by its root's tag.
bool RootIsPlayer(Collider& other) {
  Transform* t = &other.gameObject().transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().CompareTag("Player");
}
}  // namespace

void ActivadorMesas::Awake() {
  mesaProduccion.clear();
  for (MesaProduccion* m : gameObject().GetComponentsInChildren<MesaProduccion>(true))
    mesaProduccion.emplace_back(m);
}

void ActivadorMesas::OnTriggerEnter(Collider& other) {
  if (!RootIsPlayer(other)) return;
  for (const Ref<MesaProduccion>& m : mesaProduccion) {
    if (!m) continue;
    m->isPlayerNear = true;
    m->SetGraphics();
  }
}

void ActivadorMesas::OnTriggerExit(Collider& other) {
  if (!RootIsPlayer(other)) return;
  for (const Ref<MesaProduccion>& m : mesaProduccion)
    if (m) m->isPlayerNear = false;
}

}  // namespace gw
