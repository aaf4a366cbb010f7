#pragma once

// A sound player on a scene object. Plays its clip (looping or once) or one-shot clips
// on top, in real time: playback goes on while the time scale is 0, and a clip that
// does not loop stops at its end. Time is reckoned from the world's unscaled clock when
// asked, so a source costs nothing per frame.
//
// Life of a playback: stopped → Play → playing → (end of a clip that does not loop,
// Stop, or the source being disabled) stopped; Pause → paused (time kept) → UnPause →
// playing. Play while playing restarts from 0. Pitch is taken when playback starts or
// resumes; a pitch of 0 or less holds the sound still.
//
// Every start (Play and PlayOneShot) is recorded in the world's AudioMonitor.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/behaviour.hpp"
#include "platform/ui/unit_float.hpp"

namespace gw {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy (from a template) keeps the settings and starts stopped.
  AudioSource(const AudioSource& other);

  AudioClip clip;
  // Assignments are clamped to 0..1.
  UnitFloat volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  // A muted source plays on (its time advances) but is silent.
  bool mute = false;
  // Play the clip each time the source becomes active and enabled.
  bool playOnAwake = true;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Starts the clip from the beginning (refused, with no record, without a clip).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays clip once on top of whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);

  // The clip or a one-shot is sounding (false while paused, and with the world's audio
  // output off).
  [[nodiscard]] bool isPlaying() const noexcept;
  // The clip's playback position in seconds (0 when stopped; kept while paused).
  [[nodiscard]] float time() const noexcept;
  // Moves the playback position (clamped to the clip).
  void SetTime(float seconds) noexcept;
  [[nodiscard]] bool isPaused() const noexcept { return paused_; }
  // The clip that is playing or paused (may differ from `clip` if it changed since).
  [[nodiscard]] const AudioClip& playingClip() const noexcept { return playingClip_; }
  // What the listener hears: volume, 0 when muted, times the gain of the mixer group.
  [[nodiscard]] float audibleVolume() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] double Now() const noexcept;
  [[nodiscard]] double RawTime() const noexcept;  // unwrapped seconds into the clip
  [[nodiscard]] bool OutputOn() const noexcept;

  AudioClip playingClip_;
  bool playing_ = false;  // started and not stopped (the end of the clip is computed)
  bool paused_ = false;
  double startedAt_ = 0;  // real time of the last (re)start
  double baseTime_ = 0;   // clip seconds at startedAt_
  double pausedTime_ = 0;
  float speed_ = 1.f;
  struct OneShot {
    AudioClip clip;
    double endsAt;     // real time at which it ends (while not paused)
    double remaining;  // seconds left, kept while paused
  };
  std::vector<OneShot> oneShots_;
};

// Every clip started in a world, with when and where, and what plays now: for the
// console ("sounds") and for tests. Installed on first use.
class AudioMonitor {
 public:
  struct Record {
    std::string clip;
    std::string source;  // name of the source's object
    Ref<AudioSource> sourceRef;
    double realTime = 0;  // world unscaled time at the start
    double gameTime = 0;
    float volume = 0;  // the source's volume (× the one-shot scale)
    bool loop = false;
    bool oneShot = false;
  };
  // The world's monitor, created when missing.
  static AudioMonitor& Of(World& world);

  // The recent starts, oldest first (older ones are dropped in blocks, so at least the
  // last kMaxRecords are always kept).
  [[nodiscard]] const std::vector<Record>& records() const noexcept { return records_; }
  [[nodiscard]] long long totalStarts() const noexcept { return total_; }
  // How many recorded starts used the clip of that name.
  [[nodiscard]] int CountStarts(std::string_view clipName) const noexcept;
  // The last recorded start, or null.
  [[nodiscard]] const Record* Last() const noexcept {
    return records_.empty() ? nullptr : &records_.back();
  }
  // Sources that are sounding now, in the order they last started.
  [[nodiscard]] std::vector<AudioSource*> NowPlaying();
  void Clear() noexcept;

  // The device's audio output. Off (a device without sound): sources still take Play
  // and it is recorded, but nothing sounds: isPlaying stays false, so a clip that does
  // not loop has ended at once, and the audible volume is 0.
  void SetOutput(bool on) noexcept { outputOn_ = on; }
  [[nodiscard]] bool outputOn() const noexcept { return outputOn_; }

  static constexpr std::size_t kMaxRecords = 4096;

  // Called by AudioSource.
  void Started(AudioSource& source, const AudioClip& clip, float volume, bool oneShot);

 private:
  std::vector<Record> records_;
  std::vector<Ref<AudioSource>> active_;
  long long total_ = 0;
  bool outputOn_ = true;
};

}  // namespace gw
