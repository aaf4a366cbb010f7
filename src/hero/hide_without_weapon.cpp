/*
 * Fills the icon once at start; an equipped item or a missing image leaves everything as it was.
 */
#include "hero/hide_without_weapon.hpp"

#include "platform/kit/equipment_display.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"

namespace gw {

void HideWithoutWeapon::Start() {
  if (equipmentDisplay && equipmentDisplay->hasItem()) return;
  if (Image* img = iconImg.get()) {
    img->sprite = iconSprite;
    img->color = Color::white();
  }
}

}  // namespace gw
