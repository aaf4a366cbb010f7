#pragma once

// Draws and hides the hero's hand-held weapons: a hide "at once" puts them away in
// the same frame; a normal hide lets the holster animation run (hideDelay seconds).

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class DrawHideWeapons : public Behaviour {
 public:
  // The weapon objects held in the hands (scene value).
  std::vector<Ref<GameObject>> weaponsInHand;
  // Seconds a normal hide takes.
  float hideDelay = 0.3f;

  // Puts the weapons away, at once (immediate) or after hideDelay.
  void HideWeapons(bool immediate);
  // Takes them out again.
  void ShowWeapons();
  // True while the weapons are away (or going away).
  [[nodiscard]] bool weaponsHidden() const noexcept { return hidden_; }
  // How many hides and immediate hides were asked for (tools and tests).
  int hideCount = 0;
  int immediateHideCount = 0;

 private:
  void SetWeaponsActive(bool active);
  bool hidden_ = false;
};

}  // namespace gw
