/*
 * Decides when to invite the player to rate and leads them through the two panels.
 * CheckRequestReview, reached through the contract that Link fills in, records due times in
 * requestsDue_; Update removes the due ones and calls RequestReview for each. After the invitation
 * come the stars panel, RateApp and ConfirmRate, which sets reviewed and so blocks later requests.
 */
#include "store/rating_panel.hpp"

#include <algorithm>

#include "core/contracts/rating.hpp"
#include "core/save_game.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/io/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "store/app_review.hpp"
#include "text/translate.hpp"

namespace gw {

// The callbacks capture nothing and look up instance on each call, so they outlive the panel: with
// no instance the two fields are answered with null and a request does nothing.
void RatingPanel::Link(World& world) {
  Rating& rating = Rating::Of(world);
  rating.reviewed = []() -> bool* { return instance ? &instance->reviewed : nullptr; };
  rating.savedTimePlayed = []() -> float* {
    return instance ? &instance->savedTimePlayed : nullptr;
  };
  rating.checkRequestReview = [] {
    if (instance) instance->CheckRequestReview();
  };
}

void RatingPanel::Awake() {
  instance = this;
  Link(world());
}

void RatingPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RatingPanel::Start() {
  ShowRatingPanel(false);
  ShowStarsPanel(false);
}

// Without a scene manager the world's game time stands in for the time since loading.
double RatingPanel::timePlayed() const {
  World& w = world();
  const SceneManager* scenes = SceneManager::Of(w);
  const double sinceLoad = scenes ? scenes->timeSinceSceneLoad() : w.time().time;
  return static_cast<double>(savedTimePlayed) + sinceLoad;
}

double RatingPanel::nextRequestIn() const {
  if (requestsDue_.empty()) return 0;
  World& w = world();
  const double next = *std::min_element(requestsDue_.begin(), requestsDue_.end());
  // Clamped, so a request that is overdue but not yet handled by Update gives 0 rather than a
  // negative time.
  return std::max(0.0, next - w.time().time);
}

void RatingPanel::CheckRequestReview() {
  if (reviewed) return;
  // With 250 s saved and the default threshold of 300, requests are accepted from 50 s after
  // loading. Each accepted call adds its own entry.
  if (static_cast<double>(timeToFirstRequest) <= timePlayed())
    requestsDue_.push_back(world().time().time + kRequestDelay);
}

void RatingPanel::Update() {
  if (requestsDue_.empty()) return;
  const double now = world().time().time;
  // Each due request runs once; one that shows the invitation makes the others no-ops.
  const auto due = std::partition(requestsDue_.begin(), requestsDue_.end(),
                                  [now](double at) { return now + 1e-6 < at; });
  // The partition leaves future times in front and due ones at the tail, which is counted here.
  // The 1e-6 margin keeps a tiny rounding error from delaying a request by a frame.
  const auto count = std::distance(due, requestsDue_.end());
  // Erased before the requests run, so no iterator into the vector is held across those calls.
  requestsDue_.erase(due, requestsDue_.end());
  for (std::ptrdiff_t i = 0; i < count; ++i) RequestReview();
}

void RatingPanel::RequestReview() {
  // The prompt is asked for once: not after a rating, not over a panel already shown.
  const bool showing =
      (ratePanel && ratePanel->activeSelf()) || (starsPanel && starsPanel->activeSelf());
  if (reviewed || showing) return;
  ++invitations_;
  ShowRatingPanel(true);
}

void RatingPanel::ShowRatingPanel(bool value) {
  if (value) {
    menu::PlayClip(&InventarioAudio::openInventory);
    menu::SetText(titleTMP, Translate::Text(Translate::_ratingPanelTitle));
    menu::SetText(descriptionTMP, Translate::Text(Translate::_ratingPanelDescription));
    menu::SetText(rateNowTMP, Translate::Text(Translate::_ratingPanelRateNow));
    menu::SetText(rateLaterTMP, Translate::Text(Translate::_ratingPanelRateLater));
  } else {
    menu::PlayClip(&InventarioAudio::closeInventory);
    savedTimePlayed = 0;
  }
  menu::Show(ratePanel, value);
  menu::Show(panel, value);
}

// Lights the first stars up to the count: 3 lights indexes 0 to 2, and 0 lights none.
void RatingPanel::PaintStars(int lit) {
  for (std::size_t i = 0; i < starImg.size(); ++i) {
    Image* star = starImg[i].get();
    if (!star) continue;
    const bool on = static_cast<int>(i) < lit;
    star->sprite = on ? starEnabled : starDisabled;
    star->color = on ? colorEnabled : colorDisabled;
  }
}

void RatingPanel::ShowStarsPanel(bool value) {
  if (value) {
    menu::SetText(confirmTMP, Translate::Text(Translate::_accept));
    PaintStars(0);
    // Must come before the Show calls below: it also hides the container that both panels share,
    // which is then shown again for the stars.
    ShowRatingPanel(false);
    if (confirmButton) confirmButton->interactable = false;
  } else {
    SaveGame::Request();
  }
  menu::Show(starsPanel, value);
  menu::Show(panel, value);
}

void RatingPanel::RateApp(int value) {
  menu::PlayClip(&InventarioAudio::button);
  rate = value;
  PaintStars(value);
  if (confirmButton) confirmButton->interactable = true;
}

void RatingPanel::ConfirmRate() {
  menu::PlayClip(&InventarioAudio::button);
  if (rate > 3) {
    world().log().Write("App review");
    if (AppReview* review = AppReview::instance) review->ShowReview();
  }
  // Set before the panel closes, because closing it already requests a save.
  reviewed = true;
  ShowStarsPanel(false);
  SaveGame::Request();
}

}  // namespace gw
