/*
 * Feeds two HUD elements in different ways. The equipment display listens to the equip events of
 * one inventory area and raises its own event when the item changes, while the ammo display polls
 * the shooter manager's gun each frame and rewrites its text on a difference.
 */
#include "platform/kit/equipment_display.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"

namespace gw {
namespace {

EquipArea* AreaOf(int index) {
  ItemManager* im = ItemManager::instance;
  if (!im || !im->inventory || index < 0 ||
      index >= static_cast<int>(im->inventory->equipAreas.size()))
    return nullptr;
  return &im->inventory->equipAreas[static_cast<std::size_t>(index)];
}

}  // namespace

void EquipmentDisplay::Start() {
  Subscribe();
}

void EquipmentDisplay::Update() {
  // The equip areas may be made after the display's first frame.
  if (!subscribed_) Subscribe();
}

void EquipmentDisplay::Subscribe() {
  // While the area does not exist, subscribed_ stays false, so Update tries again on the next
  // frame.
  EquipArea* area = AreaOf(areaIndex);
  if (!area) return;
  subscribed_ = true;
  const Ref<EquipmentDisplay> self = this;
  equipListener_ = area->onEquipItem.AddListener([self](const std::shared_ptr<Item>& item) {
    if (self) self->Show(item);
  });
  unequipListener_ = area->onUnequipItem.AddListener([self](const std::shared_ptr<Item>&) {
    // The item arriving (if any) follows at once and shows itself.
    if (self) self->Show(nullptr);
  });
  // The listeners report only later changes, so an item equipped before this point has to be shown
  // here.
  Show(area->currentEquippedItem);
}

void EquipmentDisplay::OnDestroy() {
  // The area is looked up again, as the inventory may be gone by now; then there is nothing to
  // unhook.
  if (EquipArea* area = subscribed_ ? AreaOf(areaIndex) : nullptr) {
    area->onEquipItem.RemoveListener(equipListener_);
    area->onUnequipItem.RemoveListener(unequipListener_);
  }
}

void EquipmentDisplay::Show(std::shared_ptr<Item> item) {
  // Items are compared by pointer, so showing the same one twice raises no event.
  if (item == item_) return;
  item_ = std::move(item);
  onChangeEquipment.Invoke();
}

void AmmoDisplay::Show() {
  shown_ = true;
}

void AmmoDisplay::Hide() {
  shown_ = false;
  shownClip_ = -1;
  if (text) text->SetText("");
}

void AmmoDisplay::Update() {
  if (!shown_ || !text) return;
  if (!shooter)
    if (GameObject* hero = scene().FindWithTag("Player"))
      shooter = hero->GetComponent<ShooterManager>();
  const ShooterManager* s = shooter.get();
  const GunWeapon* gun = s ? s->rWeapon.get() : nullptr;
  if (!gun) {
    if (!text->text.empty()) text->SetText("");
    shownClip_ = -1;
    return;
  }
  // A reserve of -1 means an endless supply: 12 rounds with 90 in reserve read "12/90", with -1
  // just "12".
  const long long reserve = s->ReserveAmmo();
  // The text is rewritten only when a number changed.
  if (gun->ammo == shownClip_ && reserve == shownReserve_ && !text->text.empty()) return;
  shownClip_ = gun->ammo;
  shownReserve_ = reserve;
  text->SetText(std::to_string(gun->ammo) +
                (reserve >= 0 ? "/" + std::to_string(reserve) : std::string()));
}

}  // namespace gw
