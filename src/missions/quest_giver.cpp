#include "missions/quest_giver.hpp"

#include "missions/quest_objective.hpp"
#include "missions/quest_system.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace gw {

void QuestGiver::Start() {
  isCarrera = !quests.empty() && quests.front() && quests.front()->questType == QuestType::Carrera;
}

bool QuestGiver::IsHero(const Collider& other) const {
  if (!other.CompareTag("Player")) return false;
  return isCarrera || other.gameObject().layer() == QuestObjective::kHeroLayer;
}

void QuestGiver::OnTriggerEnter(Collider& other) {
  if (IsHero(other)) PlayerDetected();
}

void QuestGiver::OnTriggerStay(Collider& other) {
  if (IsHero(other)) insideQuestGiver = true;
}

void QuestGiver::OnTriggerExit(Collider& other) {
  if (IsHero(other)) Leave();
}

void QuestGiver::OnDisable() {
  Leave();
}

void QuestGiver::Leave() {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs || !qs->questGiverPanel.Panel) {
    insideQuestGiver = false;
    return;
  }
  // Only the giver whose offer is open closes the panel (and gives the time back):
  // leaving a neighbour's volume leaves another giver's offer alone.
  const bool ownOffer = !qs->curQuestGiver || qs->curQuestGiver == this;
  if (ownOffer && qs->questGiverPanel.Panel->activeSelf()) ShowQuestPanel(false);
  insideQuestGiver = false;
  if (ownOffer) qs->curQuestGiver = nullptr;
}

void QuestGiver::PlayerDetected() {
  if (insideQuestGiver) return;
  insideQuestGiver = true;
  if (!SelectedQuest && !quests.empty())
    SelectedQuest = quests[static_cast<std::size_t>(
        world().random().Range(0, static_cast<int>(quests.size())))];
  ShowQuestPanel(true);
}

void QuestGiver::ShowQuestPanel(bool value) {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs) return;
  if (value) {
    qs->PlaySound(qs->openPanelClip, 1.f);
    qs->curQuestGiver = this;
    qs->PrepareQuestPanel(SelectedQuest, {}, {});
  }
  world().SetTimeScale(value ? 0.f : 1.f);
  if (qs->questGiverPanel.Panel) qs->questGiverPanel.Panel->SetActive(value);
}

void QuestGiver::AcceptQuestButton(bool value) {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs) return;
  if (value) {
    qs->PlaySound(qs->buttonClip, 1.f);
    if (qs->lastQuestGiver) qs->ResetLastQuestGiver();
    qs->lastQuestGiver = insideQuestGiver ? this : nullptr;
    if (insideQuestGiver) {
      const QuestRef quest = SelectedQuest;
      qs->StartQuest(quest);
      gameObject().SetActive(false);
    } else {
      qs->ClearQuest();
    }
  } else {
    qs->PlaySound(qs->closePanelClip, 1.f);
  }
  ShowQuestPanel(false);
}

bool QuestGiver::HeroInVolume() {
  Physics& physics = Physics::Of(world());
  for (Collider* volume : gameObject().GetComponents<Collider>()) {
    if (!volume->isTrigger || !volume->isActiveAndEnabled()) continue;
    const Bounds b = volume->bounds();
    for (Collider* other : physics.OverlapBox(b.center, b.extents, kIdentity, Physics::AllLayers,
                                              QueryTriggerInteraction::Collide))
      if (other != volume && IsHero(*other)) return true;
  }
  return false;
}

void QuestGiver::ReactivateQuestGiver() {
  SelectedQuest = nullptr;
  // A giver that comes back while the hero still stands in it (he was paid or failed
  // right there) waits for him to leave and come back, as after a declined offer,
  // instead of opening its next offer under his feet.
  insideQuestGiver = gameObject().activeInHierarchy() && HeroInVolume();
  if (QuestSystem* qs = QuestSystem::instance)
    if (qs->lastQuestGiver == this) qs->lastQuestGiver = nullptr;
}

}  // namespace gw
