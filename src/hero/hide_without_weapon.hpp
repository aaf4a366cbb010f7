#pragma once

// The weapon slot's icon on the play screen: with nothing equipped at the first frame
// it shows its own picture (iconSprite) in white instead of an empty image.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class EquipmentDisplay;
class Image;

class HideWithoutWeapon : public Behaviour {
 public:
  Ref<EquipmentDisplay> equipmentDisplay;
  Ref<Image> iconImg;
  Sprite iconSprite;

  void Start() override;
};

}  // namespace gw
