/*
 * Fills a notice line from fields its caller sets beforehand, with -1 as the unset mark.
 */
#include "loot/item_loot_prefab.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void ItemLootPrefab::SetItemLootGraphics() {
  if (ID == -1 || amount == -1) {
    world().log().Write("No se ha asignado el ID o el Amount");
    gameObject().SetActive(false);
    return;
  }
  if (amountTMP) amountTMP->SetText("+ " + std::to_string(amount));
  // An id past the list leaves the icon as it was.
  if (iconImg && ID >= 0 && ID < static_cast<int>(iconSprite.size()))
    iconImg->sprite = iconSprite[ID];
}

}  // namespace gw
