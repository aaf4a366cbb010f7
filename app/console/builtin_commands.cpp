// The console's own commands: time, input, application events and `show` with its
// topics hud, panels, controls, input, log and clock.
#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/name_match.hpp"
#include "console/number_text.hpp"
#include "platform/kit/virtual_input.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

// A wait longer than this is refused: a typo should not hang the console.
constexpr float kMaxWaitSeconds = 24.f * 3600.f;

// Both handlers check their number before they advance anything, so a refused command leaves the
// game's time where it was. They keep a reference to the session, as the other handlers in this
// file do, so the session must outlive the console.
void RegisterTime(Console& c, GameSession& s) {
  c.Register("wait", "wait SECONDS", "advance the game by SECONDS of real time in 1/60 s frames",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               const float seconds = a.Float(1);
               // Float has already refused NaN and infinity, so two comparisons settle the range.
               // Both ends are allowed: 0 and 86400 (24 * 3600).
               if (seconds < 0.f || seconds > kMaxWaitSeconds)
                 throw CommandError("SECONDS must be between 0 and 86400");
               s.RunSeconds(seconds);
             });
  c.Register("frames", "frames N", "advance the game by N frames of 1/60 s",
             [&s](const CommandArgs& a, Output&) {
               a.Expect(1, 1);
               const int n = a.Int(1);
               // The limit is the same span as for wait: 86400 seconds * 60 frames = 5184000,
               // which fits an int. The cast comes before the multiplication, so the bound is
               // computed in whole numbers.
               if (n < 0 || n > static_cast<int>(kMaxWaitSeconds) * 60)
                 throw CommandError("N must be between 0 and 5184000");
               s.RunFrames(n);
             });
}

// Copies the keys of a map, in the map's own order, into the plain list that the "did you mean"
// messages take. Works for buttons, keys, axes, joysticks and show topics alike, since the values
// are not used.
template <typename Map>
std::vector<std::string> Names(const Map& map) {
  std::vector<std::string> names;
  for (const auto& [name, value] : map) names.push_back(name);
  return names;
}

// The virtual button of that name, checked as a finger would press its control.
const GameSession::VirtualButton& Button(GameSession& s, const std::string& name) {
  // The foreground check comes first, then the name, then the reach, so the reply names the
  // outermost obstacle. The callers here drop the result and want only these checks.
  const InterfaceView view(s);
  view.RequireForeground();
  auto it = s.buttons().find(name);
  if (it == s.buttons().end())
    throw CommandFailed(view.NotFound("no button named", name, Names(s.buttons())));
  // A virtual button may have no control on the screen; then there is nothing to reach and the
  // name alone is enough.
  if (it->second.control) view.RequireReach(*it->second.control, name);
  return it->second;
}

// The same checks as Button, in the same order, for a touch joystick. The result refers to the
// session's own entry, not to a copy, so a caller should use it at once and not keep it.
const GameSession::Joystick& Stick(GameSession& s, const std::string& name) {
  const InterfaceView view(s);
  view.RequireForeground();
  const GameSession::Joystick* j = s.FindJoystick(name);
  if (!j) throw CommandFailed(view.NotFound("no joystick named", name, Names(s.joysticks())));
  if (j->control) view.RequireReach(*j->control, name);
  return *j;
}

// Each handler validates everything before it touches the input state. press, release, axis, drag
// and lift only change that state and run no frame, so the game reads it when a later command
// advances time; click and key run their own frames. The help details are set at the end because
// they attach only to commands that exist already.
void RegisterInput(Console& c, GameSession& s) {
  c.Register("press", "press BUTTON", "hold a virtual button down (help press lists them)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               (void)Button(s, a.Word(1));
               s.world().input().PressButton(a.Word(1));
               out.Line("holding " + a.Word(1));
             });
  c.Register(
      "release", "release BUTTON", "let a held virtual button go",
      [&s](const CommandArgs& a, Output& out) {
        a.Expect(1, 1);
        const InterfaceView view(s);
        view.RequireForeground();
        // Letting go needs no reach: the finger is already on the button.
        if (!s.buttons().contains(a.Word(1)))
          throw CommandFailed(view.NotFound("no button named", a.Word(1), Names(s.buttons())));
        s.world().input().ReleaseButton(a.Word(1));
        out.Line("released " + a.Word(1));
      });
  c.Register("click", "click BUTTON",
             "press a virtual button for one frame (help click lists them)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               (void)Button(s, a.Word(1));
               // The button needs one frame down and one frame up: without the first RunFrames the
               // game would not run between press and release, and without the second the release
               // would stay unprocessed when the command returns. A click therefore advances the
               // game by two frames, 1/30 s.
               s.world().input().PressButton(a.Word(1));
               s.RunFrames(1);
               s.world().input().ReleaseButton(a.Word(1));
               s.RunFrames(1);
               out.Line("clicked " + a.Word(1));
             });
  c.Register("key", "key NAME", "press a keyboard key for one frame (help key lists them)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               const InterfaceView view(s);
               view.RequireForeground();
               if (!s.keys().contains(a.Word(1)))
                 throw CommandFailed(view.NotFound("no key named", a.Word(1), Names(s.keys())));
               // The same pattern as click: a frame with the key down, then a frame with it up.
               s.world().input().PressKey(a.Word(1));
               s.RunFrames(1);
               s.world().input().ReleaseKey(a.Word(1));
               s.RunFrames(1);
               out.Line("pressed key " + a.Word(1));
             });
  c.Register("axis", "axis NAME VALUE",
             "set a virtual axis, usually -1..1, at most ±1000 (help axis lists them)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(2, 2);
               const InterfaceView view(s);
               view.RequireForeground();
               if (!s.axes().contains(a.Word(1)))
                 throw CommandFailed(view.NotFound("no axis named", a.Word(1), Names(s.axes())));
               // Float refuses what is not a finite number; a huge value would still
               // overflow the camera and movement sums.
               const float value = a.Float(2);
               if (value < -1000.f || value > 1000.f)
                 throw CommandError("VALUE must be between -1000 and 1000");
               s.world().input().SetAxis(a.Word(1), value);
               out.Line("axis " + a.Word(1) + " " + Decimals(value));
             });
  c.Register("drag", "drag JOYSTICK X Y", "hold a touch joystick at X, Y (each -1..1)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(3, 3);
               // The joystick is checked before the numbers are read, so with both wrong the
               // message is about the joystick.
               const GameSession::Joystick& j = Stick(s, a.Word(1));
               const float x = a.Float(2), y = a.Float(3);
               // X and Y are limited separately, so the corner 1, 1 is accepted although its
               // length is about 1.41.
               if (x < -1.f || x > 1.f || y < -1.f || y > 1.f)
                 throw CommandError("X and Y must be between -1 and 1");
               // A joystick entry may carry no drag callback, so it is tested before the call.
               if (j.drag) j.drag(Vec2{x, y});
               out.Line("holding " + a.Word(1) + " at " + Decimals(x) + " " + Decimals(y));
             });
  c.Register(
      "lift", "lift JOYSTICK", "let a touch joystick go", [&s](const CommandArgs& a, Output& out) {
        a.Expect(1, 1);
        const InterfaceView view(s);
        view.RequireForeground();
        // Looks the joystick up directly instead of through Stick, which would also demand reach.
        // As with release, a joystick that got covered while held can still be let go.
        const GameSession::Joystick* j = s.FindJoystick(a.Word(1));
        if (!j)
          throw CommandFailed(view.NotFound("no joystick named", a.Word(1), Names(s.joysticks())));
        if (j->lift) j->lift();
        out.Line("lifted " + a.Word(1));
      });
  // Turns a name-to-help map into help lines: "name: help", or the bare name when the help is
  // empty. The lambdas below capture it by copy because they are stored in the console and run
  // long after this function has returned.
  auto list = [](const std::map<std::string, std::string, std::less<>>& names) {
    std::vector<std::string> lines;
    for (const auto& [name, help] : names)
      lines.push_back(name + (help.empty() ? "" : ": " + help));
    if (lines.empty()) lines.push_back("(none in this scene)");
    return lines;
  };
  // Runs at each `help press`, `help release` or `help click`, so the list follows the buttons the
  // session has at that moment. A button tied to a control also shows that control's name.
  auto buttons = [&s] {
    std::vector<std::string> lines;
    for (const auto& [name, b] : s.buttons())
      lines.push_back(name + (b.help.empty() ? "" : ": " + b.help) +
                      (b.control ? " (on " + ShownName(*b.control) + ")" : ""));
    if (lines.empty()) lines.push_back("(none in this scene)");
    return lines;
  };
  // Must come after the Register calls above: SetHelpDetails ignores an unknown name, and
  // registering a command again clears its details.
  for (const char* name : {"press", "release", "click"}) c.SetHelpDetails(name, buttons);
  c.SetHelpDetails("key", [&s, list] { return list(s.keys()); });
  c.SetHelpDetails("axis", [&s, list] { return list(s.axes()); });
  auto sticks = [&s] {
    std::vector<std::string> lines = Names(s.joysticks());
    if (lines.empty()) lines.push_back("(none in this scene)");
    return lines;
  };
  c.SetHelpDetails("drag", sticks);
  c.SetHelpDetails("lift", sticks);
}

void RegisterApplication(Console& c, GameSession& s) {
  c.Register("background", "background", "send the game to the background (application pause)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(0, 0);
               if (s.inBackground()) throw CommandFailed("the game is in the background already");
               // The session's flag and the world's pause change as a pair, here and in
               // foreground. The flag is what both commands test to refuse a repeated switch, so
               // changing only one of the two would leave them out of step.
               s.SetBackground(true);
               s.world().SetPaused(true);
               out.Line("in the background");
             });
  c.Register("foreground", "foreground", "bring the game back (application resume)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(0, 0);
               if (!s.inBackground()) throw CommandFailed("the game is in the foreground already");
               s.SetBackground(false);
               s.world().SetPaused(false);
               out.Line("in the foreground");
             });
  // Focus is separate from the background state: this neither reads nor changes the background
  // flag, and saying the same word twice is accepted.
  c.Register("focus", "focus lost|gained", "the application loses or regains focus",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               if (a.Word(1) == "lost")
                 s.world().SetFocus(false);
               else if (a.Word(1) == "gained")
                 s.world().SetFocus(true);
               else
                 throw CommandError("say lost or gained, not " + a.Word(1));
               out.Line("focus " + a.Word(1));
             });
  c.Register("quit", "quit", "quit the game (it saves first)", [&s](const CommandArgs& a, Output&) {
    a.Expect(0, 0);
    s.Quit();
  });
}

void RegisterShow(Console& c, GameSession& s) {
  c.Register(
      "show", "show TOPIC", "print a view of the game (help show lists the topics)",
      [&s](const CommandArgs& a, Output& out) {
        // The size counts the word "show" itself, so 2 means that a topic is present. There is no
        // upper limit here because a topic may take words of its own.
        if (a.size() < 2) throw CommandError("missing topic (help show lists them)");
        const std::string& what = a.Word(1);
        // Topics are looked up when the command runs, so one added after this registration is
        // found as well.
        auto it = s.showTopics().find(what);
        if (it == s.showTopics().end())
          throw CommandFailed(UnknownName("nothing to show as", what, Names(s.showTopics())) +
                              " (help show lists the topics)");
        // The topic receives the whole line, so its own arguments start at index 2: in `show log
        // 20`, word 0 is "show", word 1 "log" and word 2 "20".
        it->second.fn(a, out);
      });
  c.SetHelpDetails("show", [&s] {
    // A first pass finds the longest usage so that the help texts line up. With a width of 22, a
    // usage of 3 characters gets 22 + 2 - 3 = 21 blanks; the subtraction cannot go below 2 because
    // no usage is longer than the width.
    std::size_t width = 0;
    for (const auto& [name, t] : s.showTopics()) width = std::max(width, t.usage.size());
    std::vector<std::string> lines;
    for (const auto& [name, t] : s.showTopics())
      lines.push_back("show " + t.usage + std::string(width + 2 - t.usage.size(), ' ') + t.help);
    return lines;
  });
}

// `show clock`: the local date and time, game and real time, and the time scale.
void ShowClock(GameSession& s, Output& out) {
  const LocalDateTime t = s.world().clock().Now();
  // The usual form takes 19 characters and the terminator; snprintf would cut a longer text
  // instead of writing past the buffer.
  char local[32];
  std::snprintf(local, sizeof local, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  const Time& time = s.world().time();
  out.Line(std::string("Local: ") + local);
  out.Line("Game time: " + Decimals(time.time) + " s");
  out.Line("Real time: " + Decimals(time.realtimeSinceStartup) + " s");
  char scale[32];
  // %g drops trailing zeros, so a scale of 1 prints as "1" and a half as "0.5".
  std::snprintf(scale, sizeof scale, "%g", static_cast<double>(time.timeScale));
  out.Line(std::string("Time scale: ") + scale);
}

// `show log [N] [--timestamps]`: the last N printed lines (an entry of several lines
// counts each), with the game and real time each was written at when asked.
void ShowLog(GameSession& s, const CommandArgs& a, Output& out) {
  // The topic word counts as the first argument, which leaves room for at most two more: N and
  // --timestamps, in either order.
  a.Expect(1, 3);
  bool stamped = false;
  // -1 stands for "no limit" and cannot be typed, since negative numbers are refused below. It
  // differs from 0, which prints no line at all.
  int count = -1;
  for (std::size_t i = 2; i < a.size(); ++i) {
    if (a.Word(i) == "--timestamps") {
      stamped = true;
    } else {
      count = a.Int(i);
      if (count < 0) throw CommandError("N must not be negative");
    }
  }
  const LogSink& log = s.world().log();
  std::vector<std::string> lines;
  for (std::size_t e = 0; e < log.Lines().size(); ++e) {
    const std::string& entry = log.Lines()[e];
    std::string stamp;
    // Stamps are matched to entries by index; an entry beyond the end of the stamp list is printed
    // without one.
    if (stamped && e < log.Stamps().size())
      stamp = "[game " + Decimals(log.Stamps()[e].gameTime) + " s, real " +
              Decimals(log.Stamps()[e].realTime) + " s] ";
    std::size_t at = 0;
    for (;;) {
      const std::size_t nl = entry.find('\n', at);
      // Cuts the entry at its newlines and puts the stamp before each piece. For "a\nb" the first
      // turn takes 1 character from 0, the second everything from 2. An empty entry still gives
      // one blank line, and a newline at the end gives a blank last line.
      lines.push_back(stamp + entry.substr(at, nl == std::string::npos ? nl : nl - at));
      if (nl == std::string::npos) break;
      at = nl + 1;
    }
  }
  std::size_t from = 0;
  // With 12 lines and N = 5, printing starts at index 7; with N = 0 it starts at 12, past the end.
  // An N as large as the log or larger leaves the start at 0.
  if (count >= 0 && static_cast<std::size_t>(count) < lines.size()) from = lines.size() - count;
  for (std::size_t i = from; i < lines.size(); ++i) out.Line(lines[i]);
}

// `show input`: the virtual buttons, keys and axes, with what the game reads this frame.
void ShowInput(GameSession& s, Output& out) {
  const Input& input = s.world().input();
  // A copy of the input's button states. Keys are in the same table under the prefix "key:", which
  // is why they are looked up that way below.
  std::map<std::string, bool, std::less<>> held;
  for (const auto& [name, down] : input.Buttons()) held[name] = down;
  // A name that the input has no state for counts as up, so a listed button that was not pressed
  // yet still gets a line.
  auto state = [&held](const std::string& name) {
    auto it = held.find(name);
    return it != held.end() && it->second ? "held" : "up";
  };
  for (const auto& [name, b] : s.buttons()) out.Line("button " + name + ": " + state(name));
  // Buttons that the input knows but the session does not list. Entries with the key prefix are
  // left out so that they do not appear as buttons.
  for (const auto& [name, down] : held)
    if (!name.starts_with("key:") && !s.buttons().contains(name))
      out.Line("button " + name + ": " + state(name));
  for (const auto& [name, help] : s.keys()) out.Line("key " + name + ": " + state("key:" + name));
  for (const auto& [name, help] : s.axes())
    out.Line("axis " + name + ": " + Decimals(input.GetAxis(name)));
  // Axes that hold a value without being listed by the session; the listed ones were printed just
  // above.
  for (const auto& [name, value] : input.axes())
    if (!s.axes().contains(name)) out.Line("axis " + name + ": " + Decimals(value));
}

void RegisterTopics(GameSession& s) {
  s.AddShowTopic("hud",
                 "the HUD values: Dineros, Orbes, Shards, Health, Wanted, Stars, Mission, Time",
                 [&s](Output& out) {
                   for (const auto& [name, value] : s.HudLines()) out.Line(name + ": " + value);
                 });
  s.AddShowTopic("panels", "the visible panels with their texts and controls ([Name] label state)",
                 [&s](Output& out) {
                   const auto lines = InterfaceView(s).PanelLines();
                   if (lines.empty()) out.Line("(no panel shown)");
                   for (const auto& l : lines) out.Line(l);
                 });
  s.AddShowTopic("controls", "every control that can be used now, as the command that uses it",
                 [&s](Output& out) {
                   // Answers before any view is built, in line with the control commands, which
                   // require the foreground.
                   if (s.inBackground()) {
                     out.Line("(none: the game is in the background)");
                     return;
                   }
                   const auto lines = InterfaceView(s).ControlLines();
                   if (lines.empty()) out.Line("(none)");
                   for (const auto& l : lines) out.Line(l);
                 });
  // The one topic here whose callback takes the command's words, because it reads its options from
  // them.
  s.AddShowTopic("log", "log [N] [--timestamps]",
                 "the game's log, the last N lines (all by default), with the game and real time "
                 "of each",
                 [&s](const CommandArgs& a, Output& out) { ShowLog(s, a, out); });
  s.AddShowTopic("input", "the virtual buttons, keys and axes with what the game reads now",
                 [&s](Output& out) { ShowInput(s, out); });
  s.AddShowTopic("clock", "the local date and time, game and real time, the time scale",
                 [&s](Output& out) { ShowClock(s, out); });
}

// Runs during static initialisation and only stores the lambda; the calls inside run once a
// console and a session exist. Topics may be added before `show` is registered because `show`
// reads the session's topic table at each use.
const bool kBuiltinCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  RegisterTopics(s);
  RegisterTime(c, s);
  RegisterInput(c, s);
  RegisterApplication(c, s);
  RegisterShow(c, s);
});

}  // namespace
}  // namespace gw::app
