#pragma once

// The on-foot button panel: shows the attack and special-attack buttons only on the
// ground, swaps the camera joystick for its swing variant, opens the inventory, colours
// the special-attack charge panel and runs the medkit button (amount, heal, cooldown,
// refill by rewarded video).
//
// Medkit button: ready (fill 1, touchable) -> cooling down (fill rising in 1 s steps of
// game time, seconds shown) -> ready; or -> empty (fill 0, refill button and video icon)
// when the last medkit is used; empty -> ready after a successful video.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class CanvasGroup;
class Image;
class Text;
class Slider;
class ThirdPersonController;
class FreeClimb;
class PlayerInventory;
struct Medkit;

class ButtonsUI : public Behaviour {
 public:
  static inline ButtonsUI* instance = nullptr;

  struct MedkitGraphics {
    Ref<Image> medkitImg;
    Ref<Image> medkitBgImg;
    Ref<Image> Adicon;
    Ref<Text> medkitAmountText;
    Ref<Text> medkitCDtext;
  };
  struct SpecialAttackPanel {
    Color emptyColor;
    Color readyColor;
    Ref<Image> img;
    Ref<Slider> sld;
    Ref<Text> cdTMP;
  };

  Ref<ThirdPersonController> player;
  Ref<FreeClimb> freeClimb;
  Ref<CanvasGroup> jump;
  Ref<CanvasGroup> balanceo;
  Ref<CanvasGroup> cameraJoystickCanvasGroup;
  Ref<CanvasGroup> cameraJoystickHideCanvasGroup;
  Ref<CanvasGroup> Attack;
  Ref<CanvasGroup> SpecialAttack;
  Ref<CanvasGroup> aimOnButton;
  Ref<GameObject> underwaterEffect;
  Ref<GameObject> oxygenBar;
  bool isCheckingGrounded = false;
  MedkitGraphics medkitGraphics;
  Ref<GameObject> medkitHealingEffect;
  Ref<GameObject> firstParentHealingEffect;
  SpecialAttackPanel specialAttackPanel;
  bool waitingRewarded = false;
  bool bonusReward = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void ShowJoystickHiden(bool value);
  void CheckColor();
  void SetMedkitButtons(bool hasMedkits);
  void MedkitUse();
  void ChargeMedkitWithAd();
  void OpenCloseInventory(bool open);

  // True while a medkit cooldown runs.
  [[nodiscard]] bool isCoolingDown() const noexcept { return coolingDown_; }
  // The player's medkit record, or null without player state.
  [[nodiscard]] Medkit* medkit() const;

 private:
  Sequence SetUp();
  Sequence Cooldown();
  Sequence DespawnHealing(Ref<GameObject> copy, float seconds);
  Sequence WaitRefill();
  void FindPlayer();
  void SetAmountText();
  bool coolingDown_ = false;
  SequenceHandle refillRoutine_;
};

// The keyboard shortcut for cars: E enters a near car or leaves the one being driven.
class CheckInput : public Behaviour {
 public:
  bool Cambiando = false;
  void Update() override;
};

}  // namespace gw
