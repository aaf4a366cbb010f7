/*
 * Keeps a list of the "Player" colliders inside the box and shows or hides the area from it. Enter
 * and exit events edit the list, and Prune drops dead entries before it is counted or tested for
 * emptiness, so a collider that vanished inside does not count.
 */
#include "police/people_trigger.hpp"

#include <algorithm>

namespace gw {

void PeopleTrigger::Awake() {
  thisCollider = GetComponent<BoxCollider>();
  if (BoxCollider* box = thisCollider.get()) box->SetEnabled(noDesactivar);
}

void PeopleTrigger::Activate() {
  if (BoxCollider* box = thisCollider.get()) box->SetEnabled(true);
}

void PeopleTrigger::Prune() noexcept {
  // A collider that was destroyed or switched off inside the box sends no exit.
  std::erase_if(inside_, [](const Ref<Collider>& c) {
    Collider* col = c.get();
    return !col || !col->isActiveAndEnabled();
  });
}

int PeopleTrigger::playersInside() noexcept {
  Prune();
  return static_cast<int>(inside_.size());
}

void PeopleTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Prune();
  // Each collider is stored once, so playersInside counts colliders and not enter events.
  if (std::find(inside_.begin(), inside_.end(), Ref<Collider>(&other)) == inside_.end())
    inside_.emplace_back(&other);
  if (GameObject* area = waypoint.get()) area->SetActive(true);
}

void PeopleTrigger::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  std::erase_if(inside_, [&other](const Ref<Collider>& c) { return c.get() == &other; });
  Prune();
  if (inside_.empty())
    if (GameObject* area = waypoint.get()) area->SetActive(false);
}

void PeopleTrigger::SetWaypoint(GameObject* area) {
  waypoint = area;
  // This only shows: an area assigned while the box is empty keeps its state until a later event
  // or SyncArea.
  if (area && playersInside() > 0) area->SetActive(true);
}

void PeopleTrigger::SyncArea() {
  if (GameObject* area = waypoint.get()) area->SetActive(playersInside() > 0);
}

}  // namespace gw
