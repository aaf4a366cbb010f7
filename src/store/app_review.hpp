#pragma once

// The store's in-app review card, one per city. ShowReview starts (or restarts) the
// review sequence: 1 s of game time, then a review flow is requested from the
// store's review service and, when it comes back, launched with what it returned.
// A failed request logs "Request Flow Operation Error: " and the code's name and
// launches nothing; a failed launch logs "Lanch Flow Operation Error: " and the
// code's name. Without a review service there is nothing to show.
//
// Life of one review: waiting 1 s -> requesting -> launching -> done (the returned
// information dropped); a new ShowReview stops a review in progress and starts over.

#include <memory>
#include <optional>

#include "platform/behaviour.hpp"
#include "platform/sequence.hpp"
#include "platform/services/review_service.hpp"

namespace gw {

class AppReview : public Behaviour {
 public:
  // The single instance: set when created, cleared when destroyed.
  static inline AppReview* instance = nullptr;

  // The running review sequence.
  SequenceHandle routine;
  // The review service this review runs on (looked up afresh by each ShowReview) and
  // the information its request returned.
  ReviewService* reviewManager = nullptr;
  std::optional<ReviewInfo> reviewInfo;

  void Awake() override;
  // Polls the review service while a call waits for its answer.
  void Update() override;
  void OnDestroy() override;

  void ShowReview();

  // Reviews started, and where the current one is, for the console.
  [[nodiscard]] int reviewsStarted() const noexcept { return started_; }
  [[nodiscard]] bool running() const noexcept { return IsRunning(routine); }

  static constexpr float kDelay = 1.f;

 private:
  Sequence Review();
  std::shared_ptr<const ReviewOperation> waiting_;
  int started_ = 0;
};

}  // namespace gw
