#pragma once

// The kit's HUD displays of the weapon in hand. The equipment display shows the item
// equipped in one equip area (the first by default; followed from the first frame it
// exists) and raises onChangeEquipment each time the shown item changes (to another
// item or to none). The ammo display shows
// the rounds of the shooter manager's gun as "clip/reserve" ("clip" alone for a gun
// that never runs out), or nothing while it is hidden or no gun is in hand.

#include <cstdint>
#include <memory>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class Text;
class ShooterManager;

class EquipmentDisplay : public Behaviour {
 public:
  int areaIndex = 0;
  // Raised when the shown item changes.
  Event<> onChangeEquipment;

  // The item shown, or null.
  [[nodiscard]] const std::shared_ptr<Item>& item() const noexcept { return item_; }
  [[nodiscard]] bool hasItem() const noexcept { return item_ != nullptr; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Show(std::shared_ptr<Item> item);
  bool subscribed_ = false;
  std::shared_ptr<Item> item_;
  std::uint32_t equipListener_ = 0;
  std::uint32_t unequipListener_ = 0;
};

class AmmoDisplay : public Behaviour {
 public:
  Ref<Text> text;
  // The shooter manager it reads (found on the object tagged "Player" when empty).
  Ref<ShooterManager> shooter;

  void Show();
  void Hide();
  [[nodiscard]] bool shown() const noexcept { return shown_; }

  void Update() override;

 private:
  bool shown_ = true;
  int shownClip_ = -1;
  long long shownReserve_ = 0;
};

}  // namespace gw
