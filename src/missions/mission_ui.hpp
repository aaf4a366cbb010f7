#pragma once

// Small helpers the missions' panels share: labels and objects that may be missing
// from the scene, the player state, and amounts as the panels print them.

#include <string>
#include <string_view>

#include "core/player_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace gw::missions {

inline void SetText(const Ref<Text>& label, std::string_view value) {
  if (label) label->SetText(value);
}
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// An amount in "#,###" (thousands grouped, nothing for 0) with the device culture.
[[nodiscard]] inline std::string Amount(World& world, long long value) {
  return FormatNumber(value, "#,###", world.app().cultureName);
}

}  // namespace gw::missions

namespace gw::missions {

// The completion counter of a kind in the player state.
[[nodiscard]] inline int& CompletedCounter(PlayerInventory& p, int kind) noexcept {
  switch (kind) {
    case 1:
      return p.RecogerCompleted;
    case 2:
      return p.TrasladarCompleted;
    case 3:
      return p.CarreraCompleted;
    default:
      return p.EliminarCompleted;
  }
}
// The daily-task flag of task index 0 (the chest) to 4 (a race).
[[nodiscard]] inline bool& TaskFlag(Tasks& t, int task) noexcept {
  switch (task) {
    case 1:
      return t.missionEliminate;
    case 2:
      return t.missionRecoger;
    case 3:
      return t.missionTransportar;
    case 4:
      return t.missionCarrera;
    default:
      return t.chestOpened;
  }
}

}  // namespace gw::missions
