#pragma once

// The box around a pedestrian area: shows the area (and its walkers) only while the
// hero is inside. It counts the "Player"-tagged colliders inside, so the area stays
// shown until the last of them leaves, and it remembers them while its area is not
// yet assigned, showing the area as soon as it is.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace gw {

class PeopleTrigger : public Behaviour {
 public:
  // The area this box controls; set by the spawner during its first filling.
  Ref<GameObject> waypoint;
  Ref<BoxCollider> thisCollider;
  // Scene value: the box is active from the start instead of waiting for the spawner.
  bool noDesactivar = false;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Enables the box; called by the spawner when its first filling ends.
  void Activate();
  // Assigns the area and shows it at once if the hero is already inside.
  void SetWaypoint(GameObject* area);
  // Shows the area exactly while a "Player" collider is inside.
  void SyncArea();

  [[nodiscard]] int playersInside() noexcept;

 private:
  void Prune() noexcept;
  std::vector<Ref<Collider>> inside_;
};

}  // namespace gw
