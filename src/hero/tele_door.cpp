/*
 * Moves the hero from one door to its pair. Each door looks up its own arrival point when enabled
 * and the other door reads it from there, so the destination must have been enabled once before it
 * can receive him.
 */
#include "hero/tele_door.hpp"

#include "core/contracts/driving.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

void TeleDoor::OnEnable() {
  Transform* arrival = transform().Find(kArrival);
  TeleportAparicion = arrival ? &arrival->gameObject() : nullptr;
  prota = scene().Find("Protagonista");
}

void TeleDoor::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (Ask(Driving::Of(world()).isDriving, false)) return;
  if (interiorObject) interiorObject->SetActive(activar);
  TeleportOtherDoor();
}

void TeleDoor::TeleportOtherDoor() {
  TeleDoor* other = goTo.get();
  GameObject* hero = prota.get();
  // Without a paired door, its arrival point or the hero, nothing moves and the use is not
  // counted.
  if (!other || !other->TeleportAparicion || !hero) return;
  const Transform& at = other->TeleportAparicion->transform();
  hero->transform().SetPosition(at.position());
  hero->transform().SetRotation(at.rotation());
  ++uses_;
}

}  // namespace gw
