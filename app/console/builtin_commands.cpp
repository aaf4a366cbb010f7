// The console's own commands: time, input, application events and `show`.
#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// A wait longer than this is refused: a typo should not hang the console.
constexpr float kMaxWaitSeconds = 24.f * 3600.f;

void RegisterTime(Console& c, GameSession& s) {
  c.Register("wait", "wait SECONDS", "advance the game by SECONDS of real time in 1/60 s frames",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               const float seconds = a.Float(1);
               if (seconds < 0.f || seconds > kMaxWaitSeconds)
                 throw CommandError("SECONDS must be between 0 and 86400");
               s.RunSeconds(seconds);
             });
  c.Register("frames", "frames N", "advance the game by N frames of 1/60 s",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               const int n = a.Int(1);
               if (n < 0 || n > static_cast<int>(kMaxWaitSeconds) * 60)
                 throw CommandError("N must be between 0 and 5184000");
               s.RunFrames(n);
             });
}

void RegisterInput(Console& c, GameSession& s) {
  c.Register("press", "press BUTTON", "hold a virtual button down",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               s.world().input().PressButton(a.Word(1));
             });
  c.Register("release", "release BUTTON", "let a held virtual button go",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               s.world().input().ReleaseButton(a.Word(1));
             });
  c.Register("click", "click BUTTON", "press a virtual button for one frame",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               s.world().input().PressButton(a.Word(1));
               s.RunFrames(1);
               s.world().input().ReleaseButton(a.Word(1));
               s.RunFrames(1);
             });
  c.Register("key", "key NAME", "press a keyboard key (Escape, E, ...) for one frame",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               s.world().input().PressKey(a.Word(1));
               s.RunFrames(1);
               s.world().input().ReleaseKey(a.Word(1));
               s.RunFrames(1);
             });
  c.Register("axis", "axis NAME VALUE", "set a virtual axis (usually -1..1)",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(2, 2);
               s.world().input().SetAxis(a.Word(1), a.Float(2));
             });
  c.Register("drag", "drag JOYSTICK X Y", "hold a touch joystick at X, Y (each -1..1)",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(3, 3);
               const GameSession::Joystick* j = s.FindJoystick(a.Word(1));
               if (!j || !j->drag) throw CommandFailed("no joystick named " + a.Word(1));
               const float x = a.Float(2), y = a.Float(3);
               if (x < -1.f || x > 1.f || y < -1.f || y > 1.f)
                 throw CommandError("X and Y must be between -1 and 1");
               j->drag(Vec2{x, y});
             });
  c.Register("lift", "lift JOYSTICK", "let a touch joystick go",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               const GameSession::Joystick* j = s.FindJoystick(a.Word(1));
               if (!j || !j->lift) throw CommandFailed("no joystick named " + a.Word(1));
               j->lift();
             });
}

void RegisterApplication(Console& c, GameSession& s) {
  c.Register("background", "background", "send the game to the background (application pause)",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(0, 0);
               s.world().SetPaused(true);
             });
  c.Register("foreground", "foreground", "bring the game back (application resume)",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(0, 0);
               s.world().SetPaused(false);
             });
  c.Register("focus", "focus lost|gained", "the application loses or regains focus",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               if (a.Word(1) == "lost")
                 s.world().SetFocus(false);
               else if (a.Word(1) == "gained")
                 s.world().SetFocus(true);
               else
                 throw CommandError("say lost or gained, not " + a.Word(1));
             });
  c.Register("quit", "quit", "quit the game (it saves first)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(0, 0);
               s.Quit();
               out.Line("Bye.");
             });
}

void RegisterShow(Console& c, GameSession& s) {
  c.Register("show", "show hud|panels|log [N]|TOPIC",
             "print the HUD values, the visible panels, the last N log lines (all by default), "
             "or another topic",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 2);
               const std::string& what = a.Word(1);
               if (what == "hud") {
                 a.Expect(1, 1);
                 for (const auto& [name, value] : s.HudLines()) out.Line(name + ": " + value);
               } else if (what == "panels") {
                 a.Expect(1, 1);
                 const auto lines = s.PanelLines();
                 if (lines.empty()) out.Line("(no panel shown)");
                 for (const auto& l : lines) out.Line(l);
               } else if (what == "log") {
                 const auto& lines = s.world().log().Lines();
                 std::size_t from = 0;
                 if (a.size() == 3) {
                   const int n = a.Int(2);
                   if (n < 0) throw CommandError("N must not be negative");
                   if (static_cast<std::size_t>(n) < lines.size()) from = lines.size() - n;
                 }
                 for (std::size_t i = from; i < lines.size(); ++i) out.Line(lines[i]);
               } else if (auto it = s.showTopics().find(what); it != s.showTopics().end()) {
                 a.Expect(1, 1);
                 it->second.fn(out);
               } else {
                 std::string topics = "hud, panels, log";
                 for (const auto& [name, t] : s.showTopics()) topics += ", " + name;
                 throw CommandError("nothing to show as " + what + " (topics: " + topics + ")");
               }
             });
}

// `show clock`: the local date and time, game and real time, and the time scale.
void ShowClock(GameSession& s, Output& out) {
  const LocalDateTime t = s.world().clock().Now();
  char local[32];
  std::snprintf(local, sizeof local, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  const Time& time = s.world().time();
  char line[64];
  out.Line(std::string("Local: ") + local);
  std::snprintf(line, sizeof line, "Game time: %.2f s", time.time);
  out.Line(line);
  std::snprintf(line, sizeof line, "Real time: %.2f s", time.realtimeSinceStartup);
  out.Line(line);
  std::snprintf(line, sizeof line, "Time scale: %g", static_cast<double>(time.timeScale));
  out.Line(line);
}

const bool kRegistered = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("clock", "the local date and time, game and real time, the time scale",
                 [&s](Output& out) { ShowClock(s, out); });
  RegisterTime(c, s);
  RegisterInput(c, s);
  RegisterApplication(c, s);
  RegisterShow(c, s);
});

}  // namespace
}  // namespace gw::app
