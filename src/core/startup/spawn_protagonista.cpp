// The hero's start position.
#include "core/startup/spawn_protagonista.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace gw {

// Copies the spawn point's position and rotation to the hero once; if either object is not found
// by name, the hero stays where it is.
void SpawnProtagonista::Start() {
  if (!startHere) return;
  GameObject* hero = scene().Find(kHeroName);
  GameObject* spot = scene().Find(kSpawnPointName);
  if (!hero || !spot) return;
  hero->transform().SetPosition(spot->transform().position());
  hero->transform().SetRotation(spot->transform().rotation());
}

}  // namespace gw
