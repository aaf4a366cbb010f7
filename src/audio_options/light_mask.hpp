#pragma once

// Switches an interior's light mask with the object that carries it: the mask shows
// exactly while this component is active and enabled.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class LightMask : public Behaviour {
 public:
  Ref<GameObject> lightMask;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gw
