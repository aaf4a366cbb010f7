#pragma once

// The settings' "Return to Home": brings the hero to the home base, or shows why not.
// He must be on the ground, on foot and not wanted; a refusal shows the alert with the
// reason of the first failing test in this precedence: wanted over driving over not
// grounded. Granted, the hero is placed at home with no rotation at the end of the
// frame, and the kit's inventory (the menu the button sits in) closes two frame ends
// later, once he stands there.
//
// The alert stays open from a refused request until its button is pressed.

#include <cstdint>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace gw {

class Text;
class ThirdPersonController;

class HomeTeleport : public Behaviour {
 public:
  struct TPAlert {
    Ref<GameObject> panel;
    Ref<Text> alertText;
    Ref<Text> acceptText;
  };
  enum class CannotTeleportReasons : std::int32_t {
    none = 0,
    notOnGround = 1,  // in the air
    driving = 2,      // in a car
    wanted = 3,       // the wanted value is above 0
  };

  static constexpr Vec3 kHome{80.281f, 0.241f, 231.2f};

  TPAlert alertPanel;
  CannotTeleportReasons reason = CannotTeleportReasons::none;
  // The hero "Protagonista" and his character controller (found when missing).
  Ref<GameObject> protagonista;
  Ref<ThirdPersonController> player;

  // The home button.
  void GoToHome();
  // Shows (true, with the reason) or closes (false: the alert's button) the alert.
  void DrawAlertPanel(bool value);
  // Whether the hero may go home now; sets reason.
  bool canTP();

  // Homecomings done, for the console.
  [[nodiscard]] int teleports() const noexcept { return teleports_; }

 private:
  Sequence Home();
  int teleports_ = 0;
};

}  // namespace gw
