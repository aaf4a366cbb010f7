#pragma once

// A push button: onClick runs when a touch on it is released (ui::Click).

#include "platform/ui/event.hpp"
#include "platform/ui/selectable.hpp"

namespace gw {

class Button : public Selectable {
 public:
  Event<> onClick;
};

}  // namespace gw
