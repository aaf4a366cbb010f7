#pragma once

// The pedestrian spawners, as the loading screen sees them.

#include <functional>
#include <vector>

#include "platform/contract.hpp"
#include "platform/object.hpp"

namespace gw {

class Behaviour;
class Scene;

struct Pedestrians : Contract<Pedestrians> {
  // Every pedestrian spawner of a scene.
  std::function<std::vector<Ref<Behaviour>>(Scene&)> findSpawners;
  // One spawner's loading progress (its curLoadedStatus).
  std::function<float(Behaviour& spawner)> spawnerProgress;
};

}  // namespace gw
