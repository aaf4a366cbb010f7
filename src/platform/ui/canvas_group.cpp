#include "platform/ui/canvas_group.hpp"

#include "platform/game_object.hpp"

namespace gw {

CanvasGroup::Rules CanvasGroup::Combined(const GameObject& object) noexcept {
  Rules rules;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    // Asked every frame for every panel: an object without any group (the kept
    // lookup says so) is passed without a cast per component.
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    for (const auto& c : t->gameObject().components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      rules.alpha *= g->alpha;
      rules.interactable = rules.interactable && g->interactable;
      rules.blocksRaycasts = rules.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return rules;
}

}  // namespace gw
