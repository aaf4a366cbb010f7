/*
 * Steps a simulated ads service by hand through Poll calls and checks which rewarded-video events
 * come back, in which poll and with which focus state. A recorder hooks the video's callbacks and
 * stamps each event with a poll number, so the expected strings fix order and timing together. The
 * number must be set before Poll runs, because the callbacks read it during that call. Focus
 * reaches the recorder through the service's onFocus, not through the video.
 */
#include "platform/services/simulated_ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

// Records every event of one video object with the Poll it came in.
struct Recorder {
  std::vector<std::string> events;
  bool focus = true;
  int poll = 0;
  // The callbacks capture this, so the recorder must keep its address and outlive every poll that
  // can still deliver an event.
  void Attach(RewardedAd& ad) {
    ad.OnAdLoaded = [this] { Add("loaded"); };
    ad.OnAdOpening = [this] { Add("opening"); };
    ad.OnAdClosed = [this] { Add("closed"); };
    ad.OnUserEarnedReward = [this] { Add("earned"); };
    ad.OnAdFailedToLoad = [this](const std::string& r) { Add("failedToLoad " + r); };
    ad.OnAdFailedToShow = [this](const std::string& r) { Add("failedToShow " + r); };
  }
  void Add(const std::string& e) {
    // An entry without the suffix shows that focus was already back when the callback ran: "3
    // closed" means focus returned before the closed event.
    events.push_back(std::to_string(poll) + " " + e + (focus ? "" : " (no focus)"));
  }
};

class SimulatedAdsTest : public ::testing::Test {
 protected:
  SimulatedAdsTest() {
    ads.onFocus = [this](bool f) { rec.focus = f; };
  }
  void PollAt(double t) {
    ++rec.poll;
    ads.Poll(t);
  }
  SimulatedAds ads;
  Recorder rec;
};

TEST_F(SimulatedAdsTest, EachAnswerGivesItsEventsAFrameOrMoreAfterTheCall) {
  struct Row {
    const char* answer;
    double seconds;
    std::vector<std::string> events;  // after the load, from the show on
  };
  const std::vector<Row> rows = {
      {"reward", 0, {"2 opening (no focus)", "3 earned (no focus)", "3 closed"}},
      {"close", 0, {"2 opening (no focus)", "3 closed"}},
      {"late", 0, {"2 opening (no focus)", "3 closed", "4 earned"}},
      {"fail", 0, {"2 failedToShow Internal error"}},
      {"nofill", 0, {"2 failedToLoad No fill"}},
      // Five seconds late: opening at once, the answer at t = 5 (poll 6).
      {"reward", 5, {"2 opening (no focus)", "6 earned (no focus)", "6 closed"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.answer) + " " + std::to_string(r.seconds));
    // The video is created after the service and the recorder, so it is destroyed first, while
    // both still exist.
    SimulatedAds a;
    Recorder rc;
    a.onFocus = [&rc](bool f) { rc.focus = f; };
    auto video = a.CreateRewardedAd("unit");
    rc.Attach(*video);
    video->LoadAd(AdRequest{});
    rc.poll = 1;
    a.Poll(0);
    ASSERT_EQ(rc.events, std::vector<std::string>{"1 loaded"});
    ASSERT_TRUE(video->IsLoaded());
    rc.events.clear();
    AdAnswer answer{};
    ASSERT_TRUE(ParseAdAnswer(r.answer, answer));
    a.QueueAnswer(answer, r.seconds);
    video->Show();
    EXPECT_FALSE(video->IsLoaded());  // a shown video is used up
    for (int p = 2; p <= 7; ++p) {
      rc.poll = p;
      // Polls 2 to 7 run at times 0, 1, 2, 3, 5 and 5. The jump at poll 6 makes the answer delayed
      // by five seconds fall due exactly there.
      a.Poll(p - 2 < 1 ? 0 : (p == 6 ? 5 : 1.0 * (p - 2)));
    }
    EXPECT_EQ(rc.events, r.events);
    EXPECT_TRUE(rc.focus);
    EXPECT_FALSE(a.showing());
  }
}

TEST_F(SimulatedAdsTest, NoFillLoadsFailAndReleasedVideosLoseTheirEvents) {
  ads.noFill = true;
  auto video = ads.CreateRewardedAd("unit");
  rec.Attach(*video);
  AdRequest request;
  request.extras["npa"] = "1";
  video->LoadAd(request);
  PollAt(0);
  EXPECT_EQ(rec.events, std::vector<std::string>{"1 failedToLoad No fill"});
  EXPECT_EQ(ads.lastRequest.extras.at("npa"), "1");
  // Showing what is not loaded fails at once.
  video->Show();
  PollAt(0);
  // The prefix 2 shows that the failure came with the second poll and not inside Show, when the
  // counter still stood at 1.
  EXPECT_EQ(rec.events.back(), "2 failedToShow Ad is not ready");

  ads.noFill = false;
  video->LoadAd(AdRequest{});
  PollAt(0);
  ASSERT_TRUE(video->IsLoaded());
  // Ten seconds of delay keep the video open at time 1, so the release below happens while it
  // holds the focus.
  ads.QueueAnswer(AdAnswer::Reward, 10);
  video->Show();
  PollAt(1);
  EXPECT_FALSE(rec.focus);
  EXPECT_EQ(ads.liveVideos(), 1);
  // Released while open: its events are dropped and the focus comes back.
  const std::size_t before = rec.events.size();
  video.reset();
  EXPECT_TRUE(rec.focus);
  EXPECT_EQ(ads.liveVideos(), 0);
  // Time 20 is past the moment the queued reward was due, so an event that survived the release
  // would show up here.
  PollAt(20);
  EXPECT_EQ(rec.events.size(), before);
  EXPECT_EQ(ads.pendingEvents(), 0u);
}

}  // namespace
}  // namespace gw
