// The rating prompt from the console: asked 5 s after a rewarding moment once five
// minutes have been played, the confirm button waiting for a star, the store's review
// card, and a failing store (a restart that never asks again: traversal_e2e_test).
#include "e2e/game_runner.hpp"

namespace gw::test {
namespace {

class RatingRunTest : public GameRunner {};

TEST_F(RatingRunTest, FiveStarsFiveSecondsAfterAChestOnceFiveMinutesArePlayed) {
  const std::string script =
      "tap AcceptButton\nwait 3\ntap PlayButton\n"
      "goto CommonChest\nwait 3\nshow review\ntap LootClaimButton\n"
      // The next chest opens 1.25 s after he walks onto it: the invitation is due 5 s
      // after that.
      "wait 300\ngoto CommonChest\nwait 3\nshow review\ntap LootClaimButton\nwait 3.15\n"
      "show review\nwait 0.2\nshow review\nshow panels\n"
      "tap RateNowButton\ntap ConfirmRateButton\ntap Star5\ntap ConfirmRateButton\nwait 2\n"
      "show review\nquit\n";
  const GameOutput r = Play(script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Too early: no request scheduled.
  EXPECT_TRUE(Shown(r.out, "review", 0).find("panel: hidden\nrequests: 0 scheduled, 0 shown") !=
              std::string::npos)
      << r.out;
  // Past 300 s the chest asks 5 s later, not at 4.9 s.
  EXPECT_TRUE(Shown(r.out, "review", 1).find("requests: 1 scheduled (next in 3.25 s)") !=
              std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "review", 2).find("panel: hidden\nrequests: 1 scheduled") !=
              std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "review", 3).find("panel: invitation shown") != std::string::npos)
      << r.out;
  EXPECT_TRUE(r.Has("[screen] RatePanel")) << r.out;
  EXPECT_TRUE(Shown(r.out, "panels", 0).find("Rate us!") != std::string::npos) << r.out;
  // Confirm refuses before a star.
  EXPECT_TRUE(r.Has("ConfirmRateButton is not interactable")) << r.out;
  const std::string rated = Shown(r.out, "review", 4);
  EXPECT_TRUE(rated.find("reviewed: yes") != std::string::npos) << r.out;
  EXPECT_TRUE(rated.find("1 flow requests, 1 launches, 1 cards shown, last answer NoError") !=
              std::string::npos)
      << r.out;
}

TEST_F(RatingRunTest, AFailingStoreIsLoggedByNameAndItsRecordingReplaysIt) {
  const std::string recording = (dir / "failing-store.txt").string();
  const GameOutput r = Play(
      "tap AcceptButton\nwait 3\ntap PlayButton\nwait 300\ngoto CommonChest\nwait 3\n"
      "tap LootClaimButton\nwait 3.5\ntap RateNowButton\ntap Star4\ntap ConfirmRateButton\n"
      "wait 2\nshow review\nshow log 3\nquit\n",
      "--review request-fail --record " + Quote(recording));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("Request Flow Operation Error: ErrorRequestingFlow")) << r.out;
  EXPECT_TRUE(Shown(r.out, "review", 0).find("1 flow requests, 0 launches") != std::string::npos)
      << r.out;

  // The recording keeps the store's answer, so the replay fails the same way.
  const GameOutput replay =
      Exec(Quote(GRALLWICK_BIN) + " --replay " + Quote(recording) + " --verify < /dev/null 2>&1");
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_TRUE(replay.Has("Replay verified")) << replay.out;
  EXPECT_TRUE(replay.Has("Request Flow Operation Error: ErrorRequestingFlow")) << replay.out;
}

}  // namespace
}  // namespace gw::test
