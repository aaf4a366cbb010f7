#pragma once

// The store's in-app review: the game first requests a review flow, which answers
// with the information the flow needs (or an error), then launches the flow with that
// information, which answers when the review card has gone (or with an error). Both
// calls are asynchronous: each returns an operation at once, and the answer arrives
// on the main thread from a later Poll, which the game calls once per frame while it
// waits. Whether the player actually rated is never reported (the store keeps that to
// itself); a launch that answers NoError only says the flow ran.
//
// Life of an operation: pending (isDone false) -> done with an error code (NoError
// on success; a request that succeeded also carries its ReviewInfo). An operation
// that is never polled stays pending.
//
// Backends: SimulatedReview (tests and the app; the answers are scriptable).

#include <cstdint>
#include <memory>
#include <string_view>

namespace gw {

enum class ReviewErrorCode : int {
  NoError = 0,
  // No store application on the device to review the game in.
  StoreNotFound = 1,
  // The store could not prepare a review flow.
  ErrorRequestingFlow = 2,
  // The store could not show the review card (also: launched with information that no
  // request of this service returned).
  ErrorLaunchingFlow = 3,
};
// The code's name as logged ("NoError", "ErrorRequestingFlow", ...).
[[nodiscard]] std::string_view ToString(ReviewErrorCode code) noexcept;

// What a successful request returned; only a launch through the same service reads
// it. A default one (id 0) belongs to no request.
struct ReviewInfo {
  std::uint64_t id = 0;
};

// One asynchronous call's answer, written by the service on a Poll.
struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  // The request's answer (requests only, and only with NoError).
  ReviewInfo info;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Asks the store to prepare a review flow.
  [[nodiscard]] virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
  // Shows the review card of a flow a request returned.
  [[nodiscard]] virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
      const ReviewInfo& info) = 0;
  // Delivers the answers that are due at realtime seconds since start.
  virtual void Poll(double realtime) { (void)realtime; }
};

}  // namespace gw
