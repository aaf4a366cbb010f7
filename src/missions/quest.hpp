#pragma once

// A mission as the quest givers offer it: its kind, reward, number of objectives,
// the templates it places and the group of placement points. One record per mission
// of the scene, shared (not copied) by the givers that offer it and the mission
// manager that runs it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/contracts/quest_type.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class GameObject;

struct Quest {
  // Shown in the offer's log line.
  std::string name;
  // Money paid on completion.
  int reward = 100;
  QuestType questType = QuestType::Eliminar;
  // Objectives to reach; contraband and races overwrite it with their number of
  // checkpoints when they start.
  int ObjectivesNeeded = 0;
  // Enemies, items or contraband items; the first one also names the objective.
  std::vector<Ref<GameObject>> ObjectivesPrefab;
  // A group of placement points (its direct children, in order) or, for contraband
  // and races, of checkpoints.
  Ref<GameObject> spawnPoints;
};

using QuestRef = std::shared_ptr<Quest>;

// A mission record as the scene data gives it.
[[nodiscard]] inline QuestRef MakeQuest(std::string name, QuestType type, int reward, int needed,
                                        std::vector<Ref<GameObject>> prefabs,
                                        Ref<GameObject> points) {
  auto q = std::make_shared<Quest>();
  q->name = std::move(name);
  q->questType = type;
  q->reward = reward;
  q->ObjectivesNeeded = needed;
  q->ObjectivesPrefab = std::move(prefabs);
  q->spawnPoints = std::move(points);
  return q;
}

// The colour of each kind in texts, indicators and item sprites.
struct QuestColor {
  Color Eliminar = Color::red();
  Color Recoger = Color{0, 0.643f, 1, 1};
  Color Transporte = Color{0.035f, 0.725f, 0.004f, 1};
  Color Carrera = Color::yellow();

  [[nodiscard]] const Color& Of(QuestType type) const noexcept {
    switch (type) {
      case QuestType::Recoger:
        return Recoger;
      case QuestType::Transporte:
        return Transporte;
      case QuestType::Carrera:
        return Carrera;
      case QuestType::Eliminar:
        break;
    }
    return Eliminar;
  }
};

// Contraband and races count checkpoints entered in order.
[[nodiscard]] constexpr bool HasCheckPoints(QuestType type) noexcept {
  return type == QuestType::Transporte || type == QuestType::Carrera;
}

}  // namespace gw
