// The city's rating prompt: the canvas "RatingCanvas" with the invitation "RatePanel"
// ("RateNowButton", "RateLaterButton") and the stars "StarsPanel" ("Star1" ...
// "Star5", "ConfirmRateButton"), the store's review card (AppReview, on the simulated
// review service that --review scripts), and the console's `show review`.
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "console/number_text.hpp"
#include "platform/game_object.hpp"
#include "platform/services/simulated_review.hpp"
#include "session/game_session.hpp"
#include "store/app_review.hpp"
#include "store/rating_panel.hpp"

namespace gw::app {
namespace {

// Builds both dialogs under an inactive canvas, fills the prompt's handles and button listeners,
// then activates the canvas so that RatingPanel and AppReview wake with everything in place.
// Registering the panels comes last.
void BuildRating(CityContext& city) {
  Scene& scene = city.scene();
  GameObject& canvas = MakeElement(scene, "RatingCanvas", nullptr);
  // Built inactive, so that the prompt's handles are set when it wakes.
  canvas.SetActive(false);
  Transform* root = &canvas.transform();
  GameObject& container = MakeElement(scene, "RatingPanel", root);
  GameObject& invitation =
      MakePanel(scene, "RatePanel", &container.transform(), {0, 0}, {900, 800});
  GameObject& stars = MakePanel(scene, "StarsPanel", &container.transform(), {0, 0}, {900, 800});

  auto& rating = canvas.AddComponent<RatingPanel>();
  // A city part that gives no time of its own uses 300 seconds.
  rating.timeToFirstRequest = city.Part().value("timeToFirstRequest", 300.f);
  rating.panel = container;
  rating.ratePanel = invitation;
  rating.starsPanel = stars;
  Transform* inv = &invitation.transform();
  rating.titleTMP = MakeLabel(scene, "RatingTitle", inv, "", {0, 300});
  rating.descriptionTMP = MakeLabel(scene, "RatingDescription", inv, "", {0, 100}, {800, 250});
  Button& now = MakeButton(scene, "RateNowButton", inv, "", {-200, -250});
  Button& later = MakeButton(scene, "RateLaterButton", inv, "", {200, -250});
  rating.rateNowTMP = ButtonLabel(now);
  rating.rateLaterTMP = ButtonLabel(later);
  // The invitation's two answers go to the prompt itself: rating now brings up the stars, later
  // closes the prompt.
  now.onClick.AddListener(rating, [](RatingPanel& r) { r.ShowStarsPanel(true); });
  later.onClick.AddListener(rating, [](RatingPanel& r) { r.ShowRatingPanel(false); });

  Transform* st = &stars.transform();
  for (int i = 1; i <= 5; ++i) {
    // The stars are spaced 160 apart around the panel's middle: star 1 at x = -320, star 3 at 0
    // and star 5 at 320.
    Button& star = MakeButton(scene, "Star" + std::to_string(i), st, "",
                              {-320.f + 160.f * static_cast<float>(i - 1), 150}, {140, 140});
    // The images are appended from left to right, so their order must stay that of the star
    // numbers.
    rating.starImg.emplace_back(star.gameObject().GetComponent<Image>());
    // The number is captured by value because the loop variable is gone when the click comes.
    // RateApp receives 1 to 5, not a list index counted from 0.
    star.onClick.AddListener(rating, [i](RatingPanel& r) { r.RateApp(i); });
  }
  rating.starEnabled = Sprite{"starEnabled"};
  rating.starDisabled = Sprite{"starDisabled"};
  rating.colorEnabled = Color{1, 0.82f, 0.2f, 1};
  rating.colorDisabled = Color{0.45f, 0.45f, 0.45f, 1};
  Button& confirm = MakeButton(scene, "ConfirmRateButton", st, "", {0, -250});
  rating.confirmButton = confirm;
  rating.confirmTMP = ButtonLabel(confirm);
  confirm.onClick.AddListener(rating, [](RatingPanel& r) { r.ConfirmRate(); });

  // The review card's component shares the prompt's canvas, so both exist for exactly as long as
  // that canvas does.
  canvas.AddComponent<AppReview>();
  canvas.SetActive(true);

  GameSession& s = city.session();
  s.AddPanel("RatePanel", invitation, PanelOptions(kLayerDialog).Covering().Screen("RatePanel"));
  s.AddPanel("StarsPanel", stars, PanelOptions(kLayerDialog).Covering().Screen("StarsPanel"));
}

// Looks at each panel's own active flag, the invitation first, so it wins if both are on. With 4
// stars picked and a usable confirm button the result is "stars shown (4 chosen, confirm on)"; a
// rate of 0 reads "none chosen".
std::string PanelState(const RatingPanel& r) {
  if (r.ratePanel && r.ratePanel->activeSelf()) return "invitation shown";
  if (r.starsPanel && r.starsPanel->activeSelf())
    return "stars shown (" + (r.rate > 0 ? std::to_string(r.rate) + " chosen" : "none chosen") +
           ", confirm " + (r.confirmButton && r.confirmButton->IsInteractable() ? "on" : "off") +
           ")";
  return "hidden";
}

void ShowReview(GameSession& s, Output& out) {
  // A scene without the rating canvas has no instance, and the topic then ends after one line.
  RatingPanel* r = RatingPanel::instance;
  if (!r) {
    out.Line("no rating prompt in this scene");
    return;
  }
  out.Line(std::string("reviewed: ") + (r->reviewed ? "yes" : "no"));
  // The total already contains the saved part, which is subtracted below to get the time in this
  // city: 150 s in total with 120 s saved prints 120 and 30.
  const double played = r->timePlayed();
  out.Line("play time: " + Decimals(r->savedTimePlayed) + " s saved + " +
           Decimals(played - static_cast<double>(r->savedTimePlayed)) +
           " s since the city loaded (asks from " + Decimals(r->timeToFirstRequest, 0) + " s)");
  out.Line("panel: " + PanelState(*r));
  std::string requests = "requests: " + std::to_string(r->scheduledRequests()) + " scheduled";
  // The time to the next request is asked for only when one is scheduled, as there is none to
  // measure otherwise.
  if (r->scheduledRequests() > 0) requests += " (next in " + Decimals(r->nextRequestIn()) + " s)";
  out.Line(requests + ", " + std::to_string(r->invitationsShown()) + " shown");
  // The card component may be missing even when the prompt exists; it then counts as 0 started and
  // not running.
  const AppReview* app = AppReview::instance;
  std::string card = "review card: " + std::to_string(app ? app->reviewsStarted() : 0) + " started";
  if (app && app->running()) card += " (running)";
  out.Line(card);
  // The service is registered under its interface, but the counters belong to the simulated one.
  // With another service, or none, the cast gives null and this line is left out.
  if (auto* sim = dynamic_cast<SimulatedReview*>(s.world().services().Get<ReviewService>()))
    out.Line("store calls: " + std::to_string(sim->requestCalls) + " flow requests, " +
             std::to_string(sim->launchCalls) + " launches, " + std::to_string(sim->cardsShown) +
             " cards shown, last answer " + std::string(ToString(sim->lastError)) + " (answers " +
             std::string(ToString(sim->answer)) + ")");
}

// The constant exists for the call that initialises it, which registers the builder during static
// initialisation, before the city is built.
const bool kRatingCityPart = RegisterCityPart("rating", BuildRating, kCityOrderDefault + 2);

const bool kRatingCityCommands = RegisterCommands([](Console&, GameSession& s) {
  s.AddShowTopic("review",
                 "the rating prompt: reviewed, play time, the panel, scheduled requests, the "
                 "store's review calls",
                 [&s](Output& o) { ShowReview(s, o); });
});

}  // namespace
}  // namespace gw::app
