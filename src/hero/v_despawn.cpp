/*
 * Filters exits by the tag of the leaving collider's own object, then destroys the zone's topmost
 * ancestor.
 */
#include "hero/v_despawn.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"

namespace gw {

void vDespawn::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  scene().Destroy(transform().root().gameObject());
}

}  // namespace gw
