#pragma once

// A look-at part of the character kit (a turret, a head): after each frame's updates
// it turns its object's forward towards the target's position.

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"

namespace gw {

class LookAt : public Behaviour {
 public:
  Ref<GameObject> target;

  void SetTarget(GameObject* t) { target = t; }
  void LateUpdate() override {
    if (GameObject* t = target.get()) {
      Vec3 d = t->transform().position() - transform().position();
      if (SqrMagnitude(d) > 1e-8f) transform().SetRotation(LookRotation(d));
    }
  }
};

}  // namespace gw
