#pragma once

// A safe in the city: its animator (bool "open"), the object with its lock trigger
// volume and its visible model. SafeboxManager lists the places of the safes.

#include <vector>

#include "platform/animator/animator.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Safebox : public Behaviour {
 public:
  Ref<Animator> animator;
  Ref<GameObject> trigger;
  Ref<GameObject> model;
};

class SafeboxManager : public Behaviour {
 public:
  static inline SafeboxManager* instance = nullptr;
  Ref<GameObject> spawnerSafeboxes;
  // The first child of each child of spawnerSafeboxes, collected on the first frame.
  std::vector<Ref<GameObject>> spawnsSafeboxes;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace gw
