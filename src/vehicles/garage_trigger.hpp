#pragma once

// The garage's volume: the hero walking in opens the garage panel, walking out closes
// it. Its collider is off while he drives.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Collider;

class GarageTrigger : public Behaviour {
 public:
  static inline GarageTrigger* instance = nullptr;
  Ref<Collider> collider;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void isEnabled(bool value);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
