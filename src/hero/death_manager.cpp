/*
 * Carries a defeat from the frozen panel back to play. DeathState(true) stops the clock and shows
 * the choice, Resurrect takes the choice and starts Outcome, and Outcome hands over to
 * RecoverInmediatelly or RestHospital before Closing calls DeathState(false). The flags
 * waitingRewarded and bonusReward join it to the ad service: Outcome waits on the first and
 * branches on the second. Outcome and Closing wait by frames and real seconds, so a time scale of
 * 0 does not hold them up.
 */
#include "hero/death_manager.hpp"

#include "core/contracts/aiming.hpp"
#include "core/contracts/missions.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/contracts/wanted_level.hpp"
#include "menu/inventario_audio.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

Ref<Text> TextOf(const Ref<GameObject>& holder) {
  Text* t = holder ? holder->GetComponent<Text>() : nullptr;
  return t ? Ref<Text>(*t) : Ref<Text>();
}

// Takes a pointer to member so that the clip is read from the bank only after the bank is known to
// exist; without a bank there is no sound.
void PlayBankSound(AudioClip InventarioAudio::*clip) {
  if (InventarioAudio* bank = InventarioAudio::instance) bank->PlaySound(bank->*clip, true);
}

}  // namespace

void DeathManager::Awake() {
  instance = this;
  // The kit's health display reads "Dead" in the current language.
  CharacterKitHooks::Of(world()).death = [self = Ref<DeathManager>(this)](ThirdPersonController&) {
    // The hook is not taken back in OnDestroy, so it holds a Ref and checks it at each death.
    if (self && self->healthText)
      self->healthText->SetText(Translate::Text(Translate::_healthDead));
  };
}

void DeathManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DeathManager::Start() {
  HospitalSpawn = Vec3{-199.51f, 0.2f, 538.61f};
  SMI = scene().FindObjectOfType<ThirdPersonInput>();
  if (GameObject* hospital = scene().Find("Hospital")) {
    const auto& children = hospital->transform().children();
    if (children.size() > 1) interiorHospital = children[1];
  }
  if (RagdollEnemiesObject) {
    GameObject& wave = scene().Instantiate(*RagdollEnemiesObject, transform().position(),
                                           Quat{1, 0, 0, 0}, &transform());
    wave.SetActive(false);
    instantiatedRagdollEnemies = wave;
  }
  titleTMP = TextOf(titleText);
  descriptionTMP = TextOf(descriptionText);
  alertTMP = TextOf(alertText);
  HospitalButtonTMP = TextOf(HospitalButtonText);
  ReviveButtonTMP = TextOf(ReviveButtonText);
  SetTexts(Translate::ID);
}

ThirdPersonController* DeathManager::Hero() const {
  GameObject* hero = scene().FindWithTag("Player");
  return hero ? hero->GetComponentInChildren<ThirdPersonController>() : nullptr;
}

void DeathManager::DeathState(bool isDead) {
  if (isDead) {
    Call(WantedLevel::Of(world()).removeAllWanted);
    // Written again at each defeat, because the language may have changed since Start.
    SetTexts(Translate::ID);
    world().SetTimeScale(0.f);
  } else {
    // The time scale is not touched here: on the way through Closing, Outcome has already set it
    // back to 1.
    choosing_ = false;
    if (healthText) healthText->SetText("");
  }
  if (panel) panel->SetActive(isDead);
  if (SMI) SMI->SetLockAllInput(isDead);
}

void DeathManager::Resurrect(bool ads) {
  // One choice per defeat: a second press, or the other button, waits for the first.
  if (choosing_) return;
  choosing_ = true;
  // Both flags are cleared before show, so a reward left from an earlier defeat cannot count and
  // an answer given during the call is not overwritten.
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& service = RewardedAds::Of(world());
  if (ads && service.canShow(RewardType::resurrect)) {
    waitingRewarded = true;
    service.show(RewardType::resurrect);
  }
  StartSequence(Outcome());
}

// Runs frame by frame while the game is frozen: waits for the video, then revives the
// hero in place (earned) or at the hospital (not earned, or no video asked for).
Sequence DeathManager::Outcome() {
  while (waitingRewarded) co_await NextFrame{};
  if (bonusReward) {
    PlayBankSound(&InventarioAudio::reviveExplosion);
    RecoverInmediatelly();
  } else {
    PlayBankSound(&InventarioAudio::button);
    if (interiorHospital) interiorHospital->SetActive(true);
    RestHospital();
  }
  StartSequence(Closing(kCloseDelay));
  world().SetTimeScale(1.f);
}

Sequence DeathManager::Closing(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  DeathState(false);
}

void DeathManager::RestHospital() {
  Call(Missions::Of(world()).abandonMission);
  if (ThirdPersonController* hero = Hero()) {
    // Transform and body are both moved and the velocity is zeroed, so that the physics does not
    // carry him on with his old motion.
    hero->transform().SetPosition(HospitalSpawn);
    hero->transform().SetRotation(Quat{1, 0, 0, 0});
    if (Rigidbody* rb = hero->GetComponent<Rigidbody>()) {
      rb->SetPosition(HospitalSpawn);
      rb->velocity = Vec3{0, 0, 0};
    }
    hero->ResetHealth();
  }
  Call(Aiming::Of(world()).apuntar, false);
}

void DeathManager::RecoverInmediatelly() {
  // Called from Outcome, this runs with the clock still at 0; the wave's one second starts to
  // count when the scale goes back to 1.
  if (instantiatedRagdollEnemies) StartSequence(ShockWave());
  if (ThirdPersonController* hero = Hero()) hero->ResetHealth();
}

// The shock wave is on for one second of game time around the hero.
Sequence DeathManager::ShockWave() {
  if (instantiatedRagdollEnemies) instantiatedRagdollEnemies->SetActive(true);
  co_await WaitForSeconds{1.f};
  if (instantiatedRagdollEnemies) instantiatedRagdollEnemies->SetActive(false);
}

void DeathManager::SetTexts(int lang) {
  auto set = [lang](const Ref<Text>& t, const TextEntry& key) {
    // A language outside 0 to kLanguageCount - 1 falls back to entry 0, so -1 shows the same text
    // as 0.
    if (t) t->SetText(key[static_cast<std::size_t>(lang >= 0 && lang < kLanguageCount ? lang : 0)]);
  };
  set(titleTMP, Translate::_title);
  set(descriptionTMP, Translate::_desc);
  set(alertTMP, Translate::_alertRevive);
  set(HospitalButtonTMP, Translate::_hospital);
  set(ReviveButtonTMP, Translate::_revive);
}

}  // namespace gw
