#include "hero/hook_system.hpp"

#include <algorithm>

#include "core/contracts/driving.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/hero_special_attack.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/animator/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/kit/virtual_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/world.hpp"

namespace gw {

void HookSystem::Awake() {
  instance = this;
}

void HookSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Deactivated mid-zip (its sequences and delayed calls stop): the zip and its push end
// now, so the body is not left frozen, the input locked or "Vertical" held.
void HookSystem::OnDisable() {
  const bool pushing = isHooking || IsInvoking("StopVerticalAxis");
  if (isHooking) StopHooking(true);
  if (pushing) {
    CancelInvoke("StopVerticalAxis");
    StopVerticalAxis();
  }
}

void HookSystem::Start() {
  StartSequence(SetUp());
}

// Waits one physics step so that the swing's set-up has added the left hand's line
// renderer, then gathers the references.
Sequence HookSystem::SetUp() {
  isStarted = false;
  co_await WaitForFixedUpdate{};
  GameObject& hero = gameObject();
  player = hero.GetComponent<ThirdPersonController>();
  playerInput = hero.GetComponent<ThirdPersonInput>();
  rb = hero.GetComponent<Rigidbody>();
  FC = hero.GetComponent<FreeClimb>();
  anim = hero.GetComponentInChildren<Animator>();
  DHweapons = hero.GetComponent<DrawHideWeapons>();
  cam = Camera::main(scene());
  if (cam)
    if (auto* rig = cam->GetComponent<ThirdPersonCamera>()) hookSensor = rig->hookSensor;
  if (!hookSensor && cam) hookSensor = &cam->gameObject();
  if (BalanceoSystem* b = BalanceoSystem::instance) {
    hand = b->Hand_Left;
    LR = b->LR_Left;
  }
  if (GameObject* h = scene().Find("Hook")) button = h->GetComponent<CanvasGroup>();
  isStarted = true;
}

void HookSystem::FixedUpdate() {
  if (!isStarted) {
    jumpPressed_ = false;
    return;
  }
  ThirdPersonController* cc = player.get();
  if (!cc) return;
  if (isHooking) {
    // A zip ends when the hero dies or gets into a car.
    if (cc->isDead() || Ask(Driving::Of(world()).isDriving, false))
      StopHooking(true);
    else
      Hooking();
  }
  jumpPressed_ = false;
  const bool climbing = FC && FC->isClimbing;
  const bool swinging = BalanceoSystem::instance && BalanceoSystem::instance->balanceando;
  const bool attacking = SpecialAttack::instance && SpecialAttack::instance->isAttacking;
  if (!cc->isGrounded() || climbing || swinging || Ask(Driving::Of(world()).isDriving, false) ||
      attacking) {
    canHook = false;
    SetButton(false);
    return;
  }
  if (!isHooking) FindSpot();
}

void HookSystem::FindSpot() {
  const bool swinging = BalanceoSystem::instance && BalanceoSystem::instance->balanceando;
  Camera* c = cam ? cam.get() : Camera::main(scene());
  if (swinging || (anim && anim->GetBool("IsAiming"))) {
    canHook = false;
  } else if (SpecialAttack::instance && SpecialAttack::instance->isAttacking) {
    canHook = false;
  } else if (c && hookSensor) {
    Physics& physics = Physics::Of(world());
    const Vec3 fwd = c->transform().forward();
    const Vec3 origin = hookSensor->transform().position();
    RaycastHit first;
    hasSpot_ = physics.Raycast(origin, fwd, first, static_cast<float>(MaxDistance), cullingMask);
    hit = first;
    const float d2 = hasSpot_ ? glm::dot(transform().position() - first.point,
                                         transform().position() - first.point)
                              : 0.f;
    canHook = hasSpot_ && d2 > static_cast<float>(minDistance * minDistance);
    if (canHook) {
      RaycastHit second;
      if (physics.Raycast(origin + fwd * 2.f, fwd, second, static_cast<float>(MaxDistance))) {
        hit = second;
        canHook = second.collider &&
                  LayerMask(cullingMask).Contains(second.collider->gameObject().layer());
      }
      // A missed second ray keeps the first ray's point.
    }
  } else {
    canHook = false;
  }
  SetButton(canHook);
  // Only a point a ray returned is ever a spot; canHook is false without one.
  if (hasSpot_) loc = hit.point;
  // The hit's collider pointers are valid for this frame only: keep just the values.
  hit.collider = nullptr;
  hit.rigidbody = nullptr;
  hit.transform = nullptr;
}

void HookSystem::Update() {
  if (world().input().GetButtonDown("Jump")) jumpPressed_ = true;
  if (canHook && !isHooking && world().input().GetButtonDown("Hook")) HookToSpot();
}

void HookSystem::HookToSpot() {
  if (DHweapons) DHweapons->HideWeapons(false);
  if (anim) {
    anim->CrossFadeInFixedTime("Hook", 0.f);
    anim->SetBool("Hooking", true);
  }
  isHooking = true;
  if (LR) {
    LR->SetEnabled(true);
    LR->SetPosition(1, loc);
  }
  if (rb) rb->constraints = RigidbodyConstraints::FreezeAll;
  if (rb) rb->velocity = Vec3{0, 0, 0};
  if (playerInput) playerInput->SetLockAllInput(true);
  if (BalanceoSystem* b = BalanceoSystem::instance; b && b->telasAudioSource) {
    b->telasAudioSource->clip = b->startHookClip;
    b->telasAudioSource->Play();
  }
}

void HookSystem::LateUpdate() {
  if (!isHooking || !LR) return;
  if (!LR->enabled()) LR->SetEnabled(true);
  if (hand) LR->SetPosition(0, hand->transform().position());
}

void HookSystem::Hooking() {
  // The press was recorded in a frame; each press ends the zip once.
  const bool jump = jumpPressed_;
  jumpPressed_ = false;
  StopHooking(jump);
  Transform& t = transform();
  const Vec3 pos = t.position();
  if (Distance(pos, loc) > 1e-4f) t.LookAt(loc);
  const float dist = Distance(pos, loc);
  const float dt = world().time().fixedDeltaTime;
  const float k = dist > 0 ? std::clamp(Speed * dt / dist, 0.f, 1.f) : 1.f;
  const Vec3 next = Lerp(pos, loc, k);
  if (rb)
    rb->SetPosition(next);
  else
    t.SetPosition(next);
  const Vec3 d = next - loc;
  const float d2 = glm::dot(d, d);
  if (d2 < 0.1f) {
    if (isHooking) StopHooking(true);
  } else if (d2 < 2.f) {
    world().input().SetAxis("Vertical", 1.f);
  }
}

void HookSystem::StopHooking(bool value) {
  if (!value) return;
  world().input().SetAxis("Vertical", 1.f);
  if (anim) anim->SetBool("Hooking", false);
  isHooking = false;
  if (LR) LR->SetEnabled(false);
  if (rb) {
    rb->constraints = RigidbodyConstraints::None;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
  }
  if (playerInput) playerInput->SetLockAllInput(false);
  CancelInvoke("StopVerticalAxis");
  Invoke("StopVerticalAxis", 0.5f, [this] { StopVerticalAxis(); });
}

// The forward push ends: "Vertical" goes back to what the movement joystick holds (0
// when it is not touched, or when no joystick drives "Vertical").
void HookSystem::StopVerticalAxis() {
  float value = 0.f;
  if (VirtualAxis* axis = VirtualInput::Of(world()).FindAxis("Vertical")) value = axis->GetValue();
  world().input().SetAxis("Vertical", value);
}

void HookSystem::SetButton(bool value) {
  if (button) button->SetVisible(value);
}

void Linerenderertarget::OnEnable() {
  if (!player) player = GetComponentInParent<ThirdPersonController>();
  hand = &gameObject();
}

void Linerenderertarget::Update() {
  if (!lineRenderer || !hand || !target) return;
  lineRenderer->SetPosition(0, hand->transform().position());
  lineRenderer->SetPosition(1, target->transform().position());
}

}  // namespace gw
