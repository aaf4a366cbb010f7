#pragma once

// The main menu, its money counters, its equipment screen and its sound bank, as the
// player state, the save record, the controls and the debug panel see them.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Menu : Contract<Menu> {
  // The panel the menu shows when it next opens (its panelID).
  std::function<void(int id)> setMenuPanel;
  // Refreshes the chosen currency counters, repairs negative money and requests a
  // save (MenuManager.CheckMoney).
  std::function<void(bool dineros, bool orbes, bool shards)> checkMoney;
  // The live one-time repair flag of negative money, or null while the menu is absent.
  std::function<bool*()> fixedNegativeDineros;
  // The sound bank's skin-change sound.
  std::function<void()> playSkinSound;
  // The equipment screen sets its labels again (its panel is shown).
  std::function<void()> setEquipmentLabels;
  // Whether the equipment screen allows equipping now (the menu's input does nothing
  // while it does not).
  std::function<bool()> equippingAllowed;
};

}  // namespace gw
