#pragma once

// The daily tasks panel of the main menu: five tasks for the day (open a hidden
// chest; complete a mission of each kind). A finished task shows its claim button;
// claiming gives 5 orbs and hides the task for the rest of the day. The flags and
// claims live in the player's Tasks record, which the daily reset replaces.

#include <array>

#include "platform/behaviour.hpp"
#include "platform/clock.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class TasksPanel : public Behaviour {
 public:
  struct TaskGraphics {
    Ref<GameObject> panel;
    Ref<Text> taskTMP;
    Ref<GameObject> claimButtonGo;
    Ref<Text> claimButtonTMP;
  };
  std::array<TaskGraphics, 5> taskGraphics;
  // Orbs a claimed task gives.
  static constexpr int kTaskOrbs = 5;

  // The panel became active: today's tasks (after the daily check).
  void OnEnable() override;
  void CheckGraphics();
  // The claim button of task ID.
  void ClaimReward(int ID);

 private:
  // While the panel is open the day may end: it checks the date once a second of
  // real time and shows the new day's tasks when it changes.
  Sequence WatchDay();
  LocalDateTime shownDay_{};
};

}  // namespace gw
