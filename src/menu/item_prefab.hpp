#pragma once

// One weapon card of the equipment screen: the weapon's name, icon and statistics
// (damage with the skins' bonus, magazine, fire rate) and a button whose action
// follows the card's status: buy (after a confirmation), refused, equip into the
// selected slot, or remove from its slot.

#include <memory>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gw {

enum class ItemStatus : int {
  canBuy = 0,    // not owned, affordable: the button asks for a confirmation
  cantBuy = 1,   // not owned, too dear: the button plays the error clip
  bought = 2,    // owned and in no slot: the button equips it
  equipped = 3,  // owned and in a slot: the button removes it
};

class ItemPrefab : public Behaviour {
 public:
  // The catalogue item shown (set by the screen before the card's first frame).
  std::shared_ptr<Item> item;
  ItemStatus itemStatus = ItemStatus::canBuy;
  // The equip slot holding the item (equipped only).
  int slotID = 0;
  bool isMelee = false;

  Ref<Text> nameText;
  Ref<Image> icon;
  Ref<GameObject> meleeStats, gunStats;
  Ref<Image> meleeImg, bonusMeleeImg, bulletImg, bonusBulletImg, magImg, freqImg;
  Ref<Text> meleeTMP, bulletTMP, magTMP, freqTMP;
  float maxDmg = 310;
  float maxMag = 350;
  float maxFreq = 1.2f;
  Ref<Button> button;
  Ref<Image> imageButton;
  Ref<Text> buttonText;
  Ref<GameObject> dinerosIconGO;
  Ref<GameObject> confirmPanel;
  Ref<Text> confirmButtonText, cancelButtonText;
  // The card's frame and its slot strip.
  Ref<Image> frame, frameSlot;
  Color hasItemColor, noHasItemColor, hasItemColorSlot, noHasItemColorSlot;
  Color canBuy, cantBuy, bought, equipped;

  // Name, icon and statistics, then the status.
  void Start() override;
  // What Start shows, also run as soon as the screen makes the row (so that it shows
  // from the frame it is made).
  void Setup();
  // Re-evaluates the status, the button's look and its action.
  void CheckStatus();
  // The confirmation's buttons: buy (true) or cancel (false).
  void BuyItem(bool value);
  // The card's button: the action of the current status.
  void OnButton();

  // The damage the card shows with a bonus of percent: base × (1 + p ÷ 100), rounded
  // to the nearest integer with halves to even.
  [[nodiscard]] static int BonusDamage(int base, float percent) noexcept;

 private:
  void ShowConfirm(bool show);
};

}  // namespace gw
