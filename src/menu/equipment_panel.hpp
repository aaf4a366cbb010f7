#pragma once

// The equipment panel of the main menu: each time it shows it labels its heading and
// the slots' remove buttons, then waits for the list's single instance and rebuilds
// it. It also answers the main menu's two questions about the equipment screen.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class EquipmentPanel : public Behaviour {
 public:
  static inline EquipmentPanel* instance = nullptr;

  Ref<Text> equipmentTMP;
  std::vector<Ref<Text>> unequipItemSlotTMP;
  SequenceHandle InitRoutine;

  // Becomes the single instance and fills the main menu's links.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // The heading and the remove-button labels.
  void SetLabels();

 private:
  Sequence WaitAndInit();
};

}  // namespace gw
