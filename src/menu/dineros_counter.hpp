#pragma once

// The money counter of the play screen.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class DinerosCounter : public Behaviour {
 public:
  // The single instance; set when the object is created.
  static inline DinerosCounter* instance = nullptr;

  Ref<Text> DinerosText;

  void Awake() override;
  void OnDestroy() override;
  // Shows the player's money in the counter format of the main menu.
  void SetDinerosText();
};

}  // namespace gw
