/*
 * Stores the new state before notifying, so listeners run after the change.
 */
#include "platform/ui/toggle.hpp"

namespace gw {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  onValueChanged.Invoke(isOn_);
}

}  // namespace gw
