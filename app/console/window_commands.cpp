// Console commands for the game window: a screenshot of it, and mouse, touch and key
// input at pixels that go through the window's event queue as a player's would.
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/window_link.hpp"
#include "session/game_session.hpp"

namespace gw::app {

// Turns console commands into calls on one shared WindowLink, which ActiveWindow creates on first
// use and hands out by reference, so an open window and the commands see the same object. A static
// initialiser registers the commands, but the lambdas look the link up when a command runs, so the
// window may open or close later. A window action checks its arguments, picks its function through
// Open and prints the answer. CommandError marks a badly worded command, CommandFailed a well
// worded one that cannot be done now.
WindowLink& ActiveWindow() noexcept {
  static WindowLink link;
  return link;
}

// The list is built on the first call and lives to the end of the program, so callers may keep the
// reference. The help lambda at the end of the registration returns a copy.
const std::vector<std::string>& WindowControls() {
  static const std::vector<std::string> lines = {
      "controls of the window:",
      "  mouse or finger on a control: what a finger does on a phone (tap, hold, drag)",
      "  several fingers: each holds its own control",
      "  drag on the right half (off the controls): the camera",
      "  W A S D: the movement joystick (the car's pedals and wheel while driving)",
      "  arrow keys: the car's pedals and wheel",
      "  Space: Jump    Left Shift: Balanceo (swing)    F: Hook (zip)",
      "  Q: Special    Left Ctrl: RT (fire)    E: enter or leave a car",
      "  Escape: the back key    keypad 0-9: the lockpick's keypad",
      "  M: the map of the city    T: trigger volumes shown or hidden",
      "  ` (backquote): the console pane    F12: a screenshot in the data folder",
  };
  return lines;
}

namespace {

// Shared by Open and the `show window` topic, so both give the same answer without a window.
constexpr const char* kNoWindow = "no window is open (start grallwick with --window)";

// Tests the one function the caller is about to use, not the link as a whole, because calling an
// empty std::function throws std::bad_function_call, which tells the user nothing. The returned
// reference points at the static link and stays valid after the call.
const WindowLink& Open(const std::function<bool(const WindowLink&)>& has) {
  const WindowLink& w = ActiveWindow();
  if (!has(w)) throw CommandFailed(kNoWindow);
  return w;
}

// Average milliseconds per frame with two decimals: 0.5 seconds over 30 frames gives "16.67". Zero
// frames gives "0.00" instead of a division by zero.
std::string Ms(double seconds, int frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", frames > 0 ? seconds * 1000.0 / frames : 0.0);
  return text;
}

const bool kWindowCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("window",
                 "the game window: its size, the map, the console pane, trigger volumes, what "
                 "each pointer and key holds",
                 [](Output& out) {
                   const WindowLink& w = ActiveWindow();
                   if (!w.state) throw CommandFailed(kNoWindow);
                   for (const std::string& line : w.state()) out.Line(line);
                 });
  c.Register("screenshot", "screenshot FILE.png", "write a PNG picture of the game window",
             [](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               // `!!` is needed because std::function converts to bool only explicitly, and the
               // lambda has to return one.
               const WindowLink& w = Open([](const WindowLink& l) { return !!l.screenshot; });
               std::string why;
               // The link puts the reason into why when it returns false, and that text becomes
               // the command's error.
               if (!w.screenshot(a.Word(1), why)) throw CommandFailed(why);
               out.Line("screenshot " + a.Word(1));
             });
  c.Register(
      "window",
      "window click X Y | press|move|release X Y | finger N down|move|up X Y | key NAME "
      "down|up | type TEXT | where NAME | size | resize W H | markers | measure FRAMES | close",
      "the game window: click, press, move or release the mouse at pixel X, Y (from the "
      "top-left corner), touch with finger N, press or let go of a key, type text, print where the "
      "control NAME is drawn or the window's size, resize it, list the map's markers, time "
      "FRAMES drawn frames, or close it (the game quits and saves)",
      [](const CommandArgs& a, Output& out) {
        // Word 1 is the action, so its own arguments start at word 2. Expect counts the action
        // too: `window click 10 20` has three.
        const std::string& action = a.Word(1);
        if (action == "size") {
          a.Expect(1, 1);
          const Vec2 s = Open([](const WindowLink& l) { return !!l.size; }).size();
          out.Line("window " + std::to_string(static_cast<int>(s.x)) + "x" +
                   std::to_string(static_cast<int>(s.y)));
        } else if (action == "where") {
          a.Expect(2, 2);
          out.Line(Open([](const WindowLink& l) { return !!l.where; }).where(a.Word(2)));
        } else if (action == "click") {
          a.Expect(3, 3);
          out.Line(
              Open([](const WindowLink& l) { return !!l.click; }).click({a.Float(2), a.Float(3)}));
        } else if (action == "press" || action == "move" || action == "release") {
          a.Expect(3, 3);
          // The mouse actions are put into the phases that fingers use, so both go through the
          // same pointer function; release becomes "up".
          const std::string phase = action == "press" ? "down" : action == "move" ? "move" : "up";
          const std::string line = Open([](const WindowLink& l) {
                                     return !!l.pointer;
                                   }).pointer(-1, phase, {a.Float(2), a.Float(3)});
          // An empty answer means the input reached nothing, so the command itself is echoed, as
          // in "mouse press". The finger, key and type actions do the same.
          out.Line(line.empty() ? "mouse " + action : line);
        } else if (action == "finger") {
          a.Expect(5, 5);
          const int finger = a.Int(2);
          const std::string& phase = a.Word(3);
          // A negative N has to be stopped here, since -1 means the mouse to the pointer function.
          // The check comes before Open, so a wrong N is reported even with no window.
          if (finger < 0 || finger > 9) throw CommandError("N must be between 0 and 9");
          if (phase != "down" && phase != "move" && phase != "up")
            throw CommandError("a finger goes down, moves or goes up");
          const std::string line = Open([](const WindowLink& l) {
                                     return !!l.pointer;
                                   }).pointer(finger, phase, {a.Float(4), a.Float(5)});
          out.Line(line.empty() ? "finger " + a.Word(2) + " " + phase : line);
        } else if (action == "key") {
          a.Expect(3, 3);
          // Once this has passed, a word other than "down" can only be "up", which the comparison
          // below relies on. The key's name is left for the link to judge.
          if (a.Word(3) != "down" && a.Word(3) != "up") throw CommandError("a key goes down or up");
          const std::string line =
              Open([](const WindowLink& l) { return !!l.key; }).key(a.Word(2), a.Word(3) == "down");
          out.Line(line.empty() ? "key " + a.Word(2) + " " + a.Word(3) : line);
        } else if (action == "type") {
          // The wide upper limit lets the text contain spaces, as each word counts as an argument.
          a.Expect(2, 1000);
          const std::string line =
              Open([](const WindowLink& l) { return !!l.type; }).type(a.Rest(2));
          out.Line(line.empty() ? "typed " + a.Rest(2) : line);
        } else if (action == "close") {
          a.Expect(1, 1);
          Open([](const WindowLink& l) { return !!l.close; }).close();
          out.Line("window closed");
        } else if (action == "resize") {
          a.Expect(3, 3);
          const int w = a.Int(2), h = a.Int(3);
          if (w < 64 || h < 64 || w > 8192 || h > 8192)
            throw CommandError("W and H must be between 64 and 8192");
          Open([](const WindowLink& l) { return !!l.resize; }).resize(w, h);
          // The size is read back because resize takes points while size gives drawable pixels. On
          // a display with two pixels to a point, 800 by 600 is reported as 1600x1200.
          const Vec2 s = ActiveWindow().size();
          out.Line("window " + std::to_string(static_cast<int>(s.x)) + "x" +
                   std::to_string(static_cast<int>(s.y)));
        } else if (action == "markers") {
          a.Expect(1, 1);
          const auto lines = Open([](const WindowLink& l) { return !!l.markers; }).markers();
          // The link returns an empty list while the map is hidden, so this explains the missing
          // markers instead of printing nothing.
          if (lines.empty()) out.Line("the map is not shown (M shows it)");
          for (const std::string& l : lines) out.Line(l);
        } else if (action == "measure") {
          a.Expect(2, 2);
          const int frames = a.Int(2);
          if (frames < 1 || frames > 100000)
            throw CommandError("FRAMES must be between 1 and 100000");
          const WindowLink::Timing t =
              Open([](const WindowLink& l) { return !!l.measure; }).measure(frames);
          // The times are divided by the frame count the link reports, not by the one asked for:
          // 0.5 seconds of game time over 100 frames prints 5.00 ms. Draw calls and shapes are
          // printed undivided, the shapes being those of the last frame.
          out.Line("frames " + std::to_string(t.frames) + ": game " + Ms(t.gameSeconds, t.frames) +
                   " ms, drawing " + Ms(t.drawSeconds, t.frames) + " ms (scene walk " +
                   Ms(t.collectSeconds, t.frames) + " ms), draw calls " +
                   std::to_string(t.drawCalls) + ", shapes " + std::to_string(t.shapes));
        } else {
          throw CommandError("unknown window action " + action);
        }
      });
  c.SetHelpDetails("window", [] { return WindowControls(); });
});

}  // namespace
}  // namespace gw::app
