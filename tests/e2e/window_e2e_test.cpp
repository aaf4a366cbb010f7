// End to end: the game window. Without a display it must end at once, touching
// nothing; under a virtual X server its pictures and clicks are checked against the
// game's own state (where the window says a control is drawn, what a click reached),
// not against stored images.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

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
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return std::abs(rgb[at] - r) <= tolerance && std::abs(rgb[at + 1] - g) <= tolerance &&
           std::abs(rgb[at + 2] - b) <= tolerance;
  }
};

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
};

// The consent dialog as drawn: the panel's colour where the window says the panel
// is, the sky beside it, the button's colour at its centre; a click beside the
// button does nothing, a click at its centre accepts and the run goes on to loading.
TEST_F(WindowXvfbTest, TheConsentDialogIsDrawnWhereItIsAndAcceptsAClickOnItsButton) {
  const std::filesystem::path shot = dir / "consent.png";
  GameOutput look;
  if (!PlayInWindow("window where FirstDialog\nwindow where AcceptButton\nscreenshot " +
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
  EXPECT_TRUE(picture.Near(accept.x, accept.y, 255, 255, 255));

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

#endif

}  // namespace
}  // namespace gw
