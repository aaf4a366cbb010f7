/*
 * Skips the group lookup when the control's own flag is already off.
 */
#include "platform/ui/selectable.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace gw {

bool Selectable::IsInteractable() const noexcept {
  return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

}  // namespace gw
