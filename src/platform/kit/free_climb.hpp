#pragma once

// Free climbing: in the air, a climbable wall (climbLayer) right in front of the hero
// at chest height makes him hang on it; while climbing the movement input moves him
// along the wall, "Jump" lets go (no new grab before he lands), and reaching the top
// puts him on the ledge. The
// climbing flag is set on the first frame he hangs and cleared on the first frame he
// no longer does (checked each frame after the updates).

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace gw {

class ThirdPersonController;

class FreeClimb : public Behaviour {
 public:
  int climbLayer = LayerMask::GetMask({9});
  float grabDistance = 0.8f;  // how close the wall must be (from the body's surface)
  float climbSpeed = 3;
  float chestHeight = 1.2f;
  // Sound of grabbing a wall (scene value).
  AudioClip climbClip;

  // The climbing flag.
  bool isClimbing = false;
  // The game's mark that it has put the hero's weapons away for this climb.
  bool disarmed = false;
  // True while a wall to hang on is in front (updated in the physics step).
  [[nodiscard]] bool hangs() const noexcept { return hangs_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool WallAhead(float height, Vec3& point, Vec3& normal);
  Ref<ThirdPersonController> cc_;
  bool hangs_ = false;
  // A "Jump" press seen in a frame, used by the next physics step.
  bool jumpPressed_ = false;
  // Set by jumping off a wall: no grab until the hero has landed.
  bool waitLanding_ = false;
  Vec3 wallNormal_{0, 0, -1};
};

}  // namespace gw
