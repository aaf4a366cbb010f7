// Console commands for the game window: a screenshot of it, and clicks at pixels that
// go through the window's event queue as a mouse's would.
#include <string>

#include "console/console.hpp"
#include "console/window_link.hpp"

namespace gw::app {

WindowLink& ActiveWindow() noexcept {
  static WindowLink link;
  return link;
}

namespace {

constexpr const char* kNoWindow = "no window is open (start grallwick with --window)";

const bool kRegistered = RegisterCommands([](Console& c, GameSession&) {
  c.Register("screenshot", "screenshot FILE.png", "write a PNG picture of the game window",
             [](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               const WindowLink& w = ActiveWindow();
               if (!w.screenshot) throw CommandFailed(kNoWindow);
               std::string why;
               if (!w.screenshot(a.Word(1), why)) throw CommandFailed(why);
               out.Line("screenshot " + a.Word(1));
             });
  c.Register("window", "window click X Y | window where NAME | window size",
             "click the game window at pixel X, Y (from its top-left corner), print where the "
             "control NAME is drawn, or print the window's size",
             [](const CommandArgs& a, Output& out) {
               a.Expect(1, 3);
               const WindowLink& w = ActiveWindow();
               if (a.Word(1) == "size") {
                 a.Expect(1, 1);
                 if (!w.size) throw CommandFailed(kNoWindow);
                 const Vec2 s = w.size();
                 out.Line("window " + std::to_string(static_cast<int>(s.x)) + "x" +
                          std::to_string(static_cast<int>(s.y)));
                 return;
               }
               if (a.Word(1) == "where") {
                 a.Expect(2, 2);
                 if (!w.where) throw CommandFailed(kNoWindow);
                 out.Line(w.where(a.Word(2)));
                 return;
               }
               if (a.Word(1) != "click") throw CommandError("unknown window action " + a.Word(1));
               a.Expect(3, 3);
               if (!w.click) throw CommandFailed(kNoWindow);
               out.Line(w.click({a.Float(2), a.Float(3)}));
             });
});

}  // namespace
}  // namespace gw::app
