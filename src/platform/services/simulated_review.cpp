/*
 * Answers review requests and launches from a scripted outcome. Both calls settle their result at
 * once, from the script's state at that moment, and park it with a shared operation; Poll later
 * copies it into that operation, which the caller watches. A successful request must be delivered
 * before its id can be launched, since Poll is what adds the id to the issued list.
 */
#include "platform/services/simulated_review.hpp"

#include <algorithm>

namespace gw {

namespace {
struct ReviewAnswerName {
  ReviewAnswer answer;
  std::string_view name;
};
constexpr ReviewAnswerName kReviewAnswerNames[] = {{ReviewAnswer::Ok, "ok"},
                                                   {ReviewAnswer::RequestFail, "request-fail"},
                                                   {ReviewAnswer::LaunchFail, "launch-fail"}};
}  // namespace

std::string_view ToString(ReviewErrorCode code) noexcept {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "NoError";
}

std::string_view ToString(ReviewAnswer answer) noexcept {
  for (const ReviewAnswerName& n : kReviewAnswerNames)
    if (n.answer == answer) return n.name;
  return "ok";
}

// Matches the whole word, case included; on an unknown word `answer` keeps its old value.
bool ParseReviewAnswer(std::string_view word, ReviewAnswer& answer) noexcept {
  for (const ReviewAnswerName& n : kReviewAnswerNames)
    if (n.name == word) {
      answer = n.answer;
      return true;
    }
  return false;
}

std::shared_ptr<const ReviewOperation> SimulatedReview::Queue(ReviewErrorCode error,
                                                              ReviewInfo info, bool launch) {
  auto op = std::make_shared<ReviewOperation>();
  // The wait counts from the last Poll's time, not from the moment of the call; a negative delay
  // counts as 0.
  pending_.push_back({op, now_ + (delay > 0 ? delay : 0), error, info, launch});
  return op;
}

std::shared_ptr<const ReviewOperation> SimulatedReview::RequestReviewFlow() {
  ++requestCalls;
  if (answer == ReviewAnswer::RequestFail)
    return Queue(ReviewErrorCode::ErrorRequestingFlow, ReviewInfo{}, false);
  // The flow is issued when the answer is delivered, so that only a delivered
  // information can be launched.
  return Queue(ReviewErrorCode::NoError, ReviewInfo{nextId_++}, false);
}

std::shared_ptr<const ReviewOperation> SimulatedReview::LaunchReviewFlow(const ReviewInfo& info) {
  ++launchCalls;
  const auto known = std::find(issued_.begin(), issued_.end(), info.id);
  // Ids start at 1, so 0 never names a flow.
  if (info.id == 0 || known == issued_.end())
    return Queue(ReviewErrorCode::ErrorLaunchingFlow, ReviewInfo{}, true);
  // A flow is launched once.
  issued_.erase(known);
  // The id is already used up here, so a launch scripted to fail needs a new request before
  // another try.
  return Queue(answer == ReviewAnswer::LaunchFail ? ReviewErrorCode::ErrorLaunchingFlow
                                                  : ReviewErrorCode::NoError,
               ReviewInfo{}, true);
}

void SimulatedReview::Poll(double realtime) {
  // A call is answered by a later Poll (calls come between polls), once its delay has
  // passed; the clock only moves forward.
  now_ = std::max(now_, realtime);
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The small margin absorbs rounding in a summed clock: ten steps of 0.1 give
    // 0.9999999999999999, which still meets a delay of 1.
    if (it->notBefore <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    p.op->error = p.error;
    if (!p.launch && p.error == ReviewErrorCode::NoError) {
      p.op->info = p.info;
      issued_.push_back(p.info.id);
    }
    if (p.launch && p.error == ReviewErrorCode::NoError) ++cardsShown;
    lastError = p.error;
    // Set last, so an operation that reads as done already has its error and info.
    p.op->isDone = true;
  }
}

}  // namespace gw
