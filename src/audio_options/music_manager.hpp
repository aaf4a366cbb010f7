#pragma once

// The music: two layers on two audio sources. Background music is a shuffled
// playlist that never repeats the clip that just ended; special music is one looping
// clip per mission kind. Starting a mission cross-fades from the background to its
// clip over fadeTime, ending it cross-fades back; pausing during a mission fades the
// special layer out and the background in within one second, resuming reverses it.
// Every fade runs in real time, so it also runs while the game is paused.
//
// States: background only (special source without clip) -> mission (special clip
// looping at full volume, background at 0) <-> mission paused (special 0,
// background 1) -> background only (special clip removed after its fade-out). The
// playlist keeps running in every state; it changes clips only when one ends.

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class AudioSource;

class MusicManager : public Behaviour {
 public:
  // The single instance; a second manager removes its object.
  static inline MusicManager* instance = nullptr;

  // The background layer; it does not loop (the playlist moves on at a clip's end).
  Ref<AudioSource> BGMaudioSource;
  Ref<AudioSource> SpecialAudioSource;
  std::vector<AudioClip> BGMclips;
  // The clips that may be drawn next.
  std::vector<AudioClip> BGMlist;
  AudioClip eliminarClip, recogerClip, trasladarClip, carreraClip;
  // Seconds of a mission cross-fade.
  float fadeTime = 3.f;
  // The running pause cross-fade (empty when none runs).
  SequenceHandle PausingRoutine;

  void Awake() override;
  void OnDestroy() override;

  // Starts the background playlist (once; a second call restarts it).
  void Init();
  // The mission kinds' music on (play) or off: a log line, then PlaySpecial.
  void StartEliminarMusic(bool play);
  void StartRecogerMusic(bool play);
  void StartTrasladarMusic(bool play);
  void StartCarreraMusic(bool play);
  // On: the special source takes the clip (volume 0, looping) and fades in while the
  // background fades out; off: the reverse, and the clip is removed.
  void PlaySpecial(const AudioClip& clip, bool playSpecial);
  // While a mission's music is on: a one-second cross-fade to the background (pause)
  // or back to the special layer (resume).
  void PauseSpecialMusicOnPauseGame(bool pause);
  // Fades one layer out (true) or in (false), replacing that layer's running fade.
  void FadeBGMaudioSource(bool mute);
  void FadeSpecialAudioSource(bool fade);

  // The clip the playlist plays now (empty between two clips).
  [[nodiscard]] const AudioClip& playedClip() const noexcept { return played_; }
  [[nodiscard]] bool playlistRunning() const noexcept { return IsRunning(playlist_); }

 private:
  void StartMusic(std::string_view name, const AudioClip& clip, bool play);
  Sequence PlayingBGM();
  Sequence Fade(Ref<AudioSource> source, bool out, bool dropClip);
  Sequence Pausing(bool pause);
  AudioClip played_;
  SequenceHandle playlist_;
  SequenceHandle bgmFade_;
  SequenceHandle specialFade_;
};

}  // namespace gw
