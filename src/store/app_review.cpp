/*
 * Drives the store's review flow as a sequence that works together with the frame update. Review
 * keeps the pending operation in waiting_ and yields each frame until it is done, while Update
 * polls the service; clearing waiting_ ends the polling.
 */
#include "store/app_review.hpp"

#include <string>

#include "platform/world.hpp"

namespace gw {

void AppReview::Awake() {
  instance = this;
}

void AppReview::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AppReview::Update() {
  if (waiting_ && !waiting_->isDone && reviewManager)
    reviewManager->Poll(world().time().realtimeSinceStartup);
}

void AppReview::ShowReview() {
  reviewManager = world().services().Get<ReviewService>();
  // The old sequence is stopped before waiting_ is cleared, since it would dereference the empty
  // pointer if it resumed.
  StopSequence(routine);
  waiting_.reset();
  reviewInfo.reset();
  ++started_;
  routine = StartSequence(Review());
}

Sequence AppReview::Review() {
  co_await WaitForSeconds{kDelay};
  if (!reviewManager) co_return;
  waiting_ = reviewManager->RequestReviewFlow();
  while (!waiting_->isDone) co_await NextFrame{};
  if (waiting_->error != ReviewErrorCode::NoError) {
    world().log().Write("Request Flow Operation Error: " + std::string(ToString(waiting_->error)));
    waiting_.reset();
    co_return;
  }
  reviewInfo = waiting_->info;
  waiting_ = reviewManager->LaunchReviewFlow(*reviewInfo);
  while (!waiting_->isDone) co_await NextFrame{};
  reviewInfo.reset();
  if (waiting_->error != ReviewErrorCode::NoError)
    world().log().Write("Lanch Flow Operation Error: " + std::string(ToString(waiting_->error)));
  waiting_.reset();
}

}  // namespace gw
