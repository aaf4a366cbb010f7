#pragma once

// Places the hero at the spawn point on the game scene's first frame.

#include <string>

#include "platform/behaviour.hpp"

namespace gw {

class SpawnProtagonista : public Behaviour {
 public:
  bool startHere = true;
  // The names of the hero object and of the spawn-point object looked up.
  static inline const std::string kHeroName = "Protagonista";
  static inline const std::string kSpawnPointName = "SpawnPoint";

  // If startHere: the hero takes the spawn point's position and rotation.
  void Start() override;
};

}  // namespace gw
