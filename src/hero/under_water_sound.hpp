#pragma once

// The underwater sound on the water effect: each time the effect shows, the sound
// starts again and fades in from silence to full volume over 1.25 s of game time
// (one step at each frame end); when the effect hides, the sound stops.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace gw {

class AudioSource;

class UnderWaterSound : public Behaviour {
 public:
  static constexpr float kFadeTime = 1.25f;

  Ref<AudioSource> audioSource;
  // The running fade.
  SequenceHandle playRoutine;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence FadeIn();
};

}  // namespace gw
