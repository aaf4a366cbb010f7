#pragma once

// Paints a car body: the chosen custom colour, or else a random colour of any hue
// with saturation 0.4..0.75 and value 0.75.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class MeshRenderer;

class CarColor : public Behaviour {
 public:
  Ref<MeshRenderer> material;
  Color customColor;
  bool pickedCustomColor = false;

  void Start() override;
};

}  // namespace gw
