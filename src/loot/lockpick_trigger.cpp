/*
 * Connects a safe's volume to the single LockpickMinigame instance, and does nothing while there
 * is none.
 */
#include "loot/lockpick_trigger.hpp"

#include "loot/lockpick_minigame.hpp"
#include "loot/safebox.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace gw {

void LockpickTrigger::OnTriggerEnter(Collider& other) {
  LockpickMinigame* game = LockpickMinigame::instance;
  if (!game || other.gameObject().name != "Protagonista") return;
  // StartMinigame does not read this; AcceptButton later takes from it the safe to open and hide.
  game->lastSafebox = safebox;
  game->StartMinigame();
}

void LockpickTrigger::OnTriggerExit(Collider& other) {
  LockpickMinigame* game = LockpickMinigame::instance;
  if (!game || other.gameObject().name != "Protagonista") return;
  game->lastSafebox = nullptr;
}

}  // namespace gw
