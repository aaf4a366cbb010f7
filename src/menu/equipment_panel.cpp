/*
 * Connects the main menu with the equipment screen: Awake gives the menu its callbacks, and each
 * OnEnable sets the labels and starts a sequence that calls Init on the list once its instance
 * exists.
 */
#include "menu/equipment_panel.hpp"

#include "core/contracts/menu.hpp"
#include "menu/custom_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/health_controller.hpp"
#include "text/translate.hpp"

namespace gw {

void EquipmentPanel::Awake() {
  instance = this;
  Menu& menu = Menu::Of(world());
  // The callback captures nothing and looks up instance when called, so after the panel is gone it
  // does nothing.
  menu.setEquipmentLabels = [] {
    if (EquipmentPanel* p = EquipmentPanel::instance) p->SetLabels();
  };
  // The equipment cannot change while the hero lies defeated: the menu's input waits
  // until he is up again.
  menu.equippingAllowed = [] {
    // With no item manager or no HealthController, equipping counts as allowed.
    ItemManager* im = ItemManager::instance;
    auto* health = im ? im->GetComponent<HealthController>() : nullptr;
    return !health || !health->isDead();
  };
}

void EquipmentPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EquipmentPanel::SetLabels() {
  if (equipmentTMP) equipmentTMP->SetText(Translate::Text(Translate::_equipment));
  for (const Ref<Text>& t : unequipItemSlotTMP)
    if (t) t->SetText(Translate::Text(Translate::_unequip));
}

void EquipmentPanel::OnEnable() {
  SetLabels();
  // Stops a wait left from an earlier showing, so that two waits do not both call Init.
  if (InitRoutine) StopSequence(InitRoutine);
  InitRoutine = StartSequence(WaitAndInit());
}

Sequence EquipmentPanel::WaitAndInit() {
  while (!CustomInventory::instance) co_await NextFrame{};
  CustomInventory::instance->Init();
}

}  // namespace gw
