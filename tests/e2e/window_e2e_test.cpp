// End to end: the game window. Without a display it must end at once, touching
// nothing; under a virtual X server its pictures and clicks are checked against the
// game's own state (where the window says a control is drawn, what a click reached),
// not against stored images.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/game_runner.hpp"

#ifdef GRALLWICK_WINDOW_BUILT
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#endif

namespace gw {
namespace {

using test::GameOutput;

// The display libraries (X, D-Bus, Mesa) keep allocations for the life of the
// process that the leak checker of a sanitizer build reports from stripped frames no
// rule can name: window runs check memory errors but not leaks.
constexpr const char* kLeakRules = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";

class WindowTest : public test::GameRunner {};

int LineCount(const std::string& text) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.empty() ? 0 : 1;
  return n;
}

TEST_F(WindowTest, WithoutADisplayItEndsBeforeTheGameStartsAndWritesNothing) {
  struct Case {
    const char* name;
    const char* environment;
  };
  const Case cases[] = {
      {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "},
      {"a display that does not answer",
       "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:64999 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shellPrefix = c.environment + std::string(kLeakRules);
    const GameOutput r = Play("show hud\nquit\n", "--window");
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_EQ(LineCount(r.out), 1) << r.out;
    EXPECT_TRUE(r.Has("grallwick: ")) << r.out;
    EXPECT_FALSE(r.Has("[screen]")) << "the game must not start: " << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / dataName)) << "the data folder was touched";
  }
}

TEST_F(WindowTest, WithoutAWindowTheWindowCommandsSaySoAndTheGameGoesOn) {
  const GameOutput r =
      Play("screenshot shot.png\nwindow size\nwindow key W down\nshow hud\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const std::string line = "no window is open (start grallwick with --window)";
  std::size_t count = 0;
  for (std::size_t at = r.out.find(line); at != std::string::npos; at = r.out.find(line, at + 1))
    ++count;
  EXPECT_EQ(count, 3u) << r.out;
  EXPECT_TRUE(r.Has("> show hud\nDineros: ")) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

TEST_F(WindowTest, HelpWindowListsTheControls) {
  const GameOutput r = Play("help window\nquit\n");
  for (const char* control : {"W A S D: the movement joystick", "Space: Jump", "M: the map",
                              "` (backquote): the console pane", "F12: a screenshot"})
    EXPECT_TRUE(r.Has(control)) << control << "\n" << r.out;
}

#ifdef GRALLWICK_WINDOW_BUILT

// A picture read back from a screenshot.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  [[nodiscard]] bool Read(const std::filesystem::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    stbi_image_free(data);
    return true;
  }
  // True when the pixel is within tolerance of the colour (0..255 each).
  [[nodiscard]] bool Near(int x, int y, int r, int g, int b, int tolerance = 12) const {
    const unsigned char* p = At(x, y);
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
  }
  [[nodiscard]] const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                3];
  }
  // Pixels of the box (clipped to the picture) that pass the test.
  template <class Test>
  [[nodiscard]] int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
        const unsigned char* p = At(x, y);
        n += test(p[0], p[1], p[2]) ? 1 : 0;
      }
    return n;
  }
};

// The scene's colours under any light: the hero's yellow, the buildings' warm grey,
// the ground's green.
bool HeroYellow(int r, int g, int b) {
  return r > 60 && g * 10 > r * 6 && g * 10 < r * 9 && b * 10 < r * 3;
}
bool BuildingGrey(int r, int g, int b) {
  return r > 30 && r >= g && g >= b && (r - b) * 20 > r && (r - b) * 4 < r;
}
bool GroundGreen(int r, int g, int b) {
  return g > 30 && g * 10 > r * 12 && g * 10 > b * 12;
}

struct Placed {
  int x = 0, y = 0, width = 0, height = 0;
};

// "NAME at X,Y size WxH", as `window where` prints it.
bool FindPlaced(const std::string& out, const std::string& name, Placed& p) {
  const std::regex line(name + " at (\\d+),(\\d+) size (\\d+)x(\\d+)");
  std::smatch m;
  if (!std::regex_search(out, m, line)) return false;
  p = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
  return true;
}

class WindowXvfbTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "no X server can be started here (xvfb-run or Xvfb missing)";
    // A virtual X server of its own for each run, at the window's default size.
    shellPrefix = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(kLeakRules) +
                  "xvfb-run -a -s '-screen 0 1280x720x24' ";
  }
  // Plays the script in the window; false (the test then skips) when the X server
  // did not start.
  bool PlayInWindow(const std::string& script, GameOutput& r) {
    r = Play(script, "--window");
    return !r.Has("xvfb-run: error");
  }
  // The city after Play, then the rest of the script.
  static std::string InTheCity(const std::string& script) {
    return "tap AcceptButton\nwait 3\ntap PlayButton\nwait 1\n" + script + "quit\n";
  }
};

// The consent dialog as drawn: the panel's colour where the window says the panel
// is, the sky beside it, the button's colour at its centre; a click beside the
// button does nothing, a click at its centre accepts and the run goes on to loading.
TEST_F(WindowXvfbTest, TheConsentDialogIsDrawnWhereItIsAndAcceptsAClickOnItsButton) {
  const std::filesystem::path shot = dir / "consent.png";
  GameOutput look;
  if (!PlayInWindow("window where FirstDialog\nwindow where AcceptButton\nwindow where "
                    "ConsentTitle\nscreenshot " +
                        shot.string() + "\nquit\n",
                    look))
    GTEST_SKIP() << "the X server did not start";
  ASSERT_EQ(look.exitCode, 0) << look.out;
  Placed panel, accept;
  ASSERT_TRUE(FindPlaced(look.out, "FirstDialog", panel)) << look.out;
  ASSERT_TRUE(FindPlaced(look.out, "AcceptButton", accept)) << look.out;
  Picture picture;
  ASSERT_TRUE(picture.Read(shot)) << look.out;
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // The panel is black at 60 % over the sky; the button plain white.
  const int sky[3] = {140, 178, 217};
  EXPECT_TRUE(picture.Near(panel.x, panel.y - panel.height / 4, sky[0] * 4 / 10, sky[1] * 4 / 10,
                           sky[2] * 4 / 10));
  EXPECT_TRUE(picture.Near(panel.x - panel.width / 2 - 20, panel.y, sky[0], sky[1], sky[2]));
  EXPECT_TRUE(picture.Near(accept.x + accept.width / 2 - 3, accept.y, 255, 255, 255));
  // The texts are written: light letters of the title on the dark panel, dark letters
  // of "Accept" on the white button.
  Placed title;
  ASSERT_TRUE(FindPlaced(look.out, "ConsentTitle", title)) << look.out;
  const auto box = [&](const Placed& p, auto test) {
    return picture.Count(p.x - p.width / 2, p.y - p.height / 2, p.x + p.width / 2,
                         p.y + p.height / 2, test);
  };
  EXPECT_GT(box(title, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 40);
  EXPECT_GT(box(accept, [](int r, int g, int b) { return r + g + b < 200; }), 20);

  const std::string beside =
      std::to_string(accept.x + accept.width) + " " + std::to_string(accept.y);
  const std::string centre = std::to_string(accept.x) + " " + std::to_string(accept.y);
  GameOutput missed;
  ASSERT_TRUE(PlayInWindow("window click " + beside + "\nwait 1\nshow panels\nquit\n", missed));
  EXPECT_FALSE(missed.Has("tapped AcceptButton")) << missed.out;
  EXPECT_TRUE(missed.Has("FirstDialog:")) << "the dialog stays open: " << missed.out;

  GameOutput accepted;
  ASSERT_TRUE(PlayInWindow("window click " + centre + "\nwait 1\nquit\n", accepted));
  EXPECT_TRUE(accepted.Has("tapped AcceptButton")) << accepted.out;
  EXPECT_TRUE(accepted.Has("Loading")) << accepted.out;
}

// Controls in their states: the advertising toggle's box is marked while it is on and
// empty once a tap has turned it off, as `show panels` says.
TEST_F(WindowXvfbTest, AToggleIsDrawnInItsState) {
  const std::filesystem::path on = dir / "on.png", off = dir / "off.png";
  GameOutput r;
  if (!PlayInWindow("tap AdPreferencesButton\nwindow where PersonalisedAdsToggle\nscreenshot " +
                        on.string() + "\ntap PersonalisedAdsToggle\nscreenshot " + off.string() +
                        "\nshow panels\nquit\n",
                    r))
    GTEST_SKIP() << "the X server did not start";
  ASSERT_EQ(r.exitCode, 0) << r.out;
  ASSERT_TRUE(r.Has("[PersonalisedAdsToggle] Personalised ads off")) << r.out;
  Placed toggle;
  ASSERT_TRUE(FindPlaced(r.out, "PersonalisedAdsToggle", toggle)) << r.out;
  // The box's middle: 0.5 of the height in from the right end.
  const int x = toggle.x + toggle.width / 2 - toggle.height / 2, y = toggle.y;
  Picture before, after;
  ASSERT_TRUE(before.Read(on));
  ASSERT_TRUE(after.Read(off));
  EXPECT_TRUE(before.Near(x, y, 31, 31, 31)) << "on, but no mark";
  EXPECT_TRUE(after.Near(x, y, 255, 255, 255)) << "off, but still marked";
}

// The city through the hero's camera: the hero's colour near the centre, buildings
// and ground in the picture, and the same after the window is made smaller; a click
// where the window now draws a button lands on it.
TEST_F(WindowXvfbTest, TheCityIsDrawnAndAResizedWindowKeepsItsClicksOnTheButtons) {
  const std::filesystem::path wide = dir / "wide.png", small = dir / "small.png";
  GameOutput look;
  if (!PlayInWindow(InTheCity("screenshot " + wide.string() + "\nwindow resize 800 600\n" +
                              "screenshot " + small.string() + "\nwindow where MenuButton\n"),
                    look))
    GTEST_SKIP() << "the X server did not start";
  ASSERT_EQ(look.exitCode, 0) << look.out;
  ASSERT_TRUE(look.Has("window 800x600")) << look.out;
  for (const auto& [file, w, h] : {std::tuple{wide, 1280, 720}, std::tuple{small, 800, 600}}) {
    SCOPED_TRACE(file.string());
    Picture p;
    ASSERT_TRUE(p.Read(file)) << look.out;
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.height, h);
    const int all = w * h;
    EXPECT_GT(p.Count(w / 2 - w / 8, h / 2 - h / 6, w / 2 + w / 8, h / 2 + h / 6, HeroYellow), 200);
    EXPECT_GT(p.Count(0, 0, w, h, BuildingGrey), all / 100);
    EXPECT_GT(p.Count(0, 0, w, h, GroundGreen), all / 100);
  }
  Placed menu;
  ASSERT_TRUE(FindPlaced(look.out, "MenuButton", menu)) << look.out;
  Picture p;
  ASSERT_TRUE(p.Read(small));
  // The button is white where the window says it is, after the resize.
  EXPECT_TRUE(p.Near(menu.x + menu.width / 4, menu.y + menu.height / 4, 255, 255, 255))
      << menu.x << "," << menu.y;

  GameOutput clicked;
  ASSERT_TRUE(
      PlayInWindow(InTheCity("window resize 800 600\nwindow click " + std::to_string(menu.x) + " " +
                             std::to_string(menu.y) + "\nwait 1\n"),
                   clicked));
  EXPECT_TRUE(clicked.Has("tapped MenuButton")) << clicked.out;
  EXPECT_TRUE(clicked.Has("[screen] MainMenu")) << clicked.out;
}

// The map from above: a marker for the hero and for each pedestrian, drawn in their
// colours where the window says, at places that keep the city's proportions (one scale,
// x to the right, z up the window), the hero's where `show hero` says he stands.
TEST_F(WindowXvfbTest, TheMapShowsAMarkerForTheHeroAndEachPedestrianWhereTheyStand) {
  const std::filesystem::path shot = dir / "map.png";
  GameOutput r;
  if (!PlayInWindow(InTheCity("wait 4\nshow hero\nwindow key M down\nwindow markers\nscreenshot " +
                              shot.string() + "\nwindow key M down\nwindow markers\n"),
                    r))
    GTEST_SKIP() << "the X server did not start";
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::regex heroLine(
      "hero Protagonista at (\\d+),(\\d+) \\(x (-?[\\d.]+), z (-?[\\d.]+)\\)");
  std::smatch hero;
  ASSERT_TRUE(std::regex_search(r.out, hero, heroLine)) << r.out;
  const std::regex position("position: (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+)");
  std::smatch stands;
  ASSERT_TRUE(std::regex_search(r.out, stands, position)) << r.out;
  EXPECT_EQ(hero[3].str(), stands[1].str());
  EXPECT_EQ(hero[4].str(), stands[3].str());

  Picture p;
  ASSERT_TRUE(p.Read(shot)) << r.out;
  const int hx = std::stoi(hero[1]), hy = std::stoi(hero[2]);
  EXPECT_TRUE(p.Near(hx, hy, 242, 191, 25)) << hx << "," << hy;
  const float heroX = std::stof(hero[3]), heroZ = std::stof(hero[4]);

  const std::regex walkerLine(
      "pedestrian \\w+ at (-?\\d+),(-?\\d+) \\(x (-?[\\d.]+), z (-?[\\d.]+)\\)");
  int walkers = 0;
  float scale = 0;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), walkerLine);
       it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
    const float wx = std::stof((*it)[3]), wz = std::stof((*it)[4]);
    ++walkers;
    // Away from the hero's marker (drawn last, on top) each shows its own colour.
    if (std::abs(x - hx) > 12 || std::abs(y - hy) > 12) {
      EXPECT_TRUE(p.Near(x, y, 77, 153, 242)) << x << "," << y;
    }
    // One scale for the whole map: pixels per metre from the hero, both ways.
    if (std::abs(wx - heroX) > 2.f) {
      const float s = static_cast<float>(x - hx) / (wx - heroX);
      if (scale == 0) scale = s;
      EXPECT_NEAR(s, scale, 0.25f) << "x " << wx;
      EXPECT_GT(s, 0.f);
    }
    EXPECT_NEAR(static_cast<float>(hy - y), (wz - heroZ) * scale, 3.f) << "z " << wz;
  }
  EXPECT_GE(walkers, 4) << r.out;
  EXPECT_TRUE(r.Has("police spawn point at")) << r.out;
  // M again closes it.
  EXPECT_TRUE(r.Has("map hidden\n> window markers\nthe map is not shown")) << r.out;
}

// Input: two fingers at once, one on the movement joystick and one on Jump, move the
// hero and lift him off the ground; a mouse drag on the joystick and the W key each
// move him too.
TEST_F(WindowXvfbTest, FingersOnTheJoystickAndJumpTheMouseAndWMoveTheHero) {
  GameOutput look;
  if (!PlayInWindow(InTheCity("window where Jump\nwindow where MoveJoystick\n"), look))
    GTEST_SKIP() << "the X server did not start";
  Placed jump, stick;
  ASSERT_TRUE(FindPlaced(look.out, "Jump", jump)) << look.out;
  ASSERT_TRUE(FindPlaced(look.out, "MoveJoystick", stick)) << look.out;
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  const std::string centre = at(stick.x, stick.y), left = at(stick.x - stick.width / 2, stick.y);
  GameOutput r;
  ASSERT_TRUE(PlayInWindow(
      InTheCity("show hero\nwindow finger 0 down " + centre + "\nwindow finger 0 move " + left +
                "\nwindow finger 1 down " + at(jump.x, jump.y) +
                "\nframes 6\nshow hero\nwindow finger 1 up " + at(jump.x, jump.y) +
                "\nwindow finger 0 up " + left + "\nwait 2\nshow hero\nwindow press " + centre +
                "\nwindow move " + left + "\nwait 0.5\nwindow release " + left +
                "\nshow hero\nwindow key W down\nwait 0.5\nwindow key W up\nshow hero\n"),
      r));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("holding Jump")) << r.out;
  EXPECT_TRUE(r.Has("holding move")) << r.out;
  const auto hero = [&](int n) { return Shown(r.out, "hero", n); };
  const auto where = [](const std::string& shown) { return shown.substr(0, shown.find('\n')); };
  EXPECT_TRUE(hero(0).find("grounded: yes") != std::string::npos) << hero(0);
  EXPECT_TRUE(hero(1).find("grounded: no") != std::string::npos) << hero(1);
  EXPECT_NE(where(hero(1)), where(hero(0))) << "the finger on the joystick did not move him";
  EXPECT_TRUE(hero(2).find("grounded: yes") != std::string::npos) << hero(2);
  EXPECT_NE(where(hero(3)), where(hero(2))) << "the mouse drag did not move him";
  EXPECT_NE(where(hero(4)), where(hero(3))) << "W did not move him";
}

// The window adds no rule: a script's waits step the same frames as headless, so the
// game ends in the same state, to the clock and the hero's position.
TEST_F(WindowXvfbTest, AScriptPlaysTheSameInTheWindowAsHeadless) {
  const std::string script = InTheCity(
      "drag move 0.5 1\nwait 1.5\nlift move\nclick Jump\n"
      "frames 7\nshow hero\nshow clock\nshow hud\n");
  GameOutput windowed;
  if (!PlayInWindow(script, windowed)) GTEST_SKIP() << "the X server did not start";
  dataName = "headless";
  shellPrefix.clear();
  const GameOutput headless = Play(script);
  ASSERT_EQ(windowed.exitCode, 0) << windowed.out;
  ASSERT_EQ(headless.exitCode, 0) << headless.out;
  for (const char* topic : {"hero", "clock", "hud"}) {
    SCOPED_TRACE(topic);
    EXPECT_FALSE(Shown(headless.out, topic, 0).empty());
    EXPECT_EQ(Shown(windowed.out, topic, 0), Shown(headless.out, topic, 0));
  }
}

// `show window` says what the window shows and holds; closing the window quits as
// `quit` does: the script stops there and the record is saved.
TEST_F(WindowXvfbTest, ShowWindowTellsItsStateAndClosingItQuitsAndSaves) {
  GameOutput r;
  if (!PlayInWindow(InTheCity("window press 800 650\nwindow key W down\nwindow key M down\n"
                              "show window\nwindow close\nshow hud\n"),
                    r))
    GTEST_SKIP() << "the X server did not start";
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Shown(r.out, "window", 0),
            "size 1280x720\nmap: shown\nconsole pane: closed\ntrigger volumes: hidden\n"
            "mouse holds the camera pad (camera)\nmovement keys: W\n");
  EXPECT_TRUE(r.Has("window closed\nBye.")) << r.out;
  EXPECT_FALSE(r.Has("> show hud")) << "the script went on after the window closed";
  shellPrefix.clear();
  const GameOutput saved = Exec(test::Quote(GRALLWICK_BIN) + " --data-dir " +
                                test::Quote((dir / dataName).string()) + " save show 2>&1");
  EXPECT_EQ(saved.exitCode, 0) << saved.out;
  EXPECT_TRUE(saved.Has("Record _FINALDATA")) << saved.out;
}

// The console pane takes the terminal's commands (the transcript shows them and what
// they printed) and is drawn over the top of the window; F12 writes numbered pictures
// into the data folder.
TEST_F(WindowXvfbTest, TheConsolePaneRunsCommandsAndF12WritesNumberedScreenshots) {
  const std::filesystem::path shot = dir / "pane.png";
  GameOutput r;
  if (!PlayInWindow(InTheCity("window key ` down\nwindow type show hud\nwindow key Return down\n"
                              "screenshot " +
                              shot.string() +
                              "\nwindow key Escape down\nwindow key F12 down\nwindow key F12 up\n"
                              "window key F12 down\n"),
                    r))
    GTEST_SKIP() << "the X server did not start";
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("> show hud\nDineros: 500\n")) << r.out;
  Picture p;
  ASSERT_TRUE(p.Read(shot));
  // The pane darkens the top of the window and writes the hud's lines on it.
  EXPECT_GT(p.Count(0, 0, 400, 300, [](int r, int g, int b) { return r + g + b < 150; }),
            400 * 300 / 2);
  EXPECT_GT(p.Count(0, 0, 400, 300, [](int r, int g, int b) { return r + g + b > 500; }), 200);
  for (const char* name : {"screenshot-001.png", "screenshot-002.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / dataName / name)) << name << "\n" << r.out;
}

#endif

}  // namespace
}  // namespace gw
