#pragma once

// The demo city's missions part (givers, mission templates, panels, the map screen)
// and its console: `show quest`, `show map`, `set counter|task`, `quest end`, and the
// `show hud` fields Mission and Time.

namespace gw::app {

class GameSession;

// After the police part (the bandits' crime markers), before the loading screen.
inline constexpr int kCityOrderMissions = 70;

// Fills the `show hud` fields Mission and Time from the progress panel.
void SetMissionHud(GameSession& session);

}  // namespace gw::app
