#pragma once

// Something drawn by the interface (an image or a text label): a colour and whether
// touches landing on it are taken (raycastTarget).

#include "platform/behaviour.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Touches on this graphic reach its control; false lets them through.
  bool raycastTarget = true;
};

}  // namespace gw
