/*
 * Keeps the on-foot buttons in step with the hero and runs the medkit from touch to refill.
 * MedkitUse checks whether healing is allowed, Cooldown spends the medkit and counts down, and
 * SetMedkitButtons paints the result. The coolingDown_ flag ties them together: while it is set, a
 * further use is refused and only the amount text is repainted. Waiting is done in sequences, so
 * anything fetched before a wait has to be checked or fetched again after it.
 */
#include "hero/buttons_ui.hpp"

#include <string>

#include "core/contracts/aiming.hpp"
#include "core/contracts/driving.hpp"
#include "core/contracts/menu.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "hero/pool_use.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/inventory.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

std::string F0(World& world, float value) {
  return FormatNumber(value, "F0", world.app().cultureName);
}

}  // namespace

void ButtonsUI::Awake() {
  instance = this;
}

void ButtonsUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ButtonsUI::Start() {
  StartSequence(SetUp());
}

// Leaves the old references alone when no hero is tagged yet; FixedUpdate tries again on each step
// until a player is found.
void ButtonsUI::FindPlayer() {
  if (GameObject* hero = scene().FindWithTag("Player")) {
    player = hero->GetComponentInChildren<ThirdPersonController>();
    freeClimb = hero->GetComponentInChildren<FreeClimb>();
  }
}

// The pointer leads into the inventory object and is no longer valid once that is destroyed, so do
// not keep it across a wait.
Medkit* ButtonsUI::medkit() const {
  PlayerInventory* inv = PlayerInventory::Current();
  if (!inv) inv = scene().FindObjectOfType<PlayerInventory>(true);
  return inv ? &inv->medkit : nullptr;
}

// After every set-up of the frame: find the hero, show the medkits, pre-load the
// healing visual and colour the charge panel.
Sequence ButtonsUI::SetUp() {
  co_await WaitForEndOfFrame{};
  // Here the panel adds a rewarded-ads manager when the game has none, so that the
  // medkit refill can always ask for a video.
  Call(RewardedAds::Of(world()).addAdsManager, gameObject());
  FindPlayer();
  Medkit* m = medkit();
  // Without player state the button is painted as empty.
  SetMedkitButtons(m && m->curAmount > 0);
  pool::PreLoad(medkitHealingEffect, 2);
  CheckColor();
}

void ButtonsUI::FixedUpdate() {
  if (!player) {
    FindPlayer();
    return;
  }
  const bool climbing = freeClimb && freeClimb->isClimbing;
  if (player->isGrounded() && !climbing) {
    // The flag remembers what was last applied, so visibility is written only on a change. It
    // starts false: the first grounded step shows the buttons, and nothing is hidden before that.
    // Climbing counts as off the ground.
    if (!isCheckingGrounded) {
      if (Attack) Attack->SetVisible(true);
      if (SpecialAttack) SpecialAttack->SetVisible(true);
      isCheckingGrounded = true;
    }
  } else if (isCheckingGrounded) {
    if (Attack) Attack->SetVisible(false);
    if (SpecialAttack) SpecialAttack->SetVisible(false);
    isCheckingGrounded = false;
  }
}

void ButtonsUI::ShowJoystickHiden(bool value) {
  if (cameraJoystickCanvasGroup) cameraJoystickCanvasGroup->SetVisible(!value);
  if (cameraJoystickHideCanvasGroup) cameraJoystickHideCanvasGroup->SetVisible(value);
}

void ButtonsUI::CheckColor() {
  SpecialAttackPanel& p = specialAttackPanel;
  if (!p.sld) return;
  // With a value of 7 out of 10 the panel has emptyColor and the text 3; at 10 out of 10 it has
  // readyColor and no text.
  const bool full = p.sld->value() == p.sld->maxValue();
  if (p.img) p.img->color = full ? p.readyColor : p.emptyColor;
  if (p.cdTMP)
    p.cdTMP->text = full ? std::string() : F0(world(), p.sld->maxValue() - p.sld->value());
}

void ButtonsUI::SetAmountText() {
  Medkit* m = medkit();
  if (m && medkitGraphics.medkitAmountText)
    medkitGraphics.medkitAmountText->text =
        std::to_string(m->curAmount) + "/" + std::to_string(m->maxAmount);
}

void ButtonsUI::SetMedkitButtons(bool hasMedkits) {
  SetAmountText();
  // A running cooldown owns the button: it shows the fill and the seconds and makes
  // the button ready when it ends.
  if (coolingDown_) return;
  MedkitGraphics& g = medkitGraphics;
  if (g.medkitCDtext) g.medkitCDtext->text.clear();
  // The image and its background take touches in turn: with medkits the image does, without them
  // the background does.
  if (g.medkitBgImg) g.medkitBgImg->raycastTarget = !hasMedkits;
  if (g.Adicon) g.Adicon->SetEnabled(!hasMedkits);
  if (g.medkitImg) {
    g.medkitImg->fillAmount = hasMedkits ? 1.f : 0.f;
    g.medkitImg->raycastTarget = hasMedkits;
  }
}

void ButtonsUI::MedkitUse() {
  Medkit* m = medkit();
  if (!m || coolingDown_) return;
  if (!player) FindPlayer();
  ThirdPersonController* cc = player.get();
  // Refused at full health, so no medkit is wasted.
  if (m->curAmount <= 0 || !cc || cc->currentHealth() >= static_cast<float>(cc->maxHealth)) return;
  if (GameObject* fx = pool::Get(medkitHealingEffect)) {
    Transform* parent = fx->transform().parent();
    // The parent is remembered before the visual is moved onto the hero, so that DespawnHealing
    // can put it back.
    firstParentHealingEffect = parent ? &parent->gameObject() : nullptr;
    fx->transform().SetParent(&cc->transform(), false);
    fx->transform().SetPosition(cc->transform().position());
    fx->transform().SetRotation(Quat{1, 0, 0, 0});
    StartSequence(DespawnHealing(Ref<GameObject>(fx), 3.f));
  }
  StartSequence(Cooldown());
}

// Real-time life of the healing visual, then back under its pool parent.
Sequence ButtonsUI::DespawnHealing(Ref<GameObject> copy, float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  // The visual hangs on the hero and can be destroyed along with him during the wait.
  if (!copy) co_return;
  copy->transform().SetParent(
      firstParentHealingEffect ? &firstParentHealingEffect->transform() : nullptr, false);
  pool::Return(medkitHealingEffect, copy);
}

// Uses one medkit and counts its cooldown in game time (it pauses with the game).
Sequence ButtonsUI::Cooldown() {
  Medkit* m = medkit();
  if (!m) co_return;
  MedkitGraphics& g = medkitGraphics;
  if (g.medkitImg) {
    g.medkitImg->fillAmount = 0.f;
    g.medkitImg->raycastTarget = false;
  }
  m->curAmount -= 1;
  if (player) player->ResetHealth();
  // Saved after both the spending and the healing, so the two are recorded together.
  if (SaveGame::instance) SaveGame::instance->Save(true);
  // The last medkit skips the cooldown. coolingDown_ is still false here, which lets
  // SetMedkitButtons paint the empty state.
  if (m->curAmount <= 0) {
    SetMedkitButtons(false);
    co_return;
  }
  coolingDown_ = true;
  // With a cooldown of 5 the text runs 5, 4, 3, 2, 1 and the fill 0, 0.2, 0.4, 0.6, 0.8. A
  // fraction costs a whole step: 2.5 takes three waits.
  for (float t = 0; t < m->cooldown; t += 1.f) {
    SetAmountText();
    if (g.medkitImg) g.medkitImg->fillAmount = t / m->cooldown;
    if (g.medkitCDtext) g.medkitCDtext->text = F0(world(), m->cooldown - t);
    co_await WaitForSeconds{1.f};
    m = medkit();
    if (!m) {
      coolingDown_ = false;
      co_return;
    }
  }
  // Cleared first, because SetMedkitButtons returns early while it is set.
  coolingDown_ = false;
  SetMedkitButtons(true);
}

void ButtonsUI::ChargeMedkitWithAd() {
  waitingRewarded = false;
  bonusReward = false;
  // A second request replaces the first one's wait, so two refills never run side by side.
  StopSequence(refillRoutine_);
  const RewardedAds& ads = RewardedAds::Of(world());
  if (Ask(ads.available, false, RewardType::medikit)) {
    // Set before the call, so that a video ending inside show does not have its answer
    // overwritten.
    waitingRewarded = true;
    Call(ads.show, RewardType::medikit);
  }
  // Started even with no video available: the wait then ends at once and the button is merely
  // repainted.
  refillRoutine_ = StartSequence(WaitRefill());
}

// Waits while the video is open; a watched video fills the medkits and saves.
Sequence ButtonsUI::WaitRefill() {
  while (waitingRewarded) co_await NextFrame{};
  Medkit* m = medkit();
  if (!m) co_return;
  // Read as soon as waitingRewarded is cleared, so the reward must be marked no later than that.
  if (bonusReward) {
    m->curAmount = m->maxAmount;
    if (SaveGame::instance) SaveGame::instance->Save(true);
  }
  bonusReward = false;
  SetMedkitButtons(m->curAmount > 0);
}

void ButtonsUI::OpenCloseInventory(bool open) {
  Inventory* inv = scene().FindObjectOfType<Inventory>(true);
  if (open) {
    // Aiming ends before the menu panel changes and the inventory opens.
    Call(Aiming::Of(world()).apuntar, false);
    Call(Menu::Of(world()).setMenuPanel, 5);
    if (inv) inv->OpenInventory();
  } else if (inv) {
    inv->CloseInventory();
  }
}

void CheckInput::Update() {
  if (!world().input().GetKeyDown("E") || Cambiando) return;
  const Driving& driving = Driving::Of(world());
  // Driving is tested first, so E leaves the current car even when another one is near.
  if (Ask(driving.isDriving, false)) {
    Call(driving.exitCar);
  } else if (Ask(driving.carNear, false)) {
    Call(driving.enterCar);
  }
}

}  // namespace gw
