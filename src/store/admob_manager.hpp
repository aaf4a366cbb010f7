#pragma once

// The rewarded-video service, one per game and kept across scenes: after consent it
// initialises the advertising platform, keeps one rewarded video loaded, shows it for
// a stated purpose (RewardType) and answers the requesting component by writing its
// two flags (bonusReward = earned, waitingRewarded = false). The requesters poll their
// flags once per frame and apply their boosts themselves.
//
// Every showing is answered exactly once:
//  - earned on its earned-reward event (also one arriving in the frame after the
//    close: a close settles a frame later); later events change nothing;
//  - not earned when it is closed early, fails to show, or nothing loads;
//  - a request of the purpose being shown joins it; a request of another purpose
//    while one shows is answered not earned at once.
// A requester that is not paid can ask again at once.
//
// Loading: one video object at a time (the old one released after its handlers are
// emptied); a load only when none is loaded or loading; after a failure the next
// load waits 2 s of real time, doubling up to 64 s, back to 2 s after a success.

#include <memory>
#include <string>
#include <string_view>

#include "core/contracts/rewarded_ads.hpp"
#include "platform/behaviour.hpp"
#include "platform/services/ads_service.hpp"

namespace gw {

// The purpose's name as logged ("resurrect", "medikit", ...).
[[nodiscard]] std::string_view ToString(RewardType type) noexcept;

class AdmobManager : public Behaviour {
 public:
  // The single instance; a second manager destroys its whole object when made.
  static inline AdmobManager* instance = nullptr;

  // The platform's rewarded-video object (null before the first request).
  std::unique_ptr<RewardedAd> rewardedAd;
  // The advertising account's identifiers: the application and the rewarded ad unit
  // (from the app's data; Init keeps them).
  std::string idApp;
  std::string idRewarded;
  // The purpose of the video being shown; none when idle.
  RewardType rewardType = RewardType::none;
  bool initated = false;
  // The last load or show failed.
  bool errorLoadingRewarded = false;

  // Becomes the single instance and survives scene changes (a second one removes
  // its object); answers the rewarded-ads contract.
  void Awake() override;
  // Initialises when nothing did yet.
  void Start() override;
  // Delivers the platform's events.
  void Update() override;
  void OnDestroy() override;

  // Initialises the platform with idApp and asks for a video 2 s (real time) later.
  void Init();
  // A load request carrying "npa" = the stored "NPA" value (0 when absent).
  [[nodiscard]] AdRequest AdRequestBuilt() const;
  // A fresh video object for idRewarded, subscribed and loading, unless one is
  // loaded or loading or a retry after a failure is waiting.
  void RequestRewarded();
  // Shows a video for the purpose (see the class comment for the answer).
  void ShowRewarded(RewardType type);
  void ResetType();
  // Answers the purpose being shown: its requester's flags, then rewardType = none.
  void RewardPlayer(bool isRewarded);

  void HandleOnRewardedLoaded();
  void HandleOnRewardedOpening();
  void HandleOnRewardedClosed();
  void HandleOnRewardedFailedToLoad(const std::string& reason);
  void HandleOnRewardedFailedToShow(const std::string& reason);
  void HandleOnUserEarnedReward();

  // State, for the console and tests.
  [[nodiscard]] bool loading() const noexcept { return loading_; }
  [[nodiscard]] bool loaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
  [[nodiscard]] bool showing() const noexcept { return rewardType != RewardType::none; }
  [[nodiscard]] bool retryWaiting() const noexcept { return IsInvoking(kRetry); }
  // Seconds the next retry after a failure waits.
  [[nodiscard]] float retryDelay() const noexcept { return retryDelay_; }

  // Answers the world's rewarded-ads contract through the single instance; done by
  // every manager's Awake.
  static void LinkRequesters(World& world);

  static constexpr float kFirstRetry = 2.f;
  static constexpr float kLastRetry = 64.f;

 private:
  static constexpr std::string_view kRetry = "RetryRewarded";
  [[nodiscard]] AdsService* service() const;
  // Writes the requester's flags of a purpose (a no-op for none and specialAttack).
  static void Answer(RewardType type, bool isRewarded);
  // Whether Answer reports back to a requester of that purpose.
  [[nodiscard]] static bool Answers(RewardType type) noexcept;
  void ScheduleRetry();
  Sequence SettleClose();
  bool loading_ = false;
  bool closed_ = false;  // the video being shown has closed, its answer settles
  bool earned_ = false;  // the video being shown was earned
  float retryDelay_ = kFirstRetry;
};

}  // namespace gw
