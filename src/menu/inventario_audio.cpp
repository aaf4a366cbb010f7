// The interface sound bank.
#include "menu/inventario_audio.hpp"

#include "core/contracts/menu.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/scene.hpp"

namespace gw {

void InventarioAudio::Awake() {
  // A duplicate leaves before it touches instance or the menu contract, so the first bank keeps
  // both.
  if (instance && instance != this) {
    scene().Destroy(*this);
    return;
  }
  instance = this;
  // The player state plays the skin sound through this bank.
  Menu::Of(world()).playSkinSound = [self = Ref<InventarioAudio>(this)] {
    // The stored function can outlast the bank, so self is tested at each call.
    if (self) self->PlaySound(self->equiparSkin, true);
  };
}

void InventarioAudio::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the first bank.
  if (instance == this) instance = nullptr;
}

void InventarioAudio::PlaySound(const AudioClip& clip, bool isInventory) {
  if (!audioSource) return;
  AudioSource& source = *audioSource;
  float volume = 1.f;
  // With the menu closed the clip still stops the previous one and runs, but at volume 0.
  if (isInventory) {
    ItemManager* im = ItemManager::instance;
    const bool menuOpen = im && im->inventory && im->inventory->isOpen;
    volume = menuOpen ? 1.f : 0.f;
  }
  source.volume = volume;
  if (source.isPlaying()) source.Stop();
  source.clip = clip;
  source.Play();
}

}  // namespace gw
