#pragma once

// The places where this game changes the character kit's own behaviour. The kit calls
// each hook when it is set; the game fills them once (they must not capture objects
// of one world: they look up the game's single instances at call time).

#include <functional>

namespace gw {

class ThirdPersonController;
class FreeClimb;

struct CharacterKitHooks {
  // The character's animator starts (once, on the controller's first frame).
  static inline std::function<void(ThirdPersonController&)> animatorStart;
  // Per-frame animator update while airborne, after "VerticalVelocity" = v is set.
  static inline std::function<void(ThirdPersonController&, float v)> airborneAnimator;
  // Per-frame animator update while grounded.
  static inline std::function<void(ThirdPersonController&)> groundedAnimator;
  // The climbing component found a wall to hang on (before the climbing flag is set).
  static inline std::function<void(FreeClimb&)> climbStart;
  // The hero no longer hangs on a wall (after the kit's own end-of-climb handling).
  static inline std::function<void(FreeClimb&)> climbEnd;
  // The hero died (the health display hook).
  static inline std::function<void(ThirdPersonController&)> death;

  static void Reset() {
    animatorStart = {};
    airborneAnimator = {};
    groundedAnimator = {};
    climbStart = {};
    climbEnd = {};
    death = {};
  }
};

}  // namespace gw
