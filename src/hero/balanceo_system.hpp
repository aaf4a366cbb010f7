#pragma once

// Swinging: in the air the swing button makes the hero fly straight ahead with no
// gravity and a raised air-control speed while two lines, shot from his hands at fixed
// moments of the swing animations, alternate to anchor points ahead of and above him.
// The button again, touching the ground or grabbing a wall ends the swing. Also holds
// the hands, lines, audio sources and effect templates the zip and the special attacks
// use, and fills the character kit's hooks (speed effect, landing smash, wall grab).
//
// Two states, held in balanceando: not swinging (start) <-> swinging.

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/behaviour.hpp"
#include "platform/kit/line_renderer.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class AudioSource;
class CanvasGroup;
class ThirdPersonController;
class ThirdPersonInput;
class FreeClimb;
class DrawHideWeapons;
class Rigidbody;
class Animator;

class BalanceoSystem : public Behaviour {
 public:
  static inline BalanceoSystem* instance = nullptr;

  Ref<AudioSource> audioSource;
  Ref<AudioSource> telasAudioSource;
  AudioClip smashClip;
  AudioClip speedEffectClip;
  AudioClip startBalanceoClip;
  AudioClip startHookClip;
  Ref<GameObject> speedEffectPrefab;
  Ref<GameObject> speedEffect;
  Ref<GameObject> smashEffect;
  Ref<GameObject> sensorTransform;
  Ref<GameObject> followTransform;
  Vec3 sensorStartPos{0, 0, 0};
  Ref<GameObject> Hand_Left;
  Ref<GameObject> Hand_Right;
  Ref<LineRenderer> LR_Left;
  Ref<LineRenderer> LR_Right;
  Gradient color;
  float LR_size = 0.02f;
  std::string LineMat;
  Vec3 TargetOffset{0, 0, 0};
  Ref<GameObject> target;
  Vec3 lineTargetLeft{0, 0, 0};
  Vec3 lineTargetRight{0, 0, 0};
  bool drawedLeft = false;
  bool drawedRight = false;
  bool DisablingLeft = false;
  bool DisablingRight = false;
  float disableLRtime = 1;
  bool balanceando = false;
  bool showButton = false;
  float balanceoSpeed = 100;
  float curAirSpeed = 0;
  float animTime = 0;
  Ref<CanvasGroup> button;
  Ref<ThirdPersonController> player;
  Ref<ThirdPersonInput> shootInput;
  Ref<FreeClimb> FC;
  Ref<DrawHideWeapons> DHweapons;
  Ref<Rigidbody> rb;
  Ref<Animator> anim;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Balancearse(bool value);
  void SetButton(bool value);
  void GetBalanceoAnim();
  void SetLineTargetLeft();
  void SetLineTargetRight();
  void DisableLeft();
  void DisableRight();
  void DisableLeftDelayed();
  void DisableRightDelayed();
  void PlaySound();

  // Fills the world's character kit hooks with this game's behaviour (idempotent).
  static void InstallKitHooks(World& world);
};

}  // namespace gw
