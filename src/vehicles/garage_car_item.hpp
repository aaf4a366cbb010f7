#pragma once

// One row of the garage's car list: icon, brand, model and a speed bar; tapping it
// selects the car.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class GarageCarItem : public Behaviour {
 public:
  Ref<Image> backGround;
  Ref<Image> carIcon;
  Ref<Text> marcaText, modeloText;
  Ref<GameObject> selector;
  Ref<Slider> speedSlider;
  int ID = 0;

  void SelectCar();
};

}  // namespace gw
