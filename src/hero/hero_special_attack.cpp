/*
 * Runs one charged attack at a time through timed sequences. FixedUpdate decides whether an attack
 * is allowed, Update turns a button release into UseSpecialAttack, and that call spends the
 * charge, places the pooled effect and starts the timers. The recharge runs beside the attack on
 * its own clock, while Despawn leads to EndAttack, which gives back input and ends the immunity.
 * LateUpdate keeps the hand line attached in between.
 */
#include "hero/hero_special_attack.hpp"

#include "core/player_inventory.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/hook_system.hpp"
#include "hero/pool_use.hpp"
#include "platform/animator/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

void RefreshPanelColor() {
  if (ButtonsUI::instance) ButtonsUI::instance->CheckColor();
}

}  // namespace

void SpecialAttack::Awake() {
  instance = this;
}

void SpecialAttack::OnDestroy() {
  // An instance clears the pointer only while it is the registered one, so destroying an older one
  // leaves its successor in place.
  if (instance == this) instance = nullptr;
}

Slider* SpecialAttack::ChargeSlider() const {
  // Null without a button panel, so each caller tests the result before touching the bar.
  return ButtonsUI::instance ? ButtonsUI::instance->specialAttackPanel.sld.get() : nullptr;
}

int SpecialAttack::CurrentModel() const {
  // Falls back to a scene search and then to model 0, so an attack can run without an inventory.
  if (const PlayerInventory* inv = PlayerInventory::Current()) return inv->curModel;
  if (auto* inv = scene().FindObjectOfType<PlayerInventory>()) return inv->curModel;
  return 0;
}

void SpecialAttack::Start() {
  GameObject& hero = gameObject();
  player = hero.GetComponent<ThirdPersonController>();
  shooterInput = hero.GetComponent<ThirdPersonInput>();
  anim = hero.GetComponentInChildren<Animator>();
  FC = hero.GetComponent<FreeClimb>();
  // Cost equals maximum, so a single missing point blocks the attack.
  curSpecialResource = maxSpecialResource = specialAttackCost = 120;
  for (const auto& prefab : specialAttackPrefab) pool::PreLoad(prefab, 1);
  SetStats();
  // Set last, so OnEnable starts no recharge before the charge values above are in place.
  started_ = true;
}

// Deactivating the hero stops the sequences: an attack under way ends at once (no
// input stays locked, no immunity stays on) and the recharge resumes when he is back.
void SpecialAttack::OnDisable() {
  if (isAttacking) EndAttack();
}

void SpecialAttack::OnEnable() {
  // The running check prevents a second recharge, which would add two points per second.
  if (started_ && curSpecialResource < maxSpecialResource && !IsRunning(specialRoutine))
    specialRoutine = StartSequence(Recharge());
}

void SpecialAttack::SetStats() {
  if (Slider* s = ChargeSlider()) {
    // The bar's units are charge points, so curSpecialResource is written to it unscaled.
    s->SetMinValue(0);
    s->SetMaxValue(static_cast<float>(maxSpecialResource));
    s->SetWholeNumbers(true);
    s->SetValue(static_cast<float>(maxSpecialResource));
  }
  RefreshPanelColor();
}

void SpecialAttack::FixedUpdate() {
  ThirdPersonController* cc = player.get();
  const bool hooking = HookSystem::instance && HookSystem::instance->isHooking;
  const bool swinging = BalanceoSystem::instance && BalanceoSystem::instance->balanceando;
  const bool climbing = FC && FC->isClimbing;
  // No second attack while one is under way (a recharge finished early by the ad
  // must not start an overlapping one).
  canSpecialAttack = curSpecialResource >= specialAttackCost && cc && cc->isGrounded() &&
                     !hooking && !swinging && !climbing && !isAttacking;
  RefreshPanelColor();
}

void SpecialAttack::Update() {
  // UseSpecialAttack itself checks neither charge nor footing; those conditions hold here through
  // canSpecialAttack, as of the last physics step.
  if (world().input().GetButtonUp("Special") && canSpecialAttack) UseSpecialAttack();
}

void SpecialAttack::UseSpecialAttack() {
  if (isAttacking) return;
  const int m = CurrentModel();
  // A negative model is refused before anything changes, so no charge is lost.
  if (m < 0) return;
  // Captured because the inventory's model may change before EndAttack needs it.
  attackModel_ = m;
  canSpecialAttack = false;
  if (player) player->isImmortal = true;
  isAttacking = true;
  if (BalanceoSystem* b = BalanceoSystem::instance; b && b->audioSource) {
    AudioSource& src = *b->audioSource;
    if (src.isPlaying()) src.Stop();
    // A model without a clip gets an empty one rather than the previous attack's sound.
    src.clip = m < static_cast<int>(specialClip.size()) ? specialClip[m] : AudioClip{};
    src.Play();
  }
  if (shooterInput) shooterInput->SetLockAllInput(true);
  // Recharge ends at once when it finds the bar full, so the charge must be emptied before it
  // starts.
  curSpecialResource = 0;
  // One recharge at a time: a running one is stopped before the new one starts.
  StopSequence(specialRoutine);
  specialRoutine = StartSequence(Recharge());
  if (anim && m < static_cast<int>(animName.size())) anim->CrossFadeInFixedTime(animName[m], 0.f);

  const Ref<GameObject> prefab =
      m < static_cast<int>(specialAttackPrefab.size()) ? specialAttackPrefab[m] : Ref<GameObject>{};
  const float dist = m < static_cast<int>(distance.size()) ? distance[m] : 0.f;
  // Fixed once, so the later smash lands here even if the hero has moved. At (10, 0, 5) facing (0,
  // 0, 1) with distance 4, the point is (10, 0, 9).
  specialHitPos = transform().position() + transform().forward() * dist;
  specialHitRot = transform().rotation();
  Ref<GameObject> copy = pool::Get(prefab);
  if (copy) {
    copy->transform().SetPosition(specialHitPos);
    copy->transform().SetRotation(specialHitRot);
  }
  if (m == 0) {
    // Cleared first so the line cannot follow a rock of an earlier copy; the new one is the first
    // child of the effect's first child.
    rock = nullptr;
    if (copy && copy->transform().childCount() > 0) {
      Transform& first = copy->transform().GetChild(0);
      if (first.childCount() > 0) rock = &first.GetChild(0).gameObject();
    }
    // These timers count game time but the attack ends in real time, so under slowed time old ones
    // may still be pending and would disturb the new line.
    StopSequence(drawLR);
    StopSequence(hideLR);
    StopSequence(smashRoutine_);
    drawLR = StartSequence(LineTimer(true));
    hideLR = StartSequence(LineTimer(false));
    smashRoutine_ = StartSequence(Smash());
  }
  // Template and copy are kept as a pair because the pool needs both when the effect goes back.
  attackPrefab_ = prefab;
  attackCopy_ = copy;
  StopSequence(despawnRoutine_);
  despawnRoutine_ = StartSequence(Despawn(3.f));
}

// Adds one point after each second of real time until the bar is full.
Sequence SpecialAttack::Recharge() {
  // The bar shows the emptied charge at once, not the full one for the first second.
  if (Slider* s = ChargeSlider()) {
    s->SetEnabled(true);
    s->SetValue(static_cast<float>(curSpecialResource));
  }
  RefreshPanelColor();
  for (;;) {
    if (curSpecialResource >= maxSpecialResource) {
      if (Slider* s = ChargeSlider()) s->SetEnabled(false);
      co_return;
    }
    // Refilling from 0 to 120 takes 120 of these waits, two minutes that pass even while game time
    // is paused.
    co_await WaitForSecondsRealtime{1.f};
    ++curSpecialResource;
    if (Slider* s = ChargeSlider()) s->SetValue(static_cast<float>(curSpecialResource));
    RefreshPanelColor();
  }
}

// Shows (or hides) the hand line once the attack has run for its delay in game time.
Sequence SpecialAttack::LineTimer(bool show) {
  float elapsed = 0;
  const float targetTime = show ? ActivateLineRenderer : DeactivateLineRenderer;
  for (;;) {
    co_await WaitForEndOfFrame{};
    // With a delay of 0.3 and frames of 0.125 s the sum goes 0.125, 0.25, 0.375, so the line
    // switches at the third frame end.
    elapsed += world().time().deltaTime;
    if (elapsed >= targetTime) {
      if (handLR) handLR->SetEnabled(show);
      co_return;
    }
  }
}

// Model 0: the landing smash drops at the hit point after smashEffectTime.
Sequence SpecialAttack::Smash() {
  co_await WaitForSeconds{smashEffectTime};
  BalanceoSystem* b = BalanceoSystem::instance;
  if (!b) co_return;
  // Held locally so the copy returns under the template it came from.
  const Ref<GameObject> prefab = b->smashEffect;
  Ref<GameObject> copy = pool::Get(prefab);
  if (!copy) co_return;
  copy->transform().SetPosition(specialHitPos);
  copy->transform().SetRotation(specialHitRot);
  co_await WaitForSeconds{5.f};
  pool::Return(prefab, copy);
}

// The attack ends after its real-time length.
Sequence SpecialAttack::Despawn(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  EndAttack();
}

// Reached from Despawn and from OnDisable; the model and the pooled pair are used before they are
// reset.
void SpecialAttack::EndAttack() {
  pool::Return(attackPrefab_, attackCopy_);
  if (attackModel_ == 0 && handLR) handLR->SetEnabled(false);
  if (shooterInput) shooterInput->SetLockAllInput(false);
  isAttacking = false;
  attackModel_ = -1;
  attackPrefab_ = nullptr;
  attackCopy_ = nullptr;
  if (player) player->isImmortal = false;
}

void SpecialAttack::LateUpdate() {
  // Looked up until found, so a renderer added to the hand after Start is still picked up; drawing
  // begins on the following call.
  if (!handLR) {
    if (hand) handLR = hand->GetComponent<LineRenderer>();
    return;
  }
  if (isAttacking && attackModel_ == 0 && rock && hand) {
    handLR->SetPosition(0, rock->transform().position());
    handLR->SetPosition(1, hand->transform().position());
  }
}

// Fills the charge but does not end an attack under way: isAttacking stays set until EndAttack, so
// the next attack still waits for that.
void SpecialAttack::InstaFinishWithAd() {
  StopSequence(specialRoutine);
  StopSequence(drawLR);
  StopSequence(hideLR);
  if (Slider* s = ChargeSlider()) {
    s->SetValue(s->maxValue());
    s->SetEnabled(false);
  }
  curSpecialResource = maxSpecialResource;
  RefreshPanelColor();
}

void SpecialAttackButtonColor::Awake() {
  // The slider comes first because the image is found through its fill.
  if (!sld) sld = GetComponent<Slider>();
  if (!img && sld && sld->fillRect) img = sld->fillRect->GetComponent<Image>();
}

void SpecialAttackButtonColor::CheckColor() {
  if (!img || !sld) return;
  // Exact comparison works because the bar holds whole points: 119 of 120 is filling, 120 is full.
  img->color = sld->value() == sld->maxValue() ? full : filling;
}

}  // namespace gw
