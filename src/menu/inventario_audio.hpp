#pragma once

// The game's bank of interface sounds, played through one audio source: a new clip
// cuts the one playing. Inventory sounds are silent while the main menu is closed.

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class InventarioAudio : public Behaviour {
 public:
  // The single instance; a second InventarioAudio destroys itself when created.
  static inline InventarioAudio* instance = nullptr;

  Ref<AudioSource> audioSource;
  AudioClip openInventory, closeInventory;
  AudioClip menuButton;
  AudioClip categoriaButton;
  AudioClip showReward;
  AudioClip button;
  AudioClip error;
  AudioClip comprar;
  AudioClip equiparItem, desequiparItem;
  AudioClip equiparSkin;
  AudioClip flechas, zoomIn, zoomOut, characterLocation;
  AudioClip reviveExplosion;
  AudioClip mesaShowPanel, mesaHidePanel, mesaButton, mesaClaimClip, mesaUnlocked;

  void Awake() override;
  void OnDestroy() override;

  // Plays one clip, cutting the previous one. An inventory sound (isInventory) plays
  // at volume 1 while the main menu is open and 0 while it is closed; others at 1.
  void PlaySound(const AudioClip& clip, bool isInventory);
};

}  // namespace gw
