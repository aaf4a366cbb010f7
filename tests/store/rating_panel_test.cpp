/*
 * Tests when the rating prompt appears, how a star choice is confirmed and when the store's review
 * is asked for. LoadCity installs a simulated review service, then builds the panel as scene 1
 * loads, so play time counts from there. A rewarding moment goes in through the Rating contract;
 * the panel refuses it at once or schedules a request that falls due 5 s later. Confirming a
 * rating sets reviewed, which also keeps pending requests from opening the panel, and from 4 stars
 * on AppReview runs the request and launch steps.
 */
#include "store/rating_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/contracts/rating.hpp"
#include "platform/game_object.hpp"
#include "platform/io/scene_manager.hpp"
#include "platform/scene.hpp"
#include "platform/services/simulated_review.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/text.hpp"
#include "store/app_review.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// The rating prompt in a city (scene 1) that loads after `beforeCity` seconds in the
// first scene, with the store's review simulated.
class RatingPanelTest : public WorldTest {
 protected:
  void LoadCity(double beforeCity = 0) {
    auto simulated = std::make_unique<SimulatedReview>();
    // The world's services own the simulator once it is moved, so this plain pointer is kept for
    // setting its answer and reading its counters.
    review = simulated.get();
    world.services().Set<ReviewService>(std::move(simulated));
    SceneManager& scenes = SceneManager::Install(world);
    // The panel is built by the scene load itself, so seconds run before it belong to the first
    // scene.
    scenes.RegisterScene(1, [this](World&) { Build(); });
    Seconds(beforeCity);
    ASSERT_TRUE(scenes.LoadScene(1));
    Frame();
  }

  void Build() {
    GameObject& host = scene().Create("RatingPanel");
    // Off until the references are set, so that the components start with a complete panel.
    host.SetActive(false);
    GameObject& panel = scene().Create("RatingCanvas", &host.transform());
    GameObject& invitation = scene().Create("RatePanel", &panel.transform());
    GameObject& stars = scene().Create("StarsPanel", &panel.transform());
    rating = &host.AddComponent<RatingPanel>();
    rating->panel = panel;
    rating->ratePanel = invitation;
    rating->starsPanel = stars;
    rating->titleTMP = scene().Create("Title", &invitation.transform()).AddComponent<Text>();
    for (int i = 0; i < 5; ++i)
      rating->starImg.emplace_back(
          scene().Create("Star" + std::to_string(i + 1), &stars.transform()).AddComponent<Image>());
    rating->starEnabled = Sprite{"starOn"};
    rating->starDisabled = Sprite{"starOff"};
    rating->colorEnabled = Color{1, 0.8f, 0, 1};
    rating->colorDisabled = Color{0.5f, 0.5f, 0.5f, 1};
    confirm = &scene().Create("Confirm", &stars.transform());
    rating->confirmButton = confirm->AddComponent<Button>();
    rating->confirmTMP = scene().Create("ConfirmLabel", &confirm->transform()).AddComponent<Text>();
    appReview = &host.AddComponent<AppReview>();
    host.SetActive(true);
  }

  [[nodiscard]] bool Invited() const { return rating->ratePanel->activeSelf(); }
  [[nodiscard]] int Logged(std::string_view line) {
    int n = 0;
    for (const std::string& l : world.log().Lines()) n += l == line;
    return n;
  }
  // Rate now, choose stars, confirm.
  void Rate(int stars) {
    rating->ShowStarsPanel(true);
    rating->RateApp(stars);
    rating->ConfirmRate();
  }

  SimulatedReview* review = nullptr;
  RatingPanel* rating = nullptr;
  AppReview* appReview = nullptr;
  GameObject* confirm = nullptr;
};

TEST_F(RatingPanelTest, AsksFiveSecondsAfterAMomentOnceTheCityHasBeenPlayedLongEnough) {
  // Time before the city loads does not count.
  LoadCity(400);
  EXPECT_FALSE(rating->panel->activeSelf()) << "both panels start hidden";
  Seconds(10);
  Call(Rating::Of(world).checkRequestReview);
  Seconds(6);
  EXPECT_FALSE(Invited()) << "10 s into the city is too early";
  // A moment that comes too early is refused outright, not kept for later.
  EXPECT_EQ(rating->scheduledRequests(), 0);

  // 16 s have gone by in the city (10 + 6), so this brings the total to 300.5 s, just past the 300
  // s needed.
  Seconds(300 - 16 + 0.5);
  Call(Rating::Of(world).checkRequestReview);
  EXPECT_EQ(rating->scheduledRequests(), 1);
  Seconds(4.9);
  EXPECT_FALSE(Invited()) << "at 4.9 s";
  Seconds(0.1);
  EXPECT_TRUE(Invited()) << "at 5 s";
  EXPECT_TRUE(rating->panel->activeSelf());
  EXPECT_EQ(rating->titleTMP->text, "Rate us!");

  // Rate Later hides it and zeroes the carried play time; the next moment asks again.
  rating->savedTimePlayed = 42;
  rating->ShowRatingPanel(false);
  EXPECT_FALSE(rating->panel->activeSelf());
  EXPECT_EQ(rating->savedTimePlayed, 0.f);
  // The city's own time is already above 300 s, so zeroing the carried time does not hold back the
  // next ask.
  Call(Rating::Of(world).checkRequestReview);
  Seconds(5.1);
  EXPECT_TRUE(Invited()) << "asked again after Rate Later";
  EXPECT_EQ(rating->invitationsShown(), 2);
}

TEST_F(RatingPanelTest, CarriedPlayTimeCountsTowardsTheFirstAsk) {
  LoadCity();
  // As the save record loads it through the contract.
  *Ask(Rating::Of(world).savedTimePlayed, nullptr) = 295;
  // 295 carried + 6 played = 301 s, enough although 6 s alone would be refused.
  Seconds(6);
  Call(Rating::Of(world).checkRequestReview);
  Seconds(5.1);
  EXPECT_TRUE(Invited());
}

struct StarsCase {
  int stars;
  bool review;  // the store's review card is asked for
};
class RatingStarsTest : public RatingPanelTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(RatingStarsTest, ConfirmWaitsForAStarAndEveryConfirmedRatingEndsTheAsking) {
  const StarsCase c = GetParam();
  LoadCity();
  rating->ShowStarsPanel(true);
  EXPECT_FALSE(rating->ratePanel->activeSelf());
  EXPECT_TRUE(rating->starsPanel->activeSelf());
  EXPECT_EQ(rating->confirmTMP->text, "Accept");
  EXPECT_EQ(ui::Click(*confirm), ui::PointerResult::NotInteractable) << "no star chosen yet";
  rating->RateApp(c.stars);
  EXPECT_TRUE(rating->confirmButton->IsInteractable());
  // With 3 stars, indexes 0 to 2 are lit and 3 and 4 are dark; the green channel, 0.8 against 0.5,
  // tells the two colours apart.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rating->starImg[static_cast<std::size_t>(i)]->sprite.name,
              i < c.stars ? "starOn" : "starOff");
    EXPECT_EQ(rating->starImg[static_cast<std::size_t>(i)]->color.g, i < c.stars ? 0.8f : 0.5f);
  }
  rating->ConfirmRate();
  EXPECT_TRUE(rating->reviewed);
  EXPECT_TRUE(*Ask(Rating::Of(world).reviewed, nullptr));
  EXPECT_FALSE(rating->panel->activeSelf());
  EXPECT_EQ(Logged("App review"), c.review ? 1 : 0);
  Seconds(0.9);
  EXPECT_EQ(review->requestCalls, 0) << "the flow waits 1 s";
  // 0.9 + 0.2 = 1.1 s passes the wait; the two frames let the request and then the launch finish.
  Seconds(0.2);
  Frames(2);
  EXPECT_EQ(review->requestCalls, c.review ? 1 : 0);
  EXPECT_EQ(review->launchCalls, c.review ? 1 : 0);
  EXPECT_EQ(review->cardsShown, c.review ? 1 : 0);

  // Play time is long enough by now, so a refusal can come from reviewed alone; both the contract
  // and the direct call are tried.
  Seconds(300);
  Call(Rating::Of(world).checkRequestReview);
  rating->RequestReview();
  Seconds(6);
  EXPECT_FALSE(Invited()) << "never asked once rated";
  EXPECT_EQ(rating->scheduledRequests(), 0);
}

// 3 and 4 sit on either side of the limit for asking the store; 1 and 5 are the ends of the scale.
INSTANTIATE_TEST_SUITE_P(Stars, RatingStarsTest,
                         ::testing::Values(StarsCase{1, false}, StarsCase{3, false},
                                           StarsCase{4, true}, StarsCase{5, true}));

struct ErrorCase {
  ReviewAnswer answer;
  const char* logged;
  // 0 when the request already fails, 1 when the launch itself fails; no card is shown in either
  // case.
  int launches;
};
class RatingErrorTest : public RatingPanelTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RatingErrorTest, ReviewErrorsAreLoggedByName) {
  const ErrorCase c = GetParam();
  LoadCity();
  // Set before rating, because the flow reaches the simulator about 1 s after the confirm.
  review->answer = c.answer;
  Rate(5);
  Seconds(2);
  EXPECT_EQ(Logged(c.logged), 1);
  EXPECT_EQ(review->requestCalls, 1);
  EXPECT_EQ(review->launchCalls, c.launches);
  EXPECT_EQ(review->cardsShown, 0);
  EXPECT_FALSE(appReview->running());
  EXPECT_FALSE(appReview->reviewInfo.has_value()) << "the information is dropped";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RatingErrorTest,
    ::testing::Values(ErrorCase{ReviewAnswer::RequestFail,
                                "Request Flow Operation Error: ErrorRequestingFlow", 0},
                      ErrorCase{ReviewAnswer::LaunchFail,
                                "Lanch Flow Operation Error: ErrorLaunchingFlow", 1}));

TEST_F(RatingPanelTest, AnEarlierMomentDoesNotReopenTheAskingOnceRated) {
  LoadCity();
  Seconds(300);
  // Two rewarding moments 3 s apart; the first invitation is rated 4 stars within 2 s.
  Call(Rating::Of(world).checkRequestReview);
  Seconds(3);
  Call(Rating::Of(world).checkRequestReview);
  EXPECT_EQ(rating->scheduledRequests(), 2);
  // Counted from the first moment, the requests fall due at 5 s and 8 s: this reaches 5.05 s, and
  // the rating at 6.05 s falls between them.
  Seconds(2.05);
  ASSERT_TRUE(Invited());
  Seconds(1);
  Rate(4);
  // Looked at frame by frame, since a panel that opened and closed again would escape a single
  // check at the end.
  for (int i = 0; i < 10 * 60; ++i) {
    Frame();
    ASSERT_FALSE(rating->panel->activeSelf()) << "frame " << i;
  }
  EXPECT_EQ(rating->invitationsShown(), 1);
  EXPECT_EQ(review->cardsShown, 1);
}

TEST_F(RatingPanelTest, ADueRequestDoesNotStackOnAShownPanel) {
  LoadCity();
  Seconds(300);
  Call(Rating::Of(world).checkRequestReview);
  Seconds(1);
  Call(Rating::Of(world).checkRequestReview);
  // The requests fall due at 5 s and 6 s; this stops at 5.1 s, and the 1.5 s below run to 6.6 s,
  // past the second.
  Seconds(4.1);
  ASSERT_TRUE(Invited());
  rating->ShowStarsPanel(true);
  rating->RateApp(2);
  Seconds(1.5);
  EXPECT_FALSE(Invited()) << "the second request found the stars shown";
  EXPECT_TRUE(rating->starsPanel->activeSelf());
  EXPECT_EQ(rating->rate, 2) << "the choice in progress is kept";
  EXPECT_EQ(rating->invitationsShown(), 1);
}

}  // namespace
}  // namespace gw::test
