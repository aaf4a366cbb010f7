#include "audio_options/frame_counter.hpp"

#include <cmath>
#include <numeric>
#include <string>

#include "platform/game_object.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace gw {

void FrameCounter::Start() {
  FpsSamples.assign(static_cast<std::size_t>(SampleSize > 0 ? SampleSize : 0), 0.001f);
  SampleIndex = 0;
  TargetText = GetComponentInChildren<Text>();
  if (!TargetText) SetEnabled(false);
}

int FrameCounter::GetSystemFramerate() {
  const std::int64_t now = world().time().systemTickMs;
  if (now - _sysLastSysTick >= 1000) {
    _sysLastFrameRate = _sysFrameRate;
    _sysFrameRate = 0;
    _sysLastSysTick = now;
  }
  ++_sysFrameRate;
  return _sysLastFrameRate;
}

float FrameCounter::Truncated(double reading) const {
  if (!ForceIntResult) return static_cast<float>(reading);
  // 1 / a frame time in float is a hair off a whole rate (1 / (1/60 as a float) is
  // 59.999996): within a thousandth counts as the whole number, so 60 fps reads 60.
  return static_cast<float>(std::floor(reading + 1e-3));
}

void FrameCounter::Update() {
  if (!TargetText) return;
  const Time& t = world().time();
  const float frameTime = Smoothed ? t.smoothDeltaTime : t.deltaTime;
  // A paused frame has no frame time to sample; the ring and the reading stay.
  const bool sampled = UseSystemTick || frameTime > 0.f;
  if (sampled) {
    const double sample = UseSystemTick ? static_cast<double>(GetSystemFramerate())
                                        : 1.0 / static_cast<double>(frameTime);
    if (GroupSampling && !FpsSamples.empty()) {
      FpsSamples[static_cast<std::size_t>(SampleIndex)] = static_cast<float>(sample);
      const double sum = std::accumulate(FpsSamples.begin(), FpsSamples.end(), 0.0);
      _fps = Truncated(sum / static_cast<double>(FpsSamples.size()));
    } else {
      _fps = Truncated(sample);
    }
    if (++SampleIndex >= static_cast<int>(FpsSamples.size())) SampleIndex = 0;
  }

  // No decimals (halves to the even neighbour), then "fps".
  const std::string text = std::to_string(static_cast<long long>(std::nearbyint(_fps))) + "fps";
  TextUpdateIndex = UpdateTextEvery < TextUpdateIndex ? 0 : TextUpdateIndex + 1;
  if (TextUpdateIndex == UpdateTextEvery) TargetText->SetText(text.substr(0, 5));
  if (UseColors) {
    if (_fps < static_cast<float>(BadBelow))
      TargetText->color = Bad;
    else if (_fps < static_cast<float>(OkayBelow))
      TargetText->color = Okay;
    else
      TargetText->color = Good;
  }
}

}  // namespace gw
