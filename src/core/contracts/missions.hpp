#pragma once

// The mission manager, as the hero's defeat sees it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Missions : Contract<Missions> {
  // Abandons the running mission (the hero rests in hospital): its giver comes back
  // (ResetLastQuestGiver), then the mission is cleared (ClearQuest).
  std::function<void()> abandonMission;
};

}  // namespace gw
