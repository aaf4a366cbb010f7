#pragma once

// The hero model's charged special attack: a heavy area attack placed distance[m] in
// front of the hero, with its animation, sound and pooled effect. It needs the full
// charge of 120 points; using it empties the bar, which refills one point per second
// of real time. For 3 s of real time the hero is immune and input is locked. Model 0
// also draws a line from the hand to a rock of the effect and drops a smash effect.
//
// Life: ready (charge full, on the ground) -> attacking (3 s real time, immune, input
// locked, recharge running) -> recharging (1 point per real second) -> ready.
// InstaFinishWithAd jumps from recharging to ready.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/behaviour.hpp"
#include "platform/kit/line_renderer.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class ThirdPersonController;
class ThirdPersonInput;
class FreeClimb;
class Animator;
class Slider;
class Image;

class SpecialAttack : public Behaviour {
 public:
  static inline SpecialAttack* instance = nullptr;

  std::vector<std::string> animName{"specialTorvik", "specialZarvo"};
  std::vector<AudioClip> specialClip;
  std::vector<Ref<GameObject>> specialAttackPrefab;
  std::vector<float> distance;
  float ActivateLineRenderer = 0;
  float DeactivateLineRenderer = 0;
  float smashEffectTime = 0;
  Ref<GameObject> hand;
  Ref<LineRenderer> handLR;
  Ref<GameObject> rock;
  int curSpecialResource = 120;
  int maxSpecialResource = 120;
  int specialAttackCost = 120;
  bool canSpecialAttack = false;
  bool isAttacking = false;
  Vec3 specialHitPos{0, 0, 0};
  Quat specialHitRot{1, 0, 0, 0};
  SequenceHandle specialRoutine;
  SequenceHandle drawLR;
  SequenceHandle hideLR;
  Ref<ThirdPersonController> player;
  Ref<ThirdPersonInput> shooterInput;
  Ref<Animator> anim;
  Ref<FreeClimb> FC;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UseSpecialAttack();
  void SetStats();
  void InstaFinishWithAd();

  // The model of the attack under way (captured when it started); -1 when none.
  [[nodiscard]] int attackModel() const noexcept { return attackModel_; }

 private:
  [[nodiscard]] Slider* ChargeSlider() const;
  [[nodiscard]] int CurrentModel() const;
  Sequence Recharge();
  Sequence LineTimer(bool show);
  Sequence Smash();
  Sequence Despawn(float seconds);
  // Ends the attack under way now: effect back, line off, input back, immunity off.
  void EndAttack();
  int attackModel_ = -1;
  Ref<GameObject> attackPrefab_;
  Ref<GameObject> attackCopy_;
  bool started_ = false;
  SequenceHandle smashRoutine_;
  SequenceHandle despawnRoutine_;
};

// Colours the fill of a charge slider: full or filling.
class SpecialAttackButtonColor : public Behaviour {
 public:
  Color filling;
  Color full;
  Ref<Image> img;
  Ref<Slider> sld;

  void Awake() override;
  void CheckColor();
};

}  // namespace gw
