/*
 * Runs the hero's swing and plugs its effects into the character kit. LateUpdate reads the button,
 * and Balancearse makes the change of state in one place: gravity, air speed, input locks,
 * animation and lines. While the swing lasts, GetBalanceoAnim follows the animator's progress and
 * decides when a hand shoots or lets go of its line. The kit hooks are free functions that reach
 * the component through instance and share its audioSource between the fall, smash and grab
 * sounds.
 */
#include "hero/balanceo_system.hpp"

#include <algorithm>
#include <cmath>

#include "core/contracts/driving.hpp"
#include "hero/attack_aim_button_manager.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/hero_special_attack.hpp"
#include "hero/hook_system.hpp"
#include "hero/pool_use.hpp"
#include "platform/animator/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

constexpr int kSwingLayer = 7;
// Vertical speed below which a fall counts as fast, for both the speed effect and the landing
// smash. The test is strict: -36 passes, -35 does not.
constexpr float kFastFall = -35.f;

// Raises a source's volume from 0 towards targetVolume over duration seconds, frame
// by frame, after starting the swing's effects source.
Sequence FadeIn(Ref<AudioSource> source, float duration, float targetVolume, World* world) {
  if (!source) co_return;
  source->volume = 0.f;
  if (BalanceoSystem* b = BalanceoSystem::instance; b && b->audioSource) b->audioSource->Play();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += world->time().deltaTime;
    // The source can be destroyed while the sequence is suspended, so it is tested again after the
    // wait.
    if (!source) co_return;
    source->volume = Lerp(source->volume, targetVolume, std::clamp(elapsed, 0.f, 1.f));
    co_await NextFrame{};
  }
}

// Gives a pooled smash effect back after 5 s of game time.
Sequence ReturnAfter(Ref<GameObject> prefab, Ref<GameObject> copy, float seconds) {
  co_await WaitForSeconds{seconds};
  pool::Return(prefab, copy);
}

// Plays the climbing component's grab sound on the effects source, then restores its
// volume once it has finished.
Sequence ClimbSound(Ref<AudioSource> source, AudioClip clip) {
  if (!source) co_return;
  source->clip = clip;
  source->Play();
  while (source && source->isPlaying()) co_await WaitForEndOfFrame{};
  if (source) source->volume = 1.f;
}

bool HookIsHooking() {
  return HookSystem::instance && HookSystem::instance->isHooking;
}
bool SpecialIsAttacking() {
  return SpecialAttack::instance && SpecialAttack::instance->isAttacking;
}

void OnAnimatorStart(ThirdPersonController&) {
  if (BalanceoSystem* b = BalanceoSystem::instance) pool::PreLoad(b->smashEffect, 1);
}

void OnAirborne(ThirdPersonController& cc, float v) {
  BalanceoSystem* b = BalanceoSystem::instance;
  if (!b) return;
  // A swing or a hook turns the effect on at any vertical speed: v = -10 while swinging gives
  // true, v = -10 in a plain jump gives false.
  cc.isSpeedEffect = v < kFastFall || b->balanceando || HookIsHooking();
  AudioSource* src = b->audioSource.get();
  // Entered only while the effect is off, so clip and volume are set up before it starts. Once on,
  // it stays on here even if the fall slows; OnGrounded and OnClimbStart switch it off.
  if (b->speedEffect && !b->speedEffect->activeSelf()) {
    b->speedEffect->SetActive(cc.isSpeedEffect);
    if (src) {
      src->clip = b->speedEffectClip;
      src->volume = 0.8f;
    }
  }
  if (cc.isSpeedEffect && src) {
    // FadeIn starts the source, so once it is playing later calls take the other branch and no
    // second fade begins.
    if (!src->isPlaying()) {
      cc.StartSequence(FadeIn(b->audioSource, 3.f, 1.f, &cc.world()));
    } else {
      const float u = src->volume;
      const float t = cc.world().time().time;
      const float dt = cc.world().time().deltaTime;
      // The volume can only hold or creep up: with dt = 0.02 and |sin(t)| = 1 the goal is u + 0.01
      // and the step covers 0.02 of that, adding 0.0002.
      src->volume = Lerp(u, u + std::fabs(std::sin(t)) * dt * 0.5f, std::clamp(dt, 0.f, 1.f));
    }
  }
  // Recomputed on every airborne call, so the last speed before touchdown decides the smash.
  // Swinging alone does not arm it.
  cc.canSmash = v < kFastFall;
}

void OnGrounded(ThirdPersonController& cc) {
  BalanceoSystem* b = BalanceoSystem::instance;
  if (!b) return;
  AudioSource* src = b->audioSource.get();
  // Stopping the wind sound frees the shared source; otherwise the isPlaying test below would keep
  // the smash clip silent.
  if (b->speedEffect && b->speedEffect->activeSelf()) {
    b->speedEffect->SetActive(false);
    if (src) {
      src->Stop();
      src->volume = 1.f;
    }
  }
  if (cc.canSmash) {
    if (src) {
      src->clip = b->smashClip;
      if (!src->isPlaying()) {
        src->volume = 1.f;
        src->Play();
      }
    }
    if (GameObject* fx = pool::Get(b->smashEffect)) {
      fx->transform().SetPosition(cc.transform().position());
      fx->transform().SetRotation(cc.transform().rotation());
      cc.StartSequence(ReturnAfter(b->smashEffect, Ref<GameObject>(fx), 5.f));
    }
    if (Animator* anim = cc.animator()) anim->SetFloat("VerticalVelocity", 0.f);
    // Disarms the smash, so further grounded calls do not repeat it until OnAirborne sees another
    // fast fall.
    cc.canSmash = false;
  }
}

void OnClimbStart(FreeClimb& fc) {
  BalanceoSystem* b = BalanceoSystem::instance;
  if (auto* cc = fc.GetComponent<ThirdPersonController>())
    if (Animator* anim = cc->animator()) anim->SetFloat("VerticalVelocity", 0.f);
  if (!b) return;
  b->DisableLeft();
  b->DisableRight();
  // The fall sound has to stop before ClimbSound puts its own clip on the same source.
  if (AudioSource* src = b->audioSource.get(); src && src->isPlaying()) {
    src->Stop();
    if (b->speedEffect) b->speedEffect->SetActive(false);
  }
  fc.StartSequence(ClimbSound(b->audioSource, fc.climbClip));
}

}  // namespace

void BalanceoSystem::InstallKitHooks(World& world) {
  CharacterKitHooks& hooks = CharacterKitHooks::Of(world);
  // The hooks are not bound to one component: they look up instance on each call, and the swing's
  // part is skipped when there is none. Installing again just assigns the same functions.
  hooks.animatorStart = OnAnimatorStart;
  hooks.airborneAnimator = OnAirborne;
  hooks.groundedAnimator = OnGrounded;
  // The climb hooks also end aiming on a wall and bring the weapon's buttons back.
  hooks.climbStart = [](FreeClimb& fc) {
    OnClimbStart(fc);
    AttackAimButtonManager::OnClimbStart(fc);
  };
  hooks.climbEnd = AttackAimButtonManager::OnClimbEnd;
}

void BalanceoSystem::Awake() {
  instance = this;
  InstallKitHooks(world());
}

void BalanceoSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BalanceoSystem::Start() {
  GameObject& hero = gameObject();
  player = hero.GetComponent<ThirdPersonController>();
  shootInput = hero.GetComponent<ThirdPersonInput>();
  FC = hero.GetComponent<FreeClimb>();
  DHweapons = hero.GetComponent<DrawHideWeapons>();
  rb = hero.GetComponent<Rigidbody>();
  anim = hero.GetComponentInChildren<Animator>();
  if (ButtonsUI::instance) button = ButtonsUI::instance->balanceo;
  // Must be read before Balancearse runs, because that overwrites airSpeed and later restores it
  // from this copy.
  if (player) curAirSpeed = player->airSpeed;

  if (speedEffectPrefab) {
    Transform* camParent = nullptr;
    if (auto* cam = scene().FindObjectOfType<ThirdPersonCamera>()) camParent = &cam->transform();
    GameObject& fx = scene().Instantiate(*speedEffectPrefab);
    if (camParent) fx.transform().SetParent(camParent, false);
    speedEffect = &fx;
  }

  if (Hand_Left) Hand_Left->SetLayer(8);
  if (Hand_Right) Hand_Right->SetLayer(8);
  auto setupLine = [this](Ref<GameObject>& hand, Ref<LineRenderer>& lr) {
    if (!hand) return;
    // A renderer already on the hand is adopted only when the field is empty; an assigned one is
    // kept. Either way it starts disabled until a line is shot.
    if (auto* existing = hand->GetComponent<LineRenderer>()) {
      if (!lr) lr = existing;
    } else {
      lr = &hand->AddComponent<LineRenderer>();
    }
    if (!lr) return;
    lr->colorGradient = color;
    lr->receiveShadows = false;
    lr->allowOcclusionWhenDynamic = false;
    lr->widthMultiplier = LR_size;
    lr->material = LineMat;
    lr->SetEnabled(false);
  };
  setupLine(Hand_Left, LR_Left);
  setupLine(Hand_Right, LR_Right);

  // The aiming point is a child of the hero, so it moves and turns with him, always TargetOffset
  // away in his own space.
  GameObject& t = scene().Create("target");
  t.transform().SetParent(&transform(), false);
  t.transform().localPosition = TargetOffset;
  target = &t;

  // Saved before the call below, since ending a swing writes sensorStartPos back to the sensor.
  // That call brings gravity, speed and locks into line with the starting state.
  if (sensorTransform) sensorStartPos = sensorTransform->transform().localPosition;
  Balancearse(balanceando);
}

void BalanceoSystem::LateUpdate() {
  ThirdPersonController* cc = player.get();
  if (!cc) return;
  const bool climbing = FC && FC->isClimbing;
  const bool aiming = anim && anim->GetBool("IsAiming");
  showButton = !cc->isGrounded() && !HookIsHooking() &&
               !Ask(Driving::Of(world()).isDriving, false) && !climbing && !aiming &&
               !SpecialIsAttacking();
  // The release toggles the state without looking at showButton. On the ground, a swing begun here
  // is ended by the test below in the same frame.
  if (world().input().GetButtonUp("Balanceo")) Balancearse(!balanceando);
  if (balanceando) {
    if (cc->isGrounded() || (FC && FC->isClimbing)) {
      Balancearse(false);
      return;
    }
    // The player's own input is locked during a swing, so forward is written afresh each frame.
    cc->input = Vec3{0, 0, 1};
    GetBalanceoAnim();
    // The sensor takes only its height from followTransform and keeps its own x and z.
    if (sensorTransform && followTransform) {
      Transform& s = sensorTransform->transform();
      const Vec3 p = s.position();
      s.SetPosition(Vec3{p.x, followTransform->transform().position().y, p.z});
    }
  }
  SetButton(showButton);
}

// Applies every setting of the requested state, even if it is already the current one; Start
// relies on this.
void BalanceoSystem::Balancearse(bool value) {
  if (ButtonsUI::instance) ButtonsUI::instance->ShowJoystickHiden(value);
  ThirdPersonController* cc = player.get();
  if (cc) {
    cc->extraGravity = value ? 0.f : -30.f;
    cc->airSpeed = value ? balanceoSpeed : curAirSpeed;
  }
  if (anim) anim->SetInteger("telas", value ? 1 : 0);
  if (rb) rb->useGravity = !value;
  if (shootInput) {
    shootInput->SetLockShooterInput(value);
    shootInput->SetLockBasicInput(value);
  }
  // A hide still pending from an earlier release would otherwise switch a line off in the middle
  // of the new swing.
  if (DisablingLeft) CancelInvoke("DisableLeftDelayed");
  if (DisablingRight) CancelInvoke("DisableRightDelayed");
  if (value) {
    if (telasAudioSource) telasAudioSource->clip = startBalanceoClip;
    if (DHweapons) DHweapons->HideWeapons(true);
    if (anim) anim->CrossFadeInFixedTime("balanceo", 0.f);
  } else {
    // The lines do not vanish with the swing: they stay visible for disableLRtime seconds.
    DisableLeft();
    DisableRight();
    if (anim)
      anim->CrossFadeInFixedTime(cc && cc->isGrounded() ? "Recoilbalanceo" : "Balanceoff", 0.f);
    if (sensorTransform) sensorTransform->transform().localPosition = sensorStartPos;
  }
  balanceando = value;
}

// The swing and jump buttons are exclusive: showing one hides the other.
void BalanceoSystem::SetButton(bool value) {
  if (button) button->SetVisible(value);
  if (ButtonsUI::instance && ButtonsUI::instance->jump)
    ButtonsUI::instance->jump->SetVisible(!value);
}

void BalanceoSystem::GetBalanceoAnim() {
  if (!anim) return;
  auto state = [this] { return anim->GetCurrentAnimatorStateInfo(kSwingLayer); };
  animTime = state().normalizedTime;
  // Point 0 follows the hand only while the line is held. After DisableLeft the line freezes in
  // place until it is hidden.
  if (drawedLeft && LR_Left && Hand_Left)
    LR_Left->SetPosition(0, Hand_Left->transform().position());
  if (drawedRight && LR_Right && Hand_Right)
    LR_Right->SetPosition(0, Hand_Right->transform().position());
  if (state().IsName("balanceo") && animTime >= 0.01f && !drawedLeft) SetLineTargetLeft();
  // The hands overlap: at 0.7 of the clip the right line is shot, at 0.83 the left is let go, so
  // both hold in between. The state "swing2h 0" mirrors this. The drawed flags make each step
  // happen once, however many frames pass the threshold.
  if (state().IsName("swing2h")) {
    if (animTime >= 0.7f && !drawedRight) SetLineTargetRight();
    if (animTime >= 0.83f && drawedLeft) DisableLeft();
  }
  if (state().IsName("swing2h 0")) {
    if (animTime >= 0.7f && !drawedLeft) SetLineTargetLeft();
    if (animTime >= 0.83f && drawedRight) DisableRight();
  }
}

void BalanceoSystem::SetLineTargetLeft() {
  if (DisablingLeft) CancelInvoke("DisableLeftDelayed");
  if (target) lineTargetLeft = target->transform().position();
  // Copies the world position at this moment, so the anchor stays put while the target flies on
  // with the hero.
  if (LR_Left) {
    LR_Left->SetPosition(1, lineTargetLeft);
    LR_Left->SetEnabled(true);
  }
  drawedLeft = true;
  PlaySound();
}

void BalanceoSystem::SetLineTargetRight() {
  if (DisablingRight) CancelInvoke("DisableRightDelayed");
  if (target) lineTargetRight = target->transform().position();
  if (LR_Right) {
    LR_Right->SetPosition(1, lineTargetRight);
    LR_Right->SetEnabled(true);
  }
  drawedRight = true;
  PlaySound();
}

// Lets go at once but hides later. The name given to Invoke is what CancelInvoke uses to drop the
// hide when the hand shoots again.
void BalanceoSystem::DisableLeft() {
  drawedLeft = false;
  DisablingLeft = true;
  Invoke("DisableLeftDelayed", disableLRtime, [this] { DisableLeftDelayed(); });
}

void BalanceoSystem::DisableRight() {
  drawedRight = false;
  DisablingRight = true;
  Invoke("DisableRightDelayed", disableLRtime, [this] { DisableRightDelayed(); });
}

void BalanceoSystem::DisableLeftDelayed() {
  if (LR_Left) LR_Left->SetEnabled(false);
  DisablingLeft = false;
}

void BalanceoSystem::DisableRightDelayed() {
  if (LR_Right) LR_Right->SetEnabled(false);
  DisablingRight = false;
}

void BalanceoSystem::PlaySound() {
  if (!telasAudioSource) return;
  // Restarts the clip, so two quick shots are both heard from their beginning.
  if (telasAudioSource->isPlaying()) telasAudioSource->Stop();
  telasAudioSource->Play();
}

}  // namespace gw
