#pragma once

// An on/off switch: a click flips isOn; onValueChanged(isOn) runs only when the value
// really changes.

#include "platform/ui/event.hpp"
#include "platform/ui/selectable.hpp"

namespace gw {

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  [[nodiscard]] bool isOn() const noexcept { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) noexcept { isOn_ = value; }

 private:
  bool isOn_ = true;
};

}  // namespace gw
