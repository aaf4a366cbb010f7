#pragma once

// A quest giver in the city: a trigger volume that offers one of its missions. When
// the hero walks in it picks one at random (and keeps offering that one until it has
// been played), pauses the game and opens the offer panel; accepting starts the
// mission and hides the giver until the mission ends.
//
// Life: idle (nothing chosen) → offering (hero inside, panel open, game paused) →
// declined (choice kept, panel closed; the hero must leave and come back) or running
// (hidden while its mission runs) → idle again through ResetLastQuestGiver (rewarded,
// failed, or replaced by another giver's mission).

#include <vector>

#include "missions/quest.hpp"
#include "platform/behaviour.hpp"

namespace gw {

class QuestGiver : public Behaviour {
 public:
  // The missions offered; the first one decides isCarrera.
  std::vector<QuestRef> quests;
  // The mission offered now; none until the hero first arrives.
  QuestRef SelectedQuest;
  // The hero is inside the volume.
  bool insideQuestGiver = false;
  // Set on the first frame: the first mission is a race, so any collider tagged
  // "Player" (the car the hero drives) opens the offer.
  bool isCarrera = false;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void PlayerDetected();
  void ShowQuestPanel(bool value);
  // The offer: accepted (true) or declined (false).
  void AcceptQuestButton(bool value);
  // Forgets the offered mission: the next visit chooses anew.
  void ReactivateQuestGiver();
  // Whether a collider that counts as the hero is inside the giver's volume now.
  [[nodiscard]] bool HeroInVolume();

  // Whether a collider counts as the hero for this giver.
  [[nodiscard]] bool IsHero(const Collider& other) const;

 private:
  void Leave();
};

}  // namespace gw
