// `clock ±MINUTES`: the player changes the device's date and time (production tables
// count real hours from stored time stamps, so moving the clock is how a session
// shows hours passing).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

void MoveClock(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 1);
  const int minutes = a.Int(1);
  Clock& clock = s.world().clock();
  clock.AdvanceSeconds(static_cast<std::int64_t>(minutes) * 60);
  const LocalDateTime t = clock.Now();
  const int offset = clock.utcOffsetMinutes();
  char line[80];
  std::snprintf(line, sizeof line, "Local: %04d-%02d-%02d %02d:%02d:%02d (UTC%c%02d:%02d)", t.year,
                t.month, t.day, t.hour, t.minute, t.second, offset < 0 ? '-' : '+',
                std::abs(offset) / 60, std::abs(offset) % 60);
  out.Line(line);
}

const bool kDeviceClockCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("clock", "clock ±MINUTES",
             "move the device's date and time by MINUTES (negative: back) and show it",
             [&s](const CommandArgs& a, Output& o) { MoveClock(s, a, o); });
});

}  // namespace
}  // namespace gw::app
