/*
 * Switches the hand-held weapon objects on and off, with a delayed hide that a show or an
 * immediate hide cancels by its name.
 */
#include "platform/kit/draw_hide_weapons.hpp"

#include "platform/game_object.hpp"

namespace gw {

void DrawHideWeapons::SetWeaponsActive(bool active) {
  for (auto& w : weaponsInHand)
    if (w) w->SetActive(active);
}

void DrawHideWeapons::HideWeapons(bool immediate) {
  ++hideCount;
  hidden_ = true;
  if (immediate) {
    ++immediateHideCount;
    CancelInvoke("HideWeapons");
    SetWeaponsActive(false);
    return;
  }
  // Without an active component the hide happens at once instead of being scheduled.
  if (!isActiveAndEnabled()) {
    SetWeaponsActive(false);
    return;
  }
  Invoke("HideWeapons", hideDelay, [this] {
    if (hidden_) SetWeaponsActive(false);
  });
}

void DrawHideWeapons::ShowWeapons() {
  hidden_ = false;
  CancelInvoke("HideWeapons");
  SetWeaponsActive(true);
}

}  // namespace gw
