#pragma once

// Assembles the equipment and skins screens as the game scene holds them, under the
// main menu's panels: the equip slots, the category strip, the ammunition counters,
// the weapon list with its card and ammunition-row templates and the delete-progress
// button; the model buttons, the skin list and its card template. Used by the demo
// city and by tests, so both play the same screens. Generated rows are named
// "Item <id>", "AmmoRow" and "Skin <model>-<skin>"; their controls keep fixed child
// names ("Button", "ConfirmButton", "CancelButton", "Buy0".."Buy2", "Buy", "Wear",
// "Details").

#include <vector>

#include "platform/object.hpp"

namespace gw {

class Scene;
class GameObject;
class CustomInventory;
class EquiparItem;
class EquipmentPanel;
class SkinPanel;

struct EquipmentRig {
  Ref<EquipmentPanel> panel;
  Ref<CustomInventory> list;
  std::vector<Ref<EquiparItem>> slots;
  Ref<GameObject> content;
};

// Builds the equipment screen into panel (which should be inactive or become active
// after the hero's item manager exists) with slotCount equip slots.
EquipmentRig BuildEquipmentScreen(Scene& scene, GameObject& panel, int slotCount = 4);

struct SkinsRig {
  Ref<SkinPanel> panel;
  Ref<GameObject> content;
};

// Builds the skins screen into panel: skinsPerModel[m] pictures for model m, and
// stars tiers per skin.
SkinsRig BuildSkinsScreen(Scene& scene, GameObject& panel, const std::vector<int>& skinsPerModel,
                          int stars = 3);

}  // namespace gw
