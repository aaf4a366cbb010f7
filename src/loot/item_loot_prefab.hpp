#pragma once

// One line of the pickup notices: "+ amount" and the good's icon. IncomingLootPrefab
// only marks the notice template.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class ItemLootPrefab : public Behaviour {
 public:
  Ref<Text> amountTMP;
  Ref<Image> iconImg;
  // Per pickup id.
  std::vector<Sprite> iconSprite;
  int ID = -1;
  int amount = -1;

  // Writes the line; one without an id or amount logs a warning and hides.
  void SetItemLootGraphics();
};

class IncomingLootPrefab : public Behaviour {};

}  // namespace gw
