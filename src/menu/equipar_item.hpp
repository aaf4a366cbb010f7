#pragma once

// One equip slot of the equipment screen: tapping it selects it (and puts the item it
// is about to hold into it); its remove button empties it. The slot's index is its
// position among its siblings, which is also its index in the kit's equip area and in
// the item manager's equip slots (the save record keeps the latter).

#include <memory>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class EquiparItem : public Behaviour {
 public:
  // Index of the kit's equip area in the inventory.
  int equipArea = 0;
  // The item the slot holds or is about to hold.
  std::shared_ptr<Item> item;
  Ref<Button> unequipButton;
  Ref<Text> unequipButtonText;

  // Takes the slot's item from the kit, labels the remove button, refreshes.
  void Start() override;
  // Selects this slot and puts item (when set) into it.
  void Equipar();
  // Empties this slot.
  void Desequipar();
  // This slot's position among its siblings.
  [[nodiscard]] int equipSlot() const noexcept;

 private:
  void Refresh();
  void PutInSlot(const std::shared_ptr<Item>& value);
};

}  // namespace gw
