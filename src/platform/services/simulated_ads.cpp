/*
 * Simulates an ad platform with scripted answers. A video passes LoadAd and Show to the service,
 * which queues events under the video's id; Poll advances the clock and delivers those that are
 * due to videos that still exist. Service and video each cut the link when destroyed, so either
 * may go first. At most one video is open at a time, tracked by showingVideo_ from Show until
 * focus returns.
 */
#include "platform/services/simulated_ads.hpp"

#include <algorithm>
#include <utility>

namespace gw {

namespace {
struct AnswerName {
  AdAnswer answer;
  std::string_view name;
};
constexpr AnswerName kAnswerNames[] = {{AdAnswer::Reward, "reward"},
                                       {AdAnswer::Close, "close"},
                                       {AdAnswer::Fail, "fail"},
                                       {AdAnswer::Late, "late"},
                                       {AdAnswer::NoFill, "nofill"}};
}  // namespace

std::string_view ToString(AdAnswer answer) noexcept {
  for (const AnswerName& n : kAnswerNames)
    if (n.answer == answer) return n.name;
  return "reward";
}

// Words must match exactly, including case; on false, answer is left as it was.
bool ParseAdAnswer(std::string_view word, AdAnswer& answer) noexcept {
  for (const AnswerName& n : kAnswerNames)
    if (n.name == word) {
      answer = n.answer;
      return true;
    }
  return false;
}

class SimulatedAds::Video final : public RewardedAd {
 public:
  Video(SimulatedAds& owner, std::uint64_t id) : owner_(&owner), id_(id) {}
  ~Video() override {
    if (owner_) owner_->Forget(id_);
  }
  void LoadAd(const AdRequest& request) override {
    if (!owner_) return;
    owner_->lastRequest = request;
    owner_->Load(*this);
  }
  [[nodiscard]] bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (owner_) owner_->Show(*this);
  }

  SimulatedAds* owner_;
  std::uint64_t id_;
  bool loaded_ = false;
  bool loading_ = false;
};

SimulatedAds::SimulatedAds() = default;

SimulatedAds::~SimulatedAds() {
  // The caller owns the videos and may keep them longer than the service. With owner_ null, their
  // LoadAd and Show do nothing.
  for (Video* v : videos_) v->owner_ = nullptr;
}

void SimulatedAds::QueueAnswer(AdAnswer answer, double seconds) {
  answers_.push_back({answer, seconds < 0 ? 0 : seconds});
}

void SimulatedAds::Initialize(std::string_view id) {
  ++initializeCalls;
  appId = id;
}

std::unique_ptr<RewardedAd> SimulatedAds::CreateRewardedAd(std::string_view unitId) {
  adUnitId = unitId;
  // showingVideo_ uses 0 for no open video, so an id must not be 0.
  auto video = std::make_unique<Video>(*this, nextId_++);
  alive_.insert(video->id_);
  videos_.push_back(video.get());
  return video;
}

// Events that Poll has already taken out of pending_ are not reached here; Poll drops them when it
// no longer finds the id in videos_.
void SimulatedAds::Forget(std::uint64_t video) {
  alive_.erase(video);
  std::erase_if(videos_, [video](const Video* v) { return v->id_ == video; });
  std::erase_if(pending_, [video](const Pending& p) { return p.video == video; });
  // A video open when it is released closes with it.
  if (showingVideo_ == video) SetFocus(true);
}

void SimulatedAds::Queue(std::uint64_t video, double delay, std::function<void(Video&)> deliver) {
  // polls_ + 1 is the next Poll, so even an event without delay waits for it.
  pending_.push_back({now_ + delay, polls_ + 1, video, std::move(deliver)});
}

void SimulatedAds::SetFocus(bool hasFocus) {
  // Cleared before the callback, so an onFocus handler can already show another video.
  if (hasFocus) showingVideo_ = 0;
  if (onFocus) onFocus(hasFocus);
}

void SimulatedAds::Load(Video& video) {
  ++loadCalls;
  video.loading_ = true;
  video.loaded_ = false;
  const bool fill = !noFill;
  Queue(video.id_, loadDelay, [fill](Video& v) {
    v.loading_ = false;
    // Set before the handler runs, so OnAdLoaded may call Show directly.
    v.loaded_ = fill;
    if (fill) {
      if (v.OnAdLoaded) v.OnAdLoaded();
    } else if (v.OnAdFailedToLoad) {
      v.OnAdFailedToLoad("No fill");
    }
  });
}

void SimulatedAds::Show(Video& video) {
  ++showCalls;
  // A refused Show uses up no scripted answer.
  if (!video.loaded_ || showingVideo_ != 0) {
    Queue(video.id_, 0, [](Video& v) {
      if (v.OnAdFailedToShow) v.OnAdFailedToShow("Ad is not ready");
    });
    return;
  }
  // The video is used up even when the answer is a failure; it needs another LoadAd.
  video.loaded_ = false;
  Queued q{defaultAnswer, 0};
  if (!answers_.empty()) {
    q = answers_.front();
    answers_.pop_front();
  }
  if (q.answer == AdAnswer::Fail) {
    Queue(video.id_, q.seconds, [](Video& v) {
      if (v.OnAdFailedToShow) v.OnAdFailedToShow("Internal error");
    });
    return;
  }
  if (q.answer == AdAnswer::NoFill) {
    Queue(video.id_, q.seconds, [](Video& v) {
      if (v.OnAdFailedToLoad) v.OnAdFailedToLoad("No fill");
    });
    return;
  }
  // Set now rather than at the opening event, so a second Show in the same frame is refused.
  showingVideo_ = video.id_;
  const AdAnswer answer = q.answer;
  const double seconds = q.seconds;
  Queue(video.id_, 0, [this, answer, seconds](Video& v) {
    SetFocus(false);
    if (v.OnAdOpening) v.OnAdOpening();
    // The answer comes while the video is open: one Poll after the opening at least.
    Queue(v.id_, seconds, [this, answer](Video& open) {
      // Reward is earned before closing, Late one Poll or more after it. The late event is queued
      // before OnAdClosed runs because that handler may release the video, which makes open
      // invalid and drops the reward.
      if (answer == AdAnswer::Reward && open.OnUserEarnedReward) open.OnUserEarnedReward();
      SetFocus(true);
      if (answer == AdAnswer::Late)
        Queue(open.id_, 0, [](Video& late) {
          if (late.OnUserEarnedReward) late.OnUserEarnedReward();
        });
      if (open.OnAdClosed) open.OnAdClosed();
    });
  });
}

void SimulatedAds::Poll(double realtime) {
  // The clock never runs backwards, even if a smaller time is passed in.
  now_ = std::max(now_, realtime);
  ++polls_;
  // Take what is due first: a handler may queue more (delivered at a later Poll) or
  // release its video (whose events are then dropped).
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now_ && it->notBeforePoll <= polls_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Events run by due time; those with equal times keep the order in which they were queued.
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& p : due) {
    // Looked up anew for each event, since an earlier handler may have released the video.
    auto v = std::find_if(videos_.begin(), videos_.end(),
                          [&p](const Video* x) { return x->id_ == p.video; });
    if (v != videos_.end()) p.deliver(**v);
  }
}

}  // namespace gw
