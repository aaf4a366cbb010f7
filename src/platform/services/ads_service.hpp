#pragma once

// The mobile advertising platform: initialised once with the application's
// identifier, it makes rewarded-video objects for an ad unit. A video object loads
// with a request (carrying extra key-value pairs), reports whether it is loaded and
// shows itself; what happens is reported through six events, delivered on the main
// thread from Poll, which the game calls once per frame.
//
// Life of a video object: made -> LoadAd -> loaded (OnAdLoaded) or failed
// (OnAdFailedToLoad) -> Show -> opening (OnAdOpening) -> earned (OnUserEarnedReward,
// only when watched to the end) and closed (OnAdClosed), in either order; or failed
// to show (OnAdFailedToShow). A shown video is used up: it is no longer loaded.
// Destroying the object drops every event still due for it.
//
// Backends: SimulatedAds (tests and the app; every answer and delay scriptable).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gw {

// A load request: extra key-value pairs for the ad network ("npa" = "1" asks for
// advertising that is not personalised).
struct AdRequest {
  std::map<std::string, std::string, std::less<>> extras;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  // The six events; empty handlers are skipped.
  std::function<void()> OnAdLoaded;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnUserEarnedReward;
  std::function<void(const std::string& reason)> OnAdFailedToLoad;
  std::function<void(const std::string& reason)> OnAdFailedToShow;

  // Empties every handler (before the object is released).
  void Unsubscribe() {
    OnAdLoaded = {};
    OnAdOpening = {};
    OnAdClosed = {};
    OnUserEarnedReward = {};
    OnAdFailedToLoad = {};
    OnAdFailedToShow = {};
  }

  virtual void LoadAd(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Initialises the platform for the application identifier.
  virtual void Initialize(std::string_view appId) = 0;
  // A new rewarded-video object for the ad unit.
  [[nodiscard]] virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) = 0;
  // Delivers the events that are due at realtime seconds since start.
  virtual void Poll(double realtime) { (void)realtime; }
};

}  // namespace gw
