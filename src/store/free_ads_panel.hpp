#pragma once

// The daily free rewards: a chain of buttons, each paid for by one rewarded video and
// taken once per local day. Only the first position not taken today is available;
// the daily reset (midnight, local time) makes the chain start again at position 0.
// Position 0 pays an ammunition pack, 1-2 money, 3-4 orbs, 5-6 shards (each
// button's amount); positions from 7 only set their flag.
//
// Each position: available -> (video earned) taken -> (next local day) available.
// A video that is not earned leaves the button available again.

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class Button;
class Image;
class Text;
class PlayerInventory;

// What a free reward pays (descriptive only; the position decides).
enum class ItemButtonType : int {
  Ammo = 0,
  Dineros = 1,
  Orbes = 2,
  Frags = 3,
};

// One free reward's widgets and state.
struct ItemButton {
  Ref<Button> button;
  Ref<Image> frameImg;
  // Available now.
  bool isActived = false;
  // Taken today.
  bool isRewarded = false;
  ItemButtonType type = ItemButtonType::Ammo;
  // The reward amount (scene).
  int amount = 0;
  Ref<Text> amountText;
  Ref<Text> showAdText;
};

class FreeAdsPanel : public Behaviour {
 public:
  static inline FreeAdsPanel* instance = nullptr;

  std::vector<ItemButton> itemButton;
  Ref<Text> remainingTimeText;
  Color frameColorOn = Color::white();
  Color frameColorOff = Color{0.5f, 0.5f, 0.5f, 1.f};
  // The countdown runs.
  bool checking = false;
  // The pending reward sequence.
  SequenceHandle rewardingRutina;
  bool waitingRewarded = false;
  bool bonusReward = false;

  void Awake() override;
  // First frame: the button texts.
  void Start() override;
  // Sizes the flags, runs the daily reset check, starts the countdown, shows the chain.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetTexts();
  void CheckRewarded();
  // The free-reward buttons (ID = position): asks for a video, then pays.
  void Reward(int ID);
  void GetReward(bool bonus, int ID);

  // The countdown text for the local time now: hours and minutes to 23:59:59.
  [[nodiscard]] std::string RemainingTimeText() const;

  // The six ammunition items of position 0, with their amounts.
  struct AmmoPack {
    int id;
    int amount;
  };
  static constexpr AmmoPack kAmmoPack[] = {{13, 50}, {14, 50}, {15, 100},
                                           {17, 50}, {18, 10}, {19, 5}};

 private:
  [[nodiscard]] PlayerInventory* Player() const;
  Sequence CheckRemainingTime();
  Sequence Rewarding(int ID);
};

}  // namespace gw
