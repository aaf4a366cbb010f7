/*
 * Works out playback from the unscaled clock: Play and UnPause store a base position, a start
 * moment and a speed, and the position is computed from them on demand. One-shots run beside the
 * main clip and keep only their end times. Play and PlayOneShot report to the world's
 * AudioMonitor, created at first need, which holds a bounded log and a list of active sources. Its
 * output switch also decides what isPlaying and audibleVolume answer.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/world.hpp"

namespace gw {

// A copy takes the settings but no playback state, so it does not carry on the original's clip or
// one-shots.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

double AudioSource::Now() const noexcept {
  return world().time().unscaledTime;
}

// With base 2 s, speed 1.5 and a start 2 s ago this gives 2 + 2 × 1.5 = 5 s. The result is neither
// wrapped nor capped; time() does that.
double AudioSource::RawTime() const noexcept {
  if (paused_) return pausedTime_;
  return baseTime_ + (Now() - startedAt_) * speed_;
}

void AudioSource::Play() {
  if (!clip) return;
  playingClip_ = clip;
  playing_ = true;
  paused_ = false;
  pausedTime_ = 0;
  baseTime_ = 0;
  speed_ = std::max(0.f, pitch);
  startedAt_ = Now();
  AudioMonitor::Of(world()).Started(*this, clip, volume, false);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  pausedTime_ = 0;
  playingClip_ = AudioClip{};
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (paused_ || !isPlaying()) return;
  double now = Now();
  // Must run before paused_ is set, because RawTime would then return the old pausedTime_.
  if (playing_) pausedTime_ = RawTime();
  for (auto& s : oneShots_) s.remaining = std::max(0.0, s.endsAt - now);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  double now = Now();
  speed_ = std::max(0.f, pitch);
  baseTime_ = pausedTime_;  // resume where it was
  startedAt_ = now;
  // End times are absolute, so they are rebuilt from the time left; otherwise the pause would
  // count as playing time.
  for (auto& s : oneShots_) s.endsAt = now + s.remaining;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot) return;
  double now = Now();
  std::erase_if(oneShots_, [now](const OneShot& s) { return s.endsAt <= now; });
  float rate = std::max(0.f, pitch);
  // A 2 s clip at pitch 0.5 lasts 4 s. At pitch 0 the plain length is used, which avoids dividing
  // by zero and still lets the entry expire.
  double length = rate > 0.f ? oneShot.length() / rate : oneShot.length();
  oneShots_.push_back({oneShot, now + length, length});
  AudioMonitor::Of(world()).Started(*this, oneShot, volume * std::max(0.f, volumeScale), true);
}

bool AudioSource::isPlaying() const noexcept {
  if (paused_ || !OutputOn()) return false;
  double now = Now();
  for (const auto& s : oneShots_)
    if (s.endsAt > now) return true;
  if (!playing_) return false;
  // A loop has no end, and at speed 0 the position stands still, so both count as playing until
  // stopped or paused.
  if (loop || speed_ <= 0.f) return true;
  return RawTime() < playingClip_.length();
}

float AudioSource::time() const noexcept {
  if (!playing_) return 0.f;
  double t = RawTime();
  double length = playingClip_.length();
  // Raw time 5 s in a 2 s loop reads as 1 s; the length test keeps fmod from a zero divisor.
  if (loop) return length > 0 ? static_cast<float>(std::fmod(t, length)) : 0.f;
  if (!paused_ && t >= length) return 0.f;  // ended by itself
  return static_cast<float>(std::min(t, length));
}

void AudioSource::SetTime(float seconds) noexcept {
  if (!playing_) return;
  double length = playingClip_.length();
  double t = std::isfinite(seconds) ? std::clamp<double>(seconds, 0.0, length) : 0.0;
  if (paused_) {
    pausedTime_ = t;
  } else {
    baseTime_ = t;
    // Elapsed time must count from now, or the time played before the jump would be added to the
    // new position.
    startedAt_ = Now();
  }
}

bool AudioSource::OutputOn() const noexcept {
  // Get, unlike Of, creates nothing, so a query leaves the services untouched; without a monitor
  // the output counts as on.
  const auto* monitor = world().services().Get<AudioMonitor>();
  return !monitor || monitor->outputOn();
}

float AudioSource::audibleVolume() const {
  if (mute || !OutputOn()) return 0.f;
  float gain = 1.f;
  if (outputAudioMixerGroup)
    if (auto mixer = outputAudioMixerGroup->audioMixer.lock())
      gain = mixer->GroupGain(*outputAudioMixerGroup);
  return volume * gain;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// --- AudioMonitor ---------------------------------------------------------------

AudioMonitor& AudioMonitor::Of(World& world) {
  if (auto* m = world.services().Get<AudioMonitor>()) return *m;
  return world.services().Set(std::make_unique<AudioMonitor>());
}

void AudioMonitor::Started(AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  // Dropping the older half only when the log is full spares shifting the vector at each start.
  // total_ still counts the dropped records, while CountStarts sees only those kept.
  if (records_.size() >= 2 * kMaxRecords)
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords));
  Record r;
  r.clip = clip.name();
  r.source = source.gameObject().name;
  r.sourceRef = &source;
  r.realTime = source.world().time().unscaledTime;
  r.gameTime = source.world().time().time;
  r.volume = volume;
  r.loop = !oneShot && source.loop;
  r.oneShot = oneShot;
  records_.push_back(std::move(r));
  ++total_;
  // Removing the source before adding it again keeps it in the list once, at the end; dead
  // references go too.
  std::erase_if(active_, [&source](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
  active_.emplace_back(&source);
}

int AudioMonitor::CountStarts(std::string_view clipName) const noexcept {
  int n = 0;
  for (const auto& r : records_)
    if (r.clip == clipName) ++n;
  return n;
}

std::vector<AudioSource*> AudioMonitor::NowPlaying() {
  // Pruning first ensures that the pointers handed out below are not null.
  std::erase_if(active_, [](const Ref<AudioSource>& s) { return !s || !s->isPlaying(); });
  std::vector<AudioSource*> out;
  out.reserve(active_.size());
  for (const auto& s : active_) out.push_back(s.get());
  return out;
}

void AudioMonitor::Clear() noexcept {
  records_.clear();
  active_.clear();
  total_ = 0;
}

}  // namespace gw
