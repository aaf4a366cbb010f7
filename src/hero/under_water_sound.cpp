/*
 * Ties the audio source to the enabled state: OnEnable cancels an earlier fade, restarts the
 * source at volume 0 and starts FadeIn.
 */
#include "hero/under_water_sound.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/world.hpp"

namespace gw {

void UnderWaterSound::OnEnable() {
  StopSequence(playRoutine);
  AudioSource* source = audioSource.get();
  if (!source) return;
  source->Stop();
  source->volume = 0.f;
  source->Play();
  playRoutine = StartSequence(FadeIn());
}

void UnderWaterSound::OnDisable() {
  StopSequence(playRoutine);
  if (AudioSource* source = audioSource.get()) source->Stop();
}

Sequence UnderWaterSound::FadeIn() {
  float elapsed = 0;
  while (elapsed < kFadeTime) {
    co_await WaitForEndOfFrame{};
    // The source may be gone after a wait, so it is tested before each use.
    if (!audioSource) co_return;
    elapsed += world().time().deltaTime;
    audioSource->volume = std::min(1.f, elapsed / kFadeTime);
  }
}

}  // namespace gw
