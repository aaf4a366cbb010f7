/*
 * Builds the shared, immutable data behind a clip; a zero, negative, NaN or infinite length is
 * stored as 0.
 */
#include "platform/audio/audio_clip.hpp"

#include <cmath>

namespace gw {

AudioClip::AudioClip(std::string_view name, float lengthSeconds)
    : data_(std::make_shared<const Data>(
          Data{std::string(name),
               std::isfinite(lengthSeconds) && lengthSeconds > 0.f ? lengthSeconds : 0.f})) {}

const std::string& AudioClip::name() const noexcept {
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

}  // namespace gw
