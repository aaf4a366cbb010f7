#include "audio_options/music_manager.hpp"

#include <algorithm>
#include <string>

#include "core/contracts/music.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

void MusicManager::Awake() {
  if (instance && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  // The missions start, stop and pause their kind's music here.
  Music& music = Music::Of(world());
  music.questMusic = [self = Ref<MusicManager>(this)](QuestType kind, bool start) {
    MusicManager* m = self.get();
    if (!m) return;
    switch (kind) {
      case QuestType::Eliminar:
        m->StartEliminarMusic(start);
        break;
      case QuestType::Recoger:
        m->StartRecogerMusic(start);
        break;
      case QuestType::Transporte:
        m->StartTrasladarMusic(start);
        break;
      case QuestType::Carrera:
        m->StartCarreraMusic(start);
        break;
    }
  };
  music.pauseSpecialMusicOnPauseGame = [self = Ref<MusicManager>(this)](bool pause) {
    if (self) self->PauseSpecialMusicOnPauseGame(pause);
  };
}

void MusicManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MusicManager::Init() {
  StopSequence(playlist_);
  playlist_ = StartSequence(PlayingBGM());
}

// The playlist: draws a clip among those allowed, plays it, waits for its end, then
// allows every clip again but the one that just ended. Each pass waits a frame before
// it tests whether the clip still plays, so a source that never plays (no audio
// output) moves on one frame at a time instead of holding the frame.
Sequence MusicManager::PlayingBGM() {
  for (;;) {
    if (BGMclips.empty()) co_return;
    if (BGMlist.empty()) {
      BGMlist = BGMclips;
      co_await NextFrame{};
    }
    const int index = world().random().Range(0, static_cast<int>(BGMlist.size()));
    played_ = BGMlist[static_cast<std::size_t>(index)];
    BGMlist.erase(BGMlist.begin() + index);
    if (BGMaudioSource) {
      BGMaudioSource->clip = played_;
      BGMaudioSource->Play();
    }
    do {
      co_await NextFrame{};
    } while (BGMaudioSource && BGMaudioSource->isPlaying());
    for (const AudioClip& c : BGMclips)
      if (!(c == played_) && std::find(BGMlist.begin(), BGMlist.end(), c) == BGMlist.end())
        BGMlist.push_back(c);
    played_ = AudioClip{};
  }
}

void MusicManager::StartMusic(std::string_view name, const AudioClip& clip, bool play) {
  Log(std::string(name) + ": " + (play ? "True" : "False"));
  PlaySpecial(clip, play);
}

void MusicManager::StartEliminarMusic(bool play) {
  StartMusic("StartEliminarMusic", eliminarClip, play);
}
void MusicManager::StartRecogerMusic(bool play) {
  StartMusic("StartRecogerMusic", recogerClip, play);
}
void MusicManager::StartTrasladarMusic(bool play) {
  StartMusic("StartTrasladarMusic", trasladarClip, play);
}
void MusicManager::StartCarreraMusic(bool play) {
  StartMusic("StartCarreraMusic", carreraClip, play);
}

void MusicManager::PlaySpecial(const AudioClip& clip, bool playSpecial) {
  if (playSpecial && SpecialAudioSource) {
    SpecialAudioSource->clip = clip;
    SpecialAudioSource->volume = 0.f;
    SpecialAudioSource->loop = true;
    SpecialAudioSource->Play();
  }
  FadeSpecialAudioSource(!playSpecial);
  FadeBGMaudioSource(playSpecial);
}

void MusicManager::FadeBGMaudioSource(bool mute) {
  StopSequence(bgmFade_);
  bgmFade_ = StartSequence(Fade(BGMaudioSource, mute, false));
}

void MusicManager::FadeSpecialAudioSource(bool fade) {
  StopSequence(specialFade_);
  specialFade_ = StartSequence(Fade(SpecialAudioSource, fade, fade));
}

// One layer from 0 to 1 or 1 to 0 over fadeTime of real time, whatever its volume was
// when the fade began; a special fade-out removes its clip at the end.
Sequence MusicManager::Fade(Ref<AudioSource> source, bool out, bool dropClip) {
  for (float e = 0.f; e < fadeTime; e += world().time().unscaledDeltaTime) {
    if (!source) co_return;
    source->volume = out ? 1.f - e / fadeTime : e / fadeTime;
    co_await NextFrame{};
  }
  if (!source) co_return;
  source->volume = out ? 0.f : 1.f;
  if (dropClip) {
    source->Stop();
    source->clip = AudioClip{};
  }
}

void MusicManager::PauseSpecialMusicOnPauseGame(bool pause) {
  if (!SpecialAudioSource || !SpecialAudioSource->clip) return;
  StopSequence(PausingRoutine);
  PausingRoutine = StartSequence(Pausing(pause));
}

// The pause cross-fade: one second of real time between the two layers.
Sequence MusicManager::Pausing(bool pause) {
  constexpr float kSeconds = 1.f;
  for (float e = 0.f; e < kSeconds; e += world().time().unscaledDeltaTime) {
    const float a = e / kSeconds;
    if (SpecialAudioSource) SpecialAudioSource->volume = pause ? 1.f - a : a;
    if (BGMaudioSource) BGMaudioSource->volume = pause ? a : 1.f - a;
    co_await NextFrame{};
  }
  if (SpecialAudioSource) SpecialAudioSource->volume = pause ? 0.f : 1.f;
  if (BGMaudioSource) BGMaudioSource->volume = pause ? 1.f : 0.f;
  PausingRoutine = SequenceHandle{};
}

}  // namespace gw
