#pragma once

// The store's in-app review simulated, for tests and the app. Each answer comes from
// a Poll at least `delay` seconds of real time after its call, never from within the
// call itself, so a game that polls once per frame sees it a frame or more later.
//
// answer decides how the flows go:
//   Ok          the request returns a review flow, its launch succeeds
//   RequestFail the request answers ErrorRequestingFlow
//   LaunchFail  the request succeeds, the launch answers ErrorLaunchingFlow
// A launch with information that no request of this service returned (or whose
// request failed) answers ErrorLaunchingFlow whatever the answer.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/review_service.hpp"

namespace gw {

enum class ReviewAnswer : int { Ok, RequestFail, LaunchFail };
// The answer's name as the console writes it ("ok", "request-fail", "launch-fail"),
// and back; false for an unknown word.
[[nodiscard]] std::string_view ToString(ReviewAnswer answer) noexcept;
[[nodiscard]] bool ParseReviewAnswer(std::string_view word, ReviewAnswer& answer) noexcept;

class SimulatedReview final : public ReviewService {
 public:
  ReviewAnswer answer = ReviewAnswer::Ok;
  double delay = 0;

  // What the game asked, for tests and the console.
  int requestCalls = 0;
  int launchCalls = 0;
  // Launches that answered NoError: review cards the player saw.
  int cardsShown = 0;
  // The last answer delivered (NoError before any).
  ReviewErrorCode lastError = ReviewErrorCode::NoError;
  [[nodiscard]] std::size_t pending() const noexcept { return pending_.size(); }

  [[nodiscard]] std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
  [[nodiscard]] std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
      const ReviewInfo& info) override;
  void Poll(double realtime) override;

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> op;
    double notBefore;  // real time the answer may come
    ReviewErrorCode error;
    ReviewInfo info;
    bool launch;
  };
  std::shared_ptr<const ReviewOperation> Queue(ReviewErrorCode error, ReviewInfo info, bool launch);

  double now_ = 0;
  std::uint64_t nextId_ = 1;
  // Flows a successful request returned and no launch has used yet.
  std::vector<std::uint64_t> issued_;
  std::vector<Pending> pending_;
};

}  // namespace gw
