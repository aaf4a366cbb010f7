#pragma once

// One run of the game: the options it was started with, the data folder, the World
// and what the console's `show` commands read. The app makes one session, boots it
// (the consent scene, index 0) and feeds it console lines; scene loading asks the
// session to build the game scene (index 1, the demo city).
//
// Other app parts extend what the console shows and reaches, without editing it:
//   session.SetHudField("Health", [&] { return std::to_string(hp); });   // `show hud`
//   session.AddPanel("DefeatPanel", panelObject,
//                    PanelOptions(kLayerDialog).Covering().Screen("DefeatPanel"));
//                                            // `show panels`, `show controls`, `tap`
//   session.DescribeControl("MedkitUse", {state, refusal});   // its state, why it refuses
//   session.AddShowTopic("hero", "the hero's state", [&](Output& o) {...});  // `show hero`
//   session.AddJoystick("move", {onDrag, onLift, stickObject});        // `drag`/`lift`
//   session.AddButton("Jump", &jumpControl, "jump");                    // `click`/`press`
//   session.AddKey("Escape", "the back key");                           // `key`
//   session.AddAxis("Horizontal", "the movement joystick's x");          // `axis`
// Controls inside a registered panel (buttons, toggles, sliders, touch handlers, texts
// with links) are found by walking the panel; nothing else needs registering.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "platform/math.hpp"
#include "platform/services/simulated_review.hpp"
#include "platform/world.hpp"

namespace gw {
class FolderLock;
}

namespace gw::app {

class Output;
struct CommandArgs;

// The data folder cannot be made, locked or read (a file in its place, a settings
// file that is not one): the run fails before the game starts (exit code 2). A
// folder held by another running game is not this error.
struct DataFolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How the simulated rewarded-video service answers.
enum class AdsAnswer {
  Reward,  // the viewer watches to the end and earns the reward
  Close,   // the viewer closes the video early
  Fail,    // the video fails to load or show
  None,    // no video is available (no fill)
};

struct SessionOptions {
  // Everything the game stores lives here: settings.db, the cloud store.
  std::filesystem::path dataDir;
  // The device's system language ("English", "Spanish", ...) and culture ("en-US").
  std::string language = "English";
  std::string culture = "en-US";
  // The local clock at start; the system clock when absent.
  std::optional<LocalDateTime> now;
  // The device's offset of local time from UTC in minutes; the system's when unset.
  std::optional<int> utcOffsetMinutes;
  std::uint64_t seed = 1;
  // No game services: the local record is loaded at start.
  bool offline = false;
  AdsAnswer ads = AdsAnswer::Reward;
  // How the simulated in-app review of the store answers.
  ReviewAnswer review = ReviewAnswer::Ok;
  // A city data file to use instead of the embedded one (empty: embedded).
  std::filesystem::path cityFile;
  // Progress bars as a live bar (terminal) instead of printed steps (script).
  bool liveProgress = false;
};

// The fixed `show hud` fields, in the order they are printed.
inline constexpr std::string_view kHudFields[] = {"Dineros", "Orbes", "Shards",  "Health",
                                                  "Wanted",  "Stars", "Mission", "Time"};

// Drawing layers of the panels: a panel on a higher layer is drawn above those on
// lower ones (within a layer, the later registered above the earlier).
inline constexpr int kLayerPlay = 0;      // the play screen: the hero's controls, the HUD
inline constexpr int kLayerMenu = 20;     // the main menu and its panels
inline constexpr int kLayerDialog = 30;   // dialogs over the game (quit, debug)
inline constexpr int kLayerStartup = 40;  // the consent dialog and the loading screens

// How a registered panel takes part in what the player sees and reaches, written as
// PanelOptions(kLayerMenu).Covering().Screen("MainMenu").
struct PanelOptions {
  explicit PanelOptions(int drawLayer = kLayerPlay) : layer(drawLayer) {}
  PanelOptions& Covering() {
    covers = true;
    return *this;
  }
  PanelOptions& Screen(std::string name) {
    screen = std::move(name);
    return *this;
  }
  PanelOptions& Busy(std::function<std::string()> demand) {
    busy = std::move(demand);
    return *this;
  }

  int layer = kLayerPlay;
  // It fills the screen: while it shows, no finger reaches a control drawn below it.
  bool covers = false;
  // Non-empty: the panel is a screen of that name. The screen is the shown screen
  // panel drawn highest; each change prints "[screen] NAME".
  std::string screen;
  // While this panel is the screen, what the player must do first; input aimed at a
  // control on a lower layer is refused with this text ("the consent dialog is open:
  // tap AcceptButton"). Empty function or empty text: nothing in the way.
  std::function<std::string()> busy;
};

class GameSession {
 public:
  // out receives progress lines and what the game prints on its own.
  GameSession(SessionOptions options, std::ostream& out);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  [[nodiscard]] World& world() noexcept { return *world_; }
  [[nodiscard]] const SessionOptions& options() const noexcept { return options_; }
  [[nodiscard]] const std::filesystem::path& dataDir() const noexcept { return options_.dataDir; }
  [[nodiscard]] std::ostream& out() noexcept { return *out_; }
  // The city data in use (embedded or --city).
  [[nodiscard]] const nlohmann::json& cityData() const noexcept { return cityData_; }

  // Locks the data folder, creates the world on it and opens the first scene (index
  // 0). Throws std::runtime_error when the data folder is in use by another running
  // game or it or its stores cannot be opened.
  void Boot();

  // Builds a scene into the world after the previous one was unloaded; called by
  // the scene loader. 0: the consent scene, 1: the demo city.
  void BuildScene(int index);

  // Advances the game by frames of 1/60 s of real time.
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  // Frames run since the session booted (recorded sessions replay by it).
  [[nodiscard]] long frame() const noexcept { return frame_; }
  // One frame of realDelta seconds of real time, as a device runs them (the engine
  // cuts a stall to its maximum frame time).
  void RunRealFrame(float realDelta);
  // The application asked to quit (the game's quit, or the console's `quit`).
  [[nodiscard]] bool quitRequested() const noexcept;
  // Sends the quit event and ends the run (the save on quit happens here).
  void Quit();

  // `show hud`: the value printed for a field; "-" until some part provides it.
  void SetHudField(std::string name, std::function<std::string()> value);
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> HudLines() const;

  // `show panels`, `show controls`, `tap`: the panels to list when visible, in
  // registration order; the name is the panel object's name.
  void AddPanel(std::string name, GameObject& panel, PanelOptions options = PanelOptions());
  struct Panel {
    std::string name;
    Ref<GameObject> object;
    PanelOptions options;
  };
  [[nodiscard]] const std::vector<Panel>& panels() const noexcept { return panels_; }

  // What `show panels` prints after a control's label, and why it refuses a touch now
  // (empty texts: nothing to add / no objection). For controls whose state is more
  // than on, off or a value: "2/3 (cooling down 7 s)", "MedkitUse is cooling down".
  struct ControlInfo {
    std::function<std::string()> state;
    std::function<std::string()> refusal;
  };
  void DescribeControl(std::string name, ControlInfo info);
  [[nodiscard]] const ControlInfo* FindControlInfo(std::string_view name) const noexcept;

  // `show TOPIC`: the topics of `show` (`help show` lists them with their help).
  using ShowFn = std::function<void(Output&)>;
  // A topic with words after its name (`show log 20 --timestamps`): args.words[0] is
  // "show", words[1] the topic.
  using ShowArgsFn = std::function<void(const CommandArgs&, Output&)>;
  void AddShowTopic(std::string name, std::string help, ShowFn fn);
  void AddShowTopic(std::string name, std::string usage, std::string help, ShowArgsFn fn);
  struct ShowTopic {
    std::string usage;  // "log [N] [--timestamps]"
    std::string help;
    ShowArgsFn fn;
  };
  [[nodiscard]] const std::map<std::string, ShowTopic, std::less<>>& showTopics() const noexcept {
    return showTopics_;
  }

  // `drag NAME X Y` / `lift NAME`: the touch joysticks of the play screen; control is
  // the on-screen object (it must be visible and not covered to be dragged).
  struct Joystick {
    std::function<void(Vec2)> drag;
    std::function<void()> lift;
    Ref<GameObject> control;
  };
  void AddJoystick(std::string name, Joystick joystick);
  [[nodiscard]] const Joystick* FindJoystick(std::string_view name) const noexcept;
  [[nodiscard]] const std::map<std::string, Joystick, std::less<>>& joysticks() const noexcept {
    return joysticks_;
  }

  // `click` / `press` / `release NAME`: the virtual buttons the game reads. control is
  // the on-screen button that holds it (null for one with no control on screen).
  struct VirtualButton {
    Ref<GameObject> control;
    std::string help;
  };
  void AddButton(std::string name, GameObject* control, std::string help = {});
  [[nodiscard]] const std::map<std::string, VirtualButton, std::less<>>& buttons() const noexcept {
    return buttons_;
  }
  // `key NAME` and `axis NAME VALUE`: the keys and virtual axes the game reads.
  void AddKey(std::string name, std::string help);
  void AddAxis(std::string name, std::string help);
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& keys() const noexcept {
    return keys_;
  }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& axes() const noexcept {
    return axes_;
  }

  // The screen the player is on (see PanelOptions::screen); "" before any shows.
  [[nodiscard]] const std::string& screen() const noexcept { return screen_; }
  // The screen panel drawn highest, or null.
  [[nodiscard]] const Panel* ScreenPanel() const;
  // Prints "[screen] NAME" when the screen changed since the last call.
  void ReportScreen();

  // The application is in the background (`background` until `foreground`).
  [[nodiscard]] bool inBackground() const noexcept { return background_; }
  void SetBackground(bool background) noexcept { background_ = background; }

  // A loading display: whether it is up, its text and its bar (0..1). While one is
  // up its steps are printed ("Loading: 45.00%", dots left out) or, at a terminal,
  // drawn as a live bar; at the terminal the session also runs frames after each
  // command until none is up (SettleLoading).
  struct LoadingDisplay {
    std::function<bool()> shown;
    std::function<std::string()> text;
    std::function<float()> bar;
  };
  void AddLoadingDisplay(LoadingDisplay display);
  [[nodiscard]] bool Loading() const;
  // Ends the line of a live progress bar, so that other output starts on its own.
  void EndProgressLine();
  // Runs frames while a loading display is up, for at most maxSeconds of real time.
  void SettleLoading(double maxSeconds = 120.0);

  // Called after every frame (progress displays).
  void AddFrameListener(std::function<void()> fn) { frameListeners_.push_back(std::move(fn)); }

  // Scene-data kept per scene: cleared when a scene is unloaded.
  void ForgetSceneData();

 private:
  void Tick(float realDelta = 1.f / 60.f);

  SessionOptions options_;
  std::ostream* out_;
  // Held from Boot on: no second game runs on the same data folder.
  std::unique_ptr<FolderLock> folderLock_;
  nlohmann::json cityData_;
  std::unique_ptr<World> world_;
  bool quit_ = false;
  long frame_ = 0;
  std::map<std::string, std::function<std::string()>, std::less<>> hud_;
  std::vector<Panel> panels_;
  std::map<std::string, ControlInfo, std::less<>> controlInfo_;
  std::map<std::string, ShowTopic, std::less<>> showTopics_;
  std::map<std::string, Joystick, std::less<>> joysticks_;
  std::map<std::string, VirtualButton, std::less<>> buttons_;
  std::map<std::string, std::string, std::less<>> keys_;
  std::map<std::string, std::string, std::less<>> axes_;
  std::string screen_;
  bool background_ = false;
  std::vector<std::function<void()>> frameListeners_;
  struct LoadingState {
    LoadingDisplay display;
    std::string lastShown;
    bool wasShown = false;
  };
  void ShowProgress();
  std::vector<LoadingState> loading_;
  bool barOnLine_ = false;
};

}  // namespace gw::app
