#pragma once

// A set-up step of the city: when created, it gathers every climbable object (tagged
// "FreeClimb") under one container, "Free Climb Colliders Container" (found by name,
// or made at the origin and marked static), so the climbing queries see them as one
// group. Each climbable object moves under the container alone: its children are
// handed to its former parent, so they stay in the city hierarchy. A container that
// already holds objects means the gathering was done: it logs "Los edificios ya están
// en el container" and does nothing. MoveToParent puts the children back under their
// climbable objects.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class DetachColliders : public Behaviour {
 public:
  static constexpr const char* kContainerName = "Free Climb Colliders Container";
  static constexpr const char* kClimbTag = "FreeClimb";

  Ref<GameObject> colliderContainer;
  // The climbable objects and their parents when gathered.
  std::vector<Ref<GameObject>> edificios;
  std::vector<Ref<GameObject>> firstParent;
  // Per child of a climbable object: the child, its object's former parent, its object.
  std::vector<Ref<GameObject>> edificiosChilds;
  std::vector<Ref<GameObject>> childParents;
  std::vector<Ref<GameObject>> parentEdificioChild;
  // Objects in the container.
  int contador = 0;

  void Awake() override;
  // Puts each recorded child back under its climbable object.
  void MoveToParent();
};

}  // namespace gw
