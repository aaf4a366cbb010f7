/*
 * Runs the ring puzzle from the first roll to the paid reward. StartMinigame rolls the amounts and
 * ShowLockPanel lays out the icons and a target; isSolved then compares each sensor's last seen
 * picture with that target and switches the open button. The reward amounts are shared state:
 * OpenLock shows them, ClaimButton may have them doubled after a video, and AcceptButton pays what
 * they hold at that moment. The wait for the video and the safe's cycle run as sequences.
 */
#include "loot/lockpick_minigame.hpp"

#include <cmath>
#include <string>

#include "core/contracts/rating.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/currency.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "loot/lockpick_sensor.hpp"
#include "loot/safebox.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {
void Play(const AudioClip& clip) {
  if (InventarioAudio* a = InventarioAudio::instance) a->PlaySound(clip, true);
}
void SetText(const Ref<Text>& label, std::string_view value) {
  if (label) label->SetText(value);
}
}  // namespace

void LockpickMinigame::Awake() {
  instance = this;
}

void LockpickMinigame::OnDestroy() {
  // A newer instance may have taken the pointer already, so only its present holder clears it.
  if (instance == this) instance = nullptr;
}

void LockpickMinigame::StartMinigame() {
  // Starting over: the reward on screen and any video wait belong to the last roll.
  if (claim_) StopSequence(claim_);
  waitingRewarded = false;
  bonusReward = false;
  if (reward.panel) reward.panel->SetActive(false);
  Random& rnd = world().random();
  // Rounds down: an average of 10 gives 7 to 12, and an average of 1 gives 0 or 1.
  auto roll = [&rnd](int average) {
    return static_cast<int>(std::floor(rnd.Range(0.75f, 1.25f) * static_cast<float>(average)));
  };
  reward.dineros = roll(lockpickLoot.dineros);
  reward.orbes = roll(lockpickLoot.orbes);
  reward.shards = roll(lockpickLoot.shards);
  ShowLockPanel(true);
}

void LockpickMinigame::ShowLockPanel(bool value) {
  if (value) {
    if (InventarioAudio* a = InventarioAudio::instance) Play(a->openInventory);
    // Opened again over itself: closing it first makes the sensors see the new
    // layout afresh (their areas report what overlaps them on activation).
    if (panel && panel->activeSelf()) panel->SetActive(false);
    SetLockPick();
  } else if (InventarioAudio* a = InventarioAudio::instance) {
    Play(a->closeInventory);
  }
  if (panel) panel->SetActive(value);
}

void LockpickMinigame::SetLockPick() {
  if (openButton) openButton->interactable = false;
  // The target must be drawn before the rings are filled, because SetGraphics compares with
  // selectedIcon and writes it. With no icons it keeps its earlier value.
  if (!icons.empty())
    selectedIcon = icons[world().random().Range(0, static_cast<int>(icons.size()))];
  if (selectedItem) selectedItem->sprite = selectedIcon;
  for (std::size_t i = 0; i < circulos.size(); ++i) {
    if (!circulos[i]) continue;
    // A ring without an entry in Angulo or Radio gets 0; with radius 0 all its icons fall on one
    // point.
    SetGraphics(*circulos[i], SetArray(*circulos[i]), i < Angulo.size() ? Angulo[i] : 0.f,
                i < Radio.size() ? Radio[i] : 0.f);
  }
}

std::vector<Image*> LockpickMinigame::SetArray(Image& circle) const {
  std::vector<Image*> out;
  for (GameObject* child : circle.transform().children())
    if (Image* img = child->GetComponent<Image>()) out.push_back(img);
  return out;
}

void LockpickMinigame::SetGraphics(Image& circle, const std::vector<Image*>& images, float angle,
                                   float radius) {
  (void)circle;
  const int n = static_cast<int>(images.size());
  if (n == 0) return;
  // Whole degrees: 7 icons step 51°, leaving a larger gap between the last and first.
  const int step = 360 / n;
  const Vec3 p = transform().localPosition;
  Random& rnd = world().random();
  for (Image* img : images) {
    // The step is taken off before placing, so the first icon sits one step past the start angle:
    // 8 icons from 0° sit at -45°, -90° and so on to -360°.
    angle -= static_cast<float>(step);
    const float rad = angle * kDeg2Rad;
    img->transform().localPosition =
        Vec3{p.x + std::cos(rad) * radius, p.y + std::sin(rad) * radius, p.z};
    if (!icons.empty()) img->sprite = icons[rnd.Range(0, static_cast<int>(icons.size()))];
  }
  // Keeps a target in every ring that has icons: if the last icon does not show it, a randomly
  // picked one is overwritten with it, whatever the draw gave.
  if (images.back()->sprite != selectedIcon) images[rnd.Range(0, n)]->sprite = selectedIcon;
}

bool LockpickMinigame::isSolved() {
  for (const Ref<LockpickSensor>& s : sensores) {
    if (!s || s->iconSetted != selectedIcon) {
      if (openButton) openButton->interactable = false;
      return false;
    }
  }
  // The button's own state remembers the last result, so repeated calls on a solved lock play the
  // sound once, on the change from unsolved.
  if (openButton && !openButton->interactable) {
    openButton->interactable = true;
    if (audioSource) {
      // PlayLockPickingSound shares this source and leaves a random pitch on it.
      audioSource->pitch = 1.f;
      audioSource->PlayOneShot(openedSound);
    }
  }
  return true;
}

void LockpickMinigame::PlayLockPickingSound() {
  AudioSource* source = audioSource.get();
  if (!source || source->isPlaying()) return;
  source->pitch = world().random().Range(0.8f, 1.2f);
  source->PlayOneShot(lockpickingSound);
}

void LockpickMinigame::OpenLock() {
  if (InventarioAudio* a = InventarioAudio::instance) Play(a->showReward);
  ShowRewardPanel(true, false);
}

void LockpickMinigame::ShowRewardPanel(bool value, bool claimed) {
  if (value) {
    SetText(reward.titleTMP,
            Translate::Text(claimed ? Translate::_claimed : Translate::_yourReward));
    const std::string& culture = world().app().cultureName;
    SetText(reward.dinerosTMP, FormatNumber(reward.dineros, "#.###", culture));
    SetText(reward.orbesTMP, FormatNumber(reward.orbes, "#.###", culture));
    SetText(reward.shardsTMP, FormatNumber(reward.shards, "#.###", culture));
    if (claimed) {
      SetText(reward.acceptTMP, Translate::Text(Translate::_accept));
    } else {
      SetText(reward.claimTMP, Translate::Text(Translate::_claim));
      SetText(reward.claimx2TMP, Translate::Text(Translate::_claimDoble));
    }
    if (reward.acceptButtonPanel) reward.acceptButtonPanel->SetActive(claimed);
    if (reward.claimButtonsPanel) reward.claimButtonsPanel->SetActive(!claimed);
  }
  if (reward.panel) reward.panel->SetActive(value);
}

void LockpickMinigame::ClaimButton(bool ads) {
  // A new press replaces a wait whose video was closed or failed.
  if (claim_) StopSequence(claim_);
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& service = RewardedAds::Of(world());
  const bool videoAsked = ads && Ask(service.available, false, RewardType::lockpick);
  if (videoAsked) {
    // Raised before the video is requested, so a result that comes back within the call is not
    // overwritten.
    waitingRewarded = true;
    Call(service.show, RewardType::lockpick);
  }
  claim_ = StartSequence(ClaimRoutine(videoAsked));
}

// Waits for the double-reward video: earned shows the doubled reward, no video (Claim,
// or no service) the single one; a video closed early or failed pays nothing and
// leaves the claim buttons up, so that the player can still choose either.
Sequence LockpickMinigame::ClaimRoutine(bool videoAsked) {
  while (waitingRewarded) co_await NextFrame{};
  if (videoAsked && !bonusReward) co_return;
  ShowAcceptedReward();
}

void LockpickMinigame::ShowAcceptedReward() {
  if (bonusReward) {
    // Lowered here so that one video doubles once. The stored amounts themselves change, 120
    // becoming 240, and AcceptButton later pays them as they stand; SaturatingMul holds a product
    // at the limit instead of overflowing.
    bonusReward = false;
    reward.dineros = SaturatingMul(reward.dineros, 2);
    reward.orbes = SaturatingMul(reward.orbes, 2);
    reward.shards = SaturatingMul(reward.shards, 2);
  }
  ShowRewardPanel(true, true);
}

void LockpickMinigame::AcceptButton() {
  if (PlayerInventory* p = PlayerInventory::Current()) {
    p->AddDineros(reward.dineros);
    p->AddOrbes(reward.orbes);
    p->AddShards(reward.shards);
  }
  if (MenuManager::instance)
    MenuManager::instance->CheckMoney(true, true, true);
  else
    SaveGame::Request();
  ShowRewardPanel(false, false);
  ShowLockPanel(false);
  // The safe goes in as a copy, since LockpickTrigger empties lastSafebox when the hero steps away
  // while the cycle is still running.
  if (lastSafebox) StartSequence(DisableSafebox_GO(lastSafebox));
}

// The safe opens (3 s of game time), closes (1 s), hides for 250..299 s of real time
// and comes back.
Sequence LockpickMinigame::DisableSafebox_GO(Ref<Safebox> safebox) {
  if (!safebox) co_return;
  if (safebox->animator) safebox->animator->SetBool("open", true);
  Play(openSafeboxClip);
  // Off for the whole cycle, so the hero cannot start the minigame again at a safe that is open or
  // hidden.
  if (safebox->trigger) safebox->trigger->SetActive(false);
  co_await WaitForSeconds{3.f};
  // The safe may be destroyed during a wait, so the reference is tested again after each one.
  if (!safebox) co_return;
  if (Animator* a = safebox->gameObject().GetComponentInChildren<Animator>(true))
    a->SetBool("open", false);
  Play(closeSafeboxClip);
  co_await WaitForSeconds{1.f};
  if (!safebox) co_return;
  if (safebox->model) safebox->model->SetActive(false);
  Call(Rating::Of(world()).checkRequestReview);
  SaveGame::Request();
  co_await WaitForSecondsRealtime{static_cast<float>(world().random().Range(250, 300))};
  if (!safebox) co_return;
  safebox->gameObject().SetActive(true);
  if (safebox->trigger) safebox->trigger->SetActive(true);
  if (safebox->model) safebox->model->SetActive(true);
}

void LockpickMinigame::Test() {
  StartSequence(TestRoutine(testingID));
}

// Loops until this component's sequences are stopped. The id is a copy taken at the start, so one
// run logs the same number while testingID counts on for the next Test.
Sequence LockpickMinigame::TestRoutine(int id) {
  for (;;) {
    co_await WaitForSeconds{3.f};
    world().log().Write("Testing: " + std::to_string(id));
    ++testingID;
  }
}

std::optional<float> LockpickMinigame::SolvingTurn(int ring) const {
  if (ring < 0 || ring >= static_cast<int>(circulos.size()) ||
      ring >= static_cast<int>(sensores.size()) || !circulos[ring] || !sensores[ring])
    return std::nullopt;
  // World positions already include how far the ring has been turned, so the answer is the turn
  // still left.
  const Vec3 centre = circulos[ring]->transform().position();
  auto angleOf = [&centre](Vec3 p) {
    return std::atan2(p.y - centre.y, p.x - centre.x) * kRad2Deg;
  };
  const float target = angleOf(sensores[ring]->transform().position());
  std::optional<float> best;
  for (Image* icon : SetArray(*circulos[ring])) {
    if (icon->sprite != selectedIcon) continue;
    // Takes the short way round: a sensor at 170° and an icon at -170° differ by 340°, which
    // becomes a turn of -20°.
    float turn = std::remainder(target - angleOf(icon->transform().position()), 360.f);
    if (!best || std::fabs(turn) < std::fabs(*best)) best = turn;
  }
  return best;
}

void LockpickMinigame::StopTest() {
  StopAllSequences();
}

}  // namespace gw
