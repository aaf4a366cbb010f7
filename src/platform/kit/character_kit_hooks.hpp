#pragma once

// The places where this game changes the character kit's own behaviour, kept per
// world (CharacterKitHooks::Of(world)). The kit calls each hook when it is set; the
// game fills them when its swing system, its weapons camera and its weapon layer
// helper are made.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

class ThirdPersonController;
class FreeClimb;
class GameObject;

struct CharacterKitHooks : Contract<CharacterKitHooks> {
  // The character's animator starts (once, on the controller's first frame).
  std::function<void(ThirdPersonController&)> animatorStart;
  // Per-frame animator update while airborne, after "VerticalVelocity" = v is set.
  std::function<void(ThirdPersonController&, float v)> airborneAnimator;
  // Per-frame animator update while grounded.
  std::function<void(ThirdPersonController&)> groundedAnimator;
  // The climbing component found a wall to hang on (before the climbing flag is set).
  std::function<void(FreeClimb&)> climbStart;
  // The hero no longer hangs on a wall (after the kit's own end-of-climb handling).
  std::function<void(FreeClimb&)> climbEnd;
  // The hero died (the health display hook).
  std::function<void(ThirdPersonController&)> death;
  // The shooter input's always-aim is being set to value (before the shooter
  // manager's own flag changes).
  std::function<void(bool value)> alwaysAim;
  // A gun is being put into the shooter manager's right hand (before the kit sets
  // it up); weapon is its object.
  std::function<void(GameObject& weapon)> rightWeapon;
  // A reload of the gun in hand starts; it takes reloadTime seconds of game time.
  std::function<void(float reloadTime)> reload;
  // The gun in hand fired a shot; shotInterval is its seconds between shots.
  std::function<void(float shotInterval)> shot;
};

}  // namespace gw
