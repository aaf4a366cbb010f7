/*
 * Requesters reach the manager through the callbacks of the rewarded-ads contract, and
 * ShowRewarded keeps the purpose in rewardType while its video runs. Update polls the service,
 * whose events come back through the handlers set in RequestRewarded. The handlers end in
 * RewardPlayer, which clears rewardType and writes the requester's flags. As showing() is derived
 * from rewardType, that clearing is what makes later events of an answered video harmless. Loading
 * runs beside this, guarded by loading_ and the pending retry.
 */
#include "store/admob_manager.hpp"

#include <algorithm>
#include <string>

#include "hero/buttons_ui.hpp"
#include "hero/death_manager.hpp"
#include "loot/lockpick_minigame.hpp"
#include "missions/quest_panel.hpp"
#include "missions/quest_system.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"
#include "police/global_wanted.hpp"
#include "production/housing_system.hpp"
#include "store/free_ads_panel.hpp"

namespace gw {

std::string_view ToString(RewardType type) noexcept {
  switch (type) {
    case RewardType::none:
      return "none";
    case RewardType::dobleQuest:
      return "dobleQuest";
    case RewardType::dobleQuestChest:
      return "dobleQuestChest";
    case RewardType::noWanted:
      return "noWanted";
    case RewardType::resurrect:
      return "resurrect";
    case RewardType::addTimeQuest:
      return "addTimeQuest";
    case RewardType::reduceTime:
      return "reduceTime";
    case RewardType::medikit:
      return "medikit";
    case RewardType::specialAttack:
      return "specialAttack";
    case RewardType::freeAds:
      return "freeAds";
    case RewardType::lockpick:
      return "lockpick";
  }
  return "none";
}

void AdmobManager::LinkRequesters(World& world) {
  RewardedAds& ads = RewardedAds::Of(world);
  // The callbacks capture nothing and look up instance when called, so they outlive any one
  // manager. A true result means that a manager exists and the purpose has a requester, not that a
  // video is loaded.
  ads.available = [](RewardType purpose) { return instance != nullptr && Answers(purpose); };
  ads.show = [](RewardType type) {
    if (instance) instance->ShowRewarded(type);
  };
  ads.addAdsManager = [](GameObject& host) {
    if (!instance) host.AddComponent<AdmobManager>();
  };
  // The consent starts the platform (a second start repeats it and asks for a video).
  ads.init = [] {
    if (instance) instance->Init();
  };
}

void AdmobManager::Awake() {
  if (instance && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  // Kept across scene loads; a manager added under another object lives with it.
  if (!transform().parent()) gameObject().dontDestroyOnLoad = true;
  LinkRequesters(world());
}

void AdmobManager::Start() {
  // The contract's init may have run between Awake and Start; initated keeps Start from repeating
  // it.
  if (instance == this && !initated) Init();
}

void AdmobManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the real instance.
  if (instance != this) return;
  instance = nullptr;
  // The handlers capture this, so they are emptied before the manager goes away.
  if (rewardedAd) rewardedAd->Unsubscribe();
  rewardedAd.reset();
}

AdsService* AdmobManager::service() const {
  return world().services().Get<AdsService>();
}

void AdmobManager::Update() {
  if (AdsService* s = service()) s->Poll(world().time().realtimeSinceStartup);
}

void AdmobManager::Init() {
  if (AdsService* s = service()) s->Initialize(idApp);
  // Two seconds of real time: the main menu opens paused (time scale 0), and its free
  // rewards need a video before the game is ever unpaused.
  Invoke(
      "RequestRewarded", 2.f, [this] { RequestRewarded(); }, true);
  initated = true;
}

AdRequest AdmobManager::AdRequestBuilt() const {
  AdRequest request;
  // Read anew for each request, so a changed setting affects the next load, not a video already
  // loaded.
  request.extras["npa"] = std::to_string(world().settings().GetInt("NPA", 0));
  return request;
}

void AdmobManager::RequestRewarded() {
  AdsService* s = service();
  // A retry also enters here, so it relies on its kRetry entry no longer counting as pending when
  // the callback runs.
  if (!s || loading_ || loaded() || retryWaiting()) return;
  // The old object goes first, so that none of its events can arrive any more.
  if (rewardedAd) rewardedAd->Unsubscribe();
  rewardedAd = s->CreateRewardedAd(idRewarded);
  if (!rewardedAd) return;
  RewardedAd& ad = *rewardedAd;
  ad.OnAdLoaded = [this] { HandleOnRewardedLoaded(); };
  ad.OnAdOpening = [this] { HandleOnRewardedOpening(); };
  ad.OnAdClosed = [this] { HandleOnRewardedClosed(); };
  ad.OnAdFailedToLoad = [this](const std::string& r) { HandleOnRewardedFailedToLoad(r); };
  ad.OnAdFailedToShow = [this](const std::string& r) { HandleOnRewardedFailedToShow(r); };
  ad.OnUserEarnedReward = [this] { HandleOnUserEarnedReward(); };
  // Set before LoadAd: if the load reports back within the call, the handler's reset of loading_
  // must not be overwritten.
  loading_ = true;
  ad.LoadAd(AdRequestBuilt());
}

void AdmobManager::ScheduleRetry() {
  // A failure while a retry is pending neither adds a second one nor doubles the delay again.
  if (retryWaiting()) return;
  // The current delay is used and the doubled one stored for next time: failures in a row wait 2,
  // 4, 8, 16, 32, 64, then 64 again.
  const float wait = retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2.f, kLastRetry);
  Invoke(
      kRetry, wait, [this] { RequestRewarded(); }, true);
}

void AdmobManager::ShowRewarded(RewardType type) {
  Log("RewardType = " + std::string(ToString(type)));
  if (showing()) {
    // One video at a time: the same purpose waits for the one being shown.
    if (type != rewardType) {
      Log("RewardPlayer(False) => " + std::string(ToString(type)));
      Answer(type, false);
    }
    return;
  }
  // Must precede RewardPlayer(false) below, which takes the purpose from rewardType.
  rewardType = type;
  if (!loaded()) {
    // Nothing to show now: not earned, and a fresh load if none is under way.
    RewardPlayer(false);
    RequestRewarded();
    return;
  }
  // Cleared before Show, so that events raised during the call are not judged by the previous
  // video's state.
  closed_ = false;
  earned_ = false;
  rewardedAd->Show();
}

void AdmobManager::ResetType() {
  rewardType = RewardType::none;
}

void AdmobManager::RewardPlayer(bool isRewarded) {
  Log(std::string("RewardPlayer(") + (isRewarded ? "True" : "False") + ") => " +
      std::string(ToString(rewardType)));
  // The purpose is copied and cleared before the answer, so showing() is already false when the
  // requester's flags change.
  const RewardType type = rewardType;
  rewardType = RewardType::none;
  Answer(type, isRewarded);
}

// Keep in step with the switch in Answer: a purpose added only there is reported as unavailable,
// and one added only here would leave its requester waiting.
bool AdmobManager::Answers(RewardType type) noexcept {
  switch (type) {
    case RewardType::dobleQuest:
    case RewardType::dobleQuestChest:
    case RewardType::noWanted:
    case RewardType::resurrect:
    case RewardType::addTimeQuest:
    case RewardType::medikit:
    case RewardType::freeAds:
    case RewardType::reduceTime:
    case RewardType::lockpick:
      return true;
    default:
      return false;
  }
}

void AdmobManager::Answer(RewardType type, bool isRewarded) {
  // Fits any requester that has both flags. A null target means the requester is gone, and the
  // answer is dropped.
  auto write = [isRewarded](auto* target) {
    if (!target) return;
    target->bonusReward = isRewarded;
    target->waitingRewarded = false;
  };
  switch (type) {
    case RewardType::dobleQuest:
      write(QuestSystem::instance);
      break;
    case RewardType::dobleQuestChest:
      write(QuestPanel::instance);
      break;
    case RewardType::noWanted:
      write(GlobalWanted::instance);
      break;
    case RewardType::resurrect:
      write(DeathManager::instance);
      break;
    case RewardType::freeAds:
      write(FreeAdsPanel::instance);
      break;
    // QuestSystem serves two purposes, so this one has its own pair of flags and cannot overwrite
    // the answer to dobleQuest.
    case RewardType::addTimeQuest:
      if (QuestSystem* q = QuestSystem::instance) {
        q->bonusRewardAddTime = isRewarded;
        q->waitingRewardedAddTime = false;
      }
      break;
    case RewardType::medikit:
      write(ButtonsUI::instance);
      break;
    case RewardType::reduceTime:
      write(HousingSystem::instance);
      break;
    case RewardType::lockpick:
      write(LockpickMinigame::instance);
      break;
    // The special attack asks for no video; the value is only reset.
    case RewardType::specialAttack:
    case RewardType::none:
      break;
    default:
      break;
  }
}

void AdmobManager::HandleOnRewardedLoaded() {
  Log("HandleOnRewardLoaded");
  loading_ = false;
  errorLoadingRewarded = false;
  retryDelay_ = kFirstRetry;
}

void AdmobManager::HandleOnRewardedOpening() {
  Log("HandleOnRewardOpening");
}

void AdmobManager::HandleOnRewardedClosed() {
  // A repeated close event before the first has settled would start a second SettleClose.
  if (closed_) return;
  closed_ = true;
  StartSequence(SettleClose());
}

// A close is answered a frame later, so that an earned event that follows it still
// pays; then the used video is replaced.
Sequence AdmobManager::SettleClose() {
  co_await NextFrame{};
  // Earned before the close: rewardType is already none and nothing is paid twice. Earned after
  // it, within the frame: earned_ is true and the answer is true. Never earned: the answer is
  // false.
  if (showing()) RewardPlayer(earned_);
  closed_ = false;
  earned_ = false;
  RequestRewarded();
}

void AdmobManager::HandleOnRewardedFailedToLoad(const std::string& reason) {
  Log("HandleOnRewardedFailedToLoad");
  (void)reason;
  errorLoadingRewarded = true;
  // Must be cleared before the retry fires, or RequestRewarded would return at once.
  loading_ = false;
  if (showing()) RewardPlayer(false);
  ScheduleRetry();
}

void AdmobManager::HandleOnRewardedFailedToShow(const std::string& reason) {
  Log("HandleOnRewardedFailedToShow");
  (void)reason;
  errorLoadingRewarded = true;
  // loading_ is untouched, as no load was involved. If the video still reports itself loaded, the
  // retry keeps it.
  if (showing()) RewardPlayer(false);
  ScheduleRetry();
}

void AdmobManager::HandleOnUserEarnedReward() {
  Log("HandleOnUserEarnedReward");
  if (!showing()) return;
  if (closed_)
    earned_ = true;  // paid when the close settles, this frame
  else
    RewardPlayer(true);
}

}  // namespace gw
