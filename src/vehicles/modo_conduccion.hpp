#pragma once

// The hero's driving mode. On foot, the car detector among the hero's children names
// the car next to him (`car`) and the drive button shows; EnterCar hides the hero's
// body inside that car, swaps the on-foot controls for the car controls, follows the
// car with a driving camera and hands the car to its user control; ExitCar puts him
// back on the street beside the car (or on its roof when its driver's side is
// blocked) and gives the kit's camera back.
//
// Life: on foot (no car) -> on foot with a car near (`car` set, drive button shown)
// -> driving (`isDriving`; the detector is off, so `car` stays the driven car) -> on
// foot (`car` cleared; the detector sets it again for a car still alongside).
// EnterCar does nothing while driving or with no car, and refuses a police car
// ("Enemy"), a car without a rigid body and a wreck; ExitCar does nothing on foot.

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"
#include "platform/ui/canvas_group.hpp"

namespace gw {

class CapsuleCollider;
class Rigidbody;
class SkinRenderer;
class ThirdPersonInput;

class ModoConduccion : public Behaviour {
 public:
  static inline ModoConduccion* instance = nullptr;

  // The hero's map marker and its parent at start.
  struct MinimapIcon {
    Ref<GameObject> trans;
    Ref<GameObject> parent;
  };

  Ref<GameObject> EnterCarInput;  // "Conducir"
  Ref<GameObject> CrossHair;      // "NoWeaponCrossAir"
  Ref<GameObject> carDetector;
  Ref<ThirdPersonInput> shooterMeleeInput;
  Ref<Rigidbody> player_RB;
  Ref<CapsuleCollider> capsuleCollider;
  Ref<GameObject> kitCamera;
  Ref<GameObject> Player_GO;
  Ref<GameObject> armature;
  MinimapIcon minimapIcon;
  Ref<AudioSource> carAudioSource;
  AudioClip enterCarClip, exitCarClip;
  Ref<CanvasGroup> carControls, playerControls;
  std::vector<Ref<SkinRenderer>> otrosVisuales;
  // The body renderer of each hero model, by model id.
  std::vector<Ref<SkinRenderer>> modelosPlayer;
  // The driving camera rig: an inactive template whose first child has the camera.
  Ref<GameObject> CamParentPrefab;
  Ref<GameObject> CamParent;
  Ref<GameObject> cameraPos;
  Ref<GameObject> car;
  Ref<Rigidbody> rbCar;
  bool isDriving = false;

  // Becomes the single instance, finds its scene objects and fills the links the
  // hero, the police and the save record use to reach the driving mode.
  void Awake() override;
  void Start() override;
  // The drive button is shown exactly while a car is near (or driven).
  void Update() override;
  // A driven car about to be destroyed puts the hero out first.
  void LateUpdate() override;
  void OnDestroy() override;

  void EnterCar();
  void ExitCar();
  // Car controls shown and touchable while driving, the on-foot controls otherwise.
  void SetCanvasControls(bool driving);
  void DrawOtrosVisuales(bool value);

  // Whether car may be entered: a live car with a rigid body, not a police car.
  [[nodiscard]] static bool CanEnter(GameObject& car);
  // The enemies' question about a target: dead or alive. A target not on layer 8 is
  // dropped first (true). While walking it is the hero's health, while driving the
  // driven car's destructible health; one at 0 or below is marked dead.
  [[nodiscard]] static bool CheckHealth(GameObject& target);
  // The stored view distance ("CamView", 2 when absent) × 250.
  [[nodiscard]] float FarClip() const;

 private:
  Sequence Nudge();
  SequenceHandle nudge_;
  // The body renderer EnterCar hid (the one of the model worn then).
  Ref<SkinRenderer> hiddenBody_;
};

}  // namespace gw
