#pragma once

// The music manager, as the missions see it.

#include <functional>

#include "core/contracts/quest_type.hpp"
#include "platform/contract.hpp"

namespace gw {

struct Music : Contract<Music> {
  // Starts (true) or stops (false) the special music of a mission kind
  // (StartEliminarMusic ... StartCarreraMusic).
  std::function<void(QuestType kind, bool start)> questMusic;
  // The game was paused (true) or resumed during a mission: cross-fades the layers.
  std::function<void(bool pause)> pauseSpecialMusicOnPauseGame;
};

}  // namespace gw
