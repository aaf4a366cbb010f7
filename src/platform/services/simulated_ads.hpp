#pragma once

// The advertising platform simulated, for tests and the app: every answer and its
// delay are set by the caller. Events are delivered by Poll once their real time has
// come, and never in the same Poll as the call that caused them, so a game that
// polls once per frame sees each answer one frame or more after its request.
//
// A load answers loaded (or "No fill" with noFill) after loadDelay seconds. A show of
// a loaded video takes the next queued answer (defaultAnswer when none is queued):
// opening at once (the app loses its focus, through onFocus), then after the
// answer's delay:
//   Reward  earned, then closed (focus back)
//   Close   closed (focus back), nothing earned
//   Late    closed (focus back), earned one Poll later
//   Fail    failed to show (no opening, the focus stays)
//   NoFill  the video has nothing to show: failed to load "No fill" (no opening)
// A show of a video that is not loaded fails to show at once.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services/ads_service.hpp"

namespace gw {

enum class AdAnswer : int { Reward, Close, Fail, Late, NoFill };
// The answer's name as the console writes it ("reward", "close", "fail", "late",
// "nofill"), and back; false for an unknown word.
[[nodiscard]] std::string_view ToString(AdAnswer answer) noexcept;
[[nodiscard]] bool ParseAdAnswer(std::string_view word, AdAnswer& answer) noexcept;

class SimulatedAds final : public AdsService {
 public:
  SimulatedAds();
  ~SimulatedAds() override;
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  // The script.
  AdAnswer defaultAnswer = AdAnswer::Reward;
  // Every load fails with "No fill": no video is ever available.
  bool noFill = false;
  double loadDelay = 0;
  // Called with false when a video opens and true when it goes away.
  std::function<void(bool hasFocus)> onFocus;

  // Queues the answer to the next show, given `seconds` of real time after it.
  void QueueAnswer(AdAnswer answer, double seconds = 0);

  // What the game asked, for tests and the console.
  int initializeCalls = 0;
  std::string appId;
  std::string adUnitId;
  int loadCalls = 0;
  int showCalls = 0;
  AdRequest lastRequest;
  // Video objects alive now.
  [[nodiscard]] int liveVideos() const noexcept { return static_cast<int>(alive_.size()); }
  // A video is open (between opening and its close or failure).
  [[nodiscard]] bool showing() const noexcept { return showingVideo_ != 0; }
  [[nodiscard]] std::size_t queuedAnswers() const noexcept { return answers_.size(); }
  [[nodiscard]] std::size_t pendingEvents() const noexcept { return pending_.size(); }

  void Initialize(std::string_view id) override;
  [[nodiscard]] std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;
  void Poll(double realtime) override;

 private:
  class Video;
  friend class Video;
  struct Queued {
    AdAnswer answer;
    double seconds;
  };
  struct Pending {
    double due;
    std::uint64_t notBeforePoll;
    std::uint64_t video;
    std::function<void(Video&)> deliver;
  };
  void Queue(std::uint64_t video, double delay, std::function<void(Video&)> deliver);
  void Load(Video& video);
  void Show(Video& video);
  void SetFocus(bool hasFocus);
  void Forget(std::uint64_t video);

  double now_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t showingVideo_ = 0;  // the open video, 0 for none
  std::deque<Queued> answers_;
  std::vector<Pending> pending_;
  std::unordered_set<std::uint64_t> alive_;
  std::vector<Video*> videos_;
};

}  // namespace gw
