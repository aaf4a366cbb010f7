#pragma once

// The rating prompt, one per city. After enough play (savedTimePlayed plus the game
// time since the city loaded reaches timeToFirstRequest), each rewarding moment
// (production collected, a chest or safe emptied, a mission reward, a skin bought)
// schedules an invitation 5 s of game time later. The invitation offers "Rate Now"
// (the five stars and a confirm button) or "Rate Later" (hidden, asked again at the
// next moment). A confirmed rating ends the asking for good; four or five stars also
// open the store's review card (AppReview).
//
// Life: not reviewed -> invitation shown -> (rate later) hidden / (rate now) stars
// shown -> star chosen (confirm enabled) -> confirmed: reviewed. A scheduled
// invitation that comes due while reviewed, or while either panel shows, does
// nothing, so an earlier moment never reopens or stacks the prompt.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class Button;
class Image;
class Text;
class World;

class RatingPanel : public Behaviour {
 public:
  // The single instance: set when created, cleared when destroyed.
  static inline RatingPanel* instance = nullptr;

  // The stars chosen, 1 to 5 (0 before a choice).
  int rate = 0;
  // The common container of both panels, the invitation and its texts.
  Ref<GameObject> panel;
  Ref<GameObject> ratePanel;
  Ref<Text> titleTMP, descriptionTMP, rateNowTMP, rateLaterTMP;
  Ref<GameObject> starsPanel;
  // The five star images, in order.
  std::vector<Ref<Image>> starImg;
  Ref<Text> confirmTMP;
  Sprite starEnabled, starDisabled;
  Color colorEnabled = Color::white();
  Color colorDisabled = Color::white();
  Ref<Button> confirmButton;
  // Seconds of play before the first invitation.
  float timeToFirstRequest = 300;
  // A rating was confirmed: never ask again (kept by the save record).
  bool reviewed = false;
  // Play time carried over by the save record, seconds.
  float savedTimePlayed = 0;

  // Becomes the single instance and answers the rating contract.
  void Awake() override;
  // Both panels hidden, with their side effects (sounds, play time 0, a save request).
  void Start() override;
  // Runs the scheduled invitations that are due.
  void Update() override;
  void OnDestroy() override;

  // A rewarding moment: schedules an invitation 5 s later when the play time is due.
  void CheckRequestReview();
  // Shows the invitation, unless reviewed or a panel already shows.
  void RequestReview();
  void ShowRatingPanel(bool value);
  void ShowStarsPanel(bool value);
  // A star was tapped (1 to 5).
  void RateApp(int value);
  void ConfirmRate();

  // savedTimePlayed plus the game time since the city loaded.
  [[nodiscard]] double timePlayed() const;
  // The invitations scheduled and not yet due.
  [[nodiscard]] int scheduledRequests() const noexcept {
    return static_cast<int>(requestsDue_.size());
  }
  // Game seconds until the next scheduled invitation (0 when none).
  [[nodiscard]] double nextRequestIn() const;
  // Invitations shown since the city loaded.
  [[nodiscard]] int invitationsShown() const noexcept { return invitations_; }

  // Answers the world's rating contract through the single instance.
  static void Link(World& world);

  static constexpr float kRequestDelay = 5.f;

 private:
  void PaintStars(int lit);
  // Game times at which scheduled invitations come due.
  std::vector<double> requestsDue_;
  int invitations_ = 0;
};

}  // namespace gw
