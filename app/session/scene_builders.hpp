#pragma once

// The world of a session and the consent scene (index 0); the game scene is the
// demo city (city/demo_city.hpp).

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/world.hpp"

namespace gw::app {

class GameSession;

// A world on the session's data folder: stored settings in settings.db, the local
// clock from --now or the system, the device language and culture.
[[nodiscard]] std::unique_ptr<World> MakeWorld(GameSession& session);
// Scene 0: the text tables, the consent dialog and the first loading bar.
void BuildConsentScene(GameSession& session);

// What a loading screen asks of the player: to wait ("the city is still loading
// (60 %)"), from its bar's fill.
[[nodiscard]] std::string LoadingDemand(float bar);

// Whether a panel is visible: active in the hierarchy and not faded out.
[[nodiscard]] bool IsShown(const GameObject& object);
// The texts of the visible labels under object, in hierarchy order, as shown (tags
// stripped, line breaks as spaces); the subtrees of stopAt (other panels) are left
// out.
[[nodiscard]] std::vector<std::string> VisibleTexts(
    GameObject& object, const std::unordered_set<const GameObject*>& stopAt = {});

}  // namespace gw::app
