#pragma once

// What the equipment and skins screens reach on every action: the player state
// through the kit's item manager, the sound bank and the currency refresh. Each
// answers "absent" (null, nothing played, nothing refreshed) while its owner is.

#include "core/player_inventory.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/ui/text.hpp"

namespace gw::menu {

// Plays one clip of the sound bank as an inventory sound.
inline void PlayClip(AudioClip InventarioAudio::*clip) {
  if (InventarioAudio* audio = InventarioAudio::instance) audio->PlaySound(audio->*clip, true);
}

inline void SetText(const Ref<Text>& label, std::string_view value) {
  if (label) label->SetText(value);
}

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void CheckMoney(bool dineros, bool orbes, bool shards) {
  if (MenuManager* m = MenuManager::instance) m->CheckMoney(dineros, orbes, shards);
}

}  // namespace gw::menu
