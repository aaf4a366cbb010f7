#pragma once

// The marker on each enemy, item and checkpoint of a mission. On its first frame it
// adds a coloured off-screen indicator target (the running mission's kind colour) and
// starts following its unit's death; a checkpoint counts when the hero enters its
// volume, an item when it is picked up (its template binds the pickup event to
// ObjectiveCount).

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/kit/off_screen_indicator.hpp"
#include "platform/object.hpp"

namespace gw {

class QuestObjective : public Behaviour {
 public:
  QuestObjective() = default;
  // A copy has no indicator and follows no death yet (its own first frame adds them).
  QuestObjective(const QuestObjective& other)
      : Behaviour(other), nombre(other.nombre), isCheckPoint(other.isCheckPoint) {}

  // The objective's name, one entry per language (the enemies' plural name).
  std::vector<std::string> nombre;
  // Set on the first frame for contraband and races.
  bool isCheckPoint = false;
  // The indicator target added on the first frame.
  Ref<OffScreenTarget> target;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // The objective is reached: counts it, then disables it.
  void ObjectiveCount();
  // A reached checkpoint goes, an enemy loses its indicator, an item stays as it is.
  void DisableObject();
  // nombre in the current language (English when that entry is missing).
  [[nodiscard]] std::string NameInLanguage() const;

  // The hero's layer; while he drives, a part of the car also has it.
  static constexpr int kHeroLayer = 8;

 private:
  bool boundDeath_ = false;
};

}  // namespace gw
