#pragma once

// The hero's defeat: when his health reaches zero the game freezes, the wanted level
// is cleared and a panel offers two ways back: recover on the spot for a rewarded
// video (full health, and a shock wave knocks the enemies around him over for one
// second of game time), or rest in hospital (full health at the hospital, the mission
// abandoned). The panel closes a quarter of a second of real time after the choice.
//
// States: alive -> defeated (panel up, time scale 0, input locked, wanted cleared)
// -> choosing (a video may be open; further presses do nothing) -> back on his feet
// in place or in hospital (time scale 1) -> 0.25 s later the panel closes and input
// is unlocked -> alive.

#include <string>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class Text;
class ThirdPersonController;
class ThirdPersonInput;

class DeathManager : public Behaviour {
 public:
  static inline DeathManager* instance = nullptr;

  Ref<GameObject> panel;
  // The objects carrying the panel's five texts (scene), and their text components
  // (taken on the first frame).
  Ref<GameObject> titleText, descriptionText, alertText, HospitalButtonText, ReviveButtonText;
  Ref<Text> titleTMP, descriptionTMP, alertTMP, HospitalButtonTMP, ReviveButtonTMP;
  // The kit's health display, which reads "Dead" once the hero has died (scene).
  Ref<Text> healthText;
  // Where the hero wakes up after resting.
  Vec3 HospitalSpawn{-199.51f, 0.2f, 538.61f};
  // The hospital's interior: child 1 of the scene object "Hospital".
  Ref<GameObject> interiorHospital;
  // The kit's shooter/melee input (all input is locked while defeated).
  Ref<ThirdPersonInput> SMI;
  // The shock wave's template, and its copy under this object.
  Ref<GameObject> RagdollEnemiesObject;
  Ref<GameObject> instantiatedRagdollEnemies;
  bool waitingRewarded = false;
  bool bonusReward = false;

  // Becomes the single instance and takes the kit's death hook.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens (true) or closes (false) the defeat state.
  void DeathState(bool isDead);
  // The panel's buttons: "Recover" (true) and "Rest in Hospital" (false). From the
  // first press until the panel has closed, further presses do nothing.
  void Resurrect(bool ads);
  void SetTexts(int lang);
  void RestHospital();
  void RecoverInmediatelly();

  // A choice is being carried out (pressed, panel not closed yet).
  [[nodiscard]] bool choosing() const noexcept { return choosing_; }

  static constexpr float kCloseDelay = 0.25f;

 private:
  [[nodiscard]] ThirdPersonController* Hero() const;
  Sequence Outcome();
  Sequence Closing(float seconds);
  Sequence ShockWave();
  bool choosing_ = false;
};

}  // namespace gw
