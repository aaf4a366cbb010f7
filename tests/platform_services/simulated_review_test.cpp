/*
 * Steps a simulated review service through its request and launch operations and compares the
 * codes, counters and timing it reports. Both calls return an operation that a later Poll
 * completes, so the tests keep the returned handle and move a clock of their own. A launch needs
 * the info of a finished request, so the request has to be polled to its end first.
 */
#include "platform/services/simulated_review.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

// One request and, when it succeeded, one launch with what it returned; each polled
// until answered. Returns "request CODE[, launch CODE]".
std::string RequestThenLaunch(SimulatedReview& review, double& now) {
  // now is the caller's clock and only grows, in steps of 0.25, so the launch goes on from the
  // time at which the request was answered.
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->isDone) << "a request never answers within the call";
  while (!request->isDone) review.Poll(now += 0.25);
  std::string out = "request " + std::string(ToString(request->error));
  // A failed request ends here without a launch, which is why the "request-fail" row expects 0
  // launches.
  if (request->error != ReviewErrorCode::NoError) return out;
  auto launch = review.LaunchReviewFlow(request->info);
  EXPECT_FALSE(launch->isDone);
  while (!launch->isDone) review.Poll(now += 0.25);
  return out + ", launch " + std::string(ToString(launch->error));
}

TEST(SimulatedReviewTest, EachAnswerGivesItsCodes) {
  struct Case {
    const char* word;
    const char* flow;
    int launches;
    // A failed launch counts as a call but shows no card, hence 1 and 0 in the "launch-fail" row.
    int cards;
  };
  const Case cases[] = {
      {"ok", "request NoError, launch NoError", 1, 1},
      {"request-fail", "request ErrorRequestingFlow", 0, 0},
      {"launch-fail", "request NoError, launch ErrorLaunchingFlow", 1, 0},
  };
  for (const Case& c : cases) {
    SimulatedReview review;
    ASSERT_TRUE(ParseReviewAnswer(c.word, review.answer)) << c.word;
    EXPECT_EQ(ToString(review.answer), c.word);
    double now = 0;
    EXPECT_EQ(RequestThenLaunch(review, now), c.flow) << c.word;
    EXPECT_EQ(review.requestCalls, 1) << c.word;
    EXPECT_EQ(review.launchCalls, c.launches) << c.word;
    EXPECT_EQ(review.cardsShown, c.cards) << c.word;
    EXPECT_EQ(review.pending(), 0u);
  }
  // Starts at LaunchFail so that a parser that wrote some other answer for an unknown word would
  // be noticed.
  ReviewAnswer unknown = ReviewAnswer::LaunchFail;
  EXPECT_FALSE(ParseReviewAnswer("fail", unknown));
  EXPECT_EQ(unknown, ReviewAnswer::LaunchFail);
}

TEST(SimulatedReviewTest, AnswersWaitForTheirDelay) {
  SimulatedReview review;
  review.delay = 1.0;
  // Brings the service's clock to 10 before the request, so the answer is due at 10 + 1 = 11. The
  // poll at exactly 11.0 must deliver it.
  review.Poll(10.0);
  auto request = review.RequestReviewFlow();
  review.Poll(10.5);
  EXPECT_FALSE(request->isDone) << "half the delay";
  review.Poll(11.0);
  ASSERT_TRUE(request->isDone);
  EXPECT_EQ(request->error, ReviewErrorCode::NoError);
  EXPECT_NE(request->info.id, 0u);
}

TEST(SimulatedReviewTest, OnlyAReturnedFlowLaunchesAndOnlyOnce) {
  SimulatedReview review;
  auto request = review.RequestReviewFlow();
  // Information that was not delivered yet, or never returned, launches nothing.
  auto early = review.LaunchReviewFlow(ReviewInfo{1});
  auto stranger = review.LaunchReviewFlow(ReviewInfo{});
  review.Poll(0.1);
  ASSERT_TRUE(request->isDone);
  EXPECT_EQ(early->error, ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(stranger->error, ReviewErrorCode::ErrorLaunchingFlow);
  // Both launches are made before the next Poll, so the second is refused even though the first
  // has not been answered yet.
  auto first = review.LaunchReviewFlow(request->info);
  auto again = review.LaunchReviewFlow(request->info);
  review.Poll(0.2);
  EXPECT_EQ(first->error, ReviewErrorCode::NoError);
  EXPECT_EQ(again->error, ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(review.cardsShown, 1);
  EXPECT_EQ(review.lastError, ReviewErrorCode::ErrorLaunchingFlow);
}

}  // namespace
}  // namespace gw
