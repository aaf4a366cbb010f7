/*
 * Wires a driving button at start-up, then routes its clicks to the current driving mode.
 */
#include "audio_options/auto_asign_event_trigger.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/event_trigger.hpp"
#include "vehicles/modo_conduccion.hpp"

namespace gw {

void AutoAsignEventTrigger::Start() {
  if (ModoConduccion* driving = ModoConduccion::instance) {
    if (conducir)
      driving->carControls = MobileControlsCar;
    else
      driving->playerControls = MobileControlsPlayer;
  }
  auto* trigger = GetComponent<EventTrigger>();
  if (!trigger) trigger = &gameObject().AddComponent<EventTrigger>();
  const bool enter = conducir;
  // The listener copies the flag and looks the instance up at each click, so it holds no pointer
  // to this component and does nothing while no driving mode exists.
  trigger->AddListener(EventTriggerType::PointerClick, [enter](PointerEventData&) {
    ModoConduccion* driving = ModoConduccion::instance;
    if (!driving) return;
    if (enter)
      driving->EnterCar();
    else
      driving->ExitCar();
  });
}

}  // namespace gw
