/*
 * Publishes the manager through instance in Awake and, in Start, rebuilds the list of safe places,
 * passing over spawner children that have no child.
 */
#include "loot/safebox.hpp"

#include "platform/game_object.hpp"

namespace gw {

void SafeboxManager::Awake() {
  instance = this;
}

void SafeboxManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SafeboxManager::Start() {
  spawnsSafeboxes.clear();
  if (!spawnerSafeboxes) return;
  for (GameObject* place : spawnerSafeboxes->transform().children())
    if (place->transform().childCount() > 0)
      spawnsSafeboxes.emplace_back(&place->transform().GetChild(0).gameObject());
}

}  // namespace gw
