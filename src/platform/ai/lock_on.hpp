#pragma once

// The kit's lock-on, on the hero: while it is on, the third-person camera keeps the
// view on the current target. The possible targets are the living AI fighters whose
// colliders lie within `range` of the hero (on `targetLayers`), nearest first; the
// next target is the one after the current in that order (the nearest when there is
// none or the current is no longer possible). A target that dies, goes away or leaves
// the range is dropped at the end of the frame; the lock-on itself stays on.
//
// Life: off -> on (requested; no target yet) -> on with a target -> off.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class AIController;
class ThirdPersonCamera;

class LockOn : public Behaviour {
 public:
  float range = 30;
  int targetLayers = Physics::AllLayers;

  // Requests the lock-on (true) or ends it, dropping the target (false).
  void SetLockOn(bool value);
  [[nodiscard]] bool isLockingOn() const noexcept { return lockingOn_; }
  // Moves to the next possible target (nothing while the lock-on is off).
  void NextTarget();
  // The current target, or null.
  [[nodiscard]] AIController* currentTarget() const noexcept;
  // The possible targets now, nearest first.
  [[nodiscard]] std::vector<AIController*> PossibleTargets() const;

  void LateUpdate() override;

 private:
  [[nodiscard]] bool StillPossible(const AIController& fighter) const;
  void SetTarget(AIController* fighter);
  [[nodiscard]] ThirdPersonCamera* Camera() const;
  bool lockingOn_ = false;
  Ref<AIController> current_;
};

}  // namespace gw
