#pragma once

// The music manager, as the missions see it.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Music : Contract<Music> {
  // Starts (true) or stops (false) the special music of a mission kind: eliminate,
  // collect, transport, race.
  std::function<void(bool play)> startEliminarMusic;
  std::function<void(bool play)> startRecogerMusic;
  std::function<void(bool play)> startTrasladarMusic;
  std::function<void(bool play)> startCarreraMusic;
  // The game was paused (true) or resumed during a mission: cross-fades the layers.
  std::function<void(bool pause)> pauseSpecialMusicOnPauseGame;
};

}  // namespace gw
