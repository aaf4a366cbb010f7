#include "missions/quest_objective.hpp"

#include "missions/quest_system.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "text/translate.hpp"

namespace gw {

void QuestObjective::Start() {
  QuestSystem* qs = QuestSystem::instance;
  const bool running = qs && qs->curQuest;
  if (!target) {
    OffScreenTarget& t = gameObject().AddComponent<OffScreenTarget>();
    if (running) t.targetColor = qs->questColor.Of(qs->curQuest->questType);
    target = t;
  }
  if (running && HasCheckPoints(qs->curQuest->questType)) isCheckPoint = true;
  // The kit's health events stay with the unit they were added on (copies start with
  // none), so each placed enemy follows its own death here.
  if (!boundDeath_)
    if (HealthController* health = GetComponentInParent<HealthController>()) {
      boundDeath_ = true;
      health->onDead.push_back([self = Ref<QuestObjective>(*this)](HealthController&) {
        if (self) self->ObjectiveCount();
      });
    }
}

void QuestObjective::OnTriggerEnter(Collider& other) {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs || !qs->curQuest || !isCheckPoint || !other.CompareTag("Player")) return;
  if (qs->curQuest->questType != QuestType::Carrera && other.gameObject().layer() != kHeroLayer)
    return;
  // Only the active checkpoint counts, once the checkpoints are placed: a volume
  // entered before placement, a second collider of the same pass, or a checkpoint
  // out of turn is ignored.
  if (qs->activeCheckPoint() != &gameObject()) return;
  ObjectiveCount();
}

void QuestObjective::ObjectiveCount() {
  if (QuestSystem* qs = QuestSystem::instance) qs->ObjectiveCount();
  DisableObject();
}

void QuestObjective::DisableObject() {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs || !qs->curQuest) return;
  switch (qs->curQuest->questType) {
    case QuestType::Transporte:
    case QuestType::Carrera:
      gameObject().SetActive(false);
      break;
    case QuestType::Eliminar:
      if (target) scene().Destroy(*target);
      target = nullptr;
      break;
    case QuestType::Recoger:
      break;
  }
}

std::string QuestObjective::NameInLanguage() const {
  const auto id = static_cast<std::size_t>(Translate::ID);
  if (id < nombre.size()) return nombre[id];
  return nombre.empty() ? std::string() : nombre.front();
}

}  // namespace gw
