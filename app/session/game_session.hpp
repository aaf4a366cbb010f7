#pragma once

// One run of the game: the options it was started with, the data folder, the World
// and what the console's `show` commands read. The app makes one session, boots it
// (the consent scene, index 0) and feeds it console lines; scene loading asks the
// session to build the game scene (index 1, the demo city).
//
// Other app parts extend what the console shows:
//   session.SetHudField("Health", [&] { return std::to_string(hp); });   // `show hud`
//   session.AddPanel("DefeatPanel", panelObject);                        // `show panels`
//   session.AddShowTopic("hero", "the hero's state", [&](Output& o) {...});  // `show hero`
//   session.AddJoystick("move", onDrag, onLift);                         // `drag`/`lift`

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "platform/math.hpp"
#include "platform/world.hpp"

namespace gw::app {

class Output;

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
  // A city data file to use instead of the embedded one (empty: embedded).
  std::filesystem::path cityFile;
  // Progress bars as a live bar (terminal) instead of printed steps (script).
  bool liveProgress = false;
};

// The fixed `show hud` fields, in the order they are printed.
inline constexpr std::string_view kHudFields[] = {"Dineros", "Orbes", "Shards",  "Health",
                                                  "Wanted",  "Stars", "Mission", "Time"};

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

  // Creates the world on the data folder and opens the first scene (index 0).
  // Throws std::runtime_error when the data folder or its stores cannot be opened.
  void Boot();

  // Builds a scene into the world after the previous one was unloaded; called by
  // the scene loader. 0: the consent scene, 1: the demo city.
  void BuildScene(int index);

  // Advances the game by frames of 1/60 s of real time.
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  // The application asked to quit (the game's quit, or the console's `quit`).
  [[nodiscard]] bool quitRequested() const noexcept;
  // Sends the quit event and ends the run (the save on quit happens here).
  void Quit();

  // `show hud`: the value printed for a field; "-" until some part provides it.
  void SetHudField(std::string name, std::function<std::string()> value);
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> HudLines() const;

  // `show panels`: the panels to list when visible, in registration order.
  void AddPanel(std::string name, GameObject& panel);
  // The visible panels, each as its name followed by its visible texts.
  [[nodiscard]] std::vector<std::string> PanelLines() const;

  // `show TOPIC`: extra topics next to hud, panels and log.
  using ShowFn = std::function<void(Output&)>;
  void AddShowTopic(std::string name, std::string help, ShowFn fn);
  struct ShowTopic {
    std::string help;
    ShowFn fn;
  };
  [[nodiscard]] const std::map<std::string, ShowTopic, std::less<>>& showTopics() const noexcept {
    return showTopics_;
  }

  // `drag NAME X Y` / `lift NAME`: the touch joysticks of the play screen.
  struct Joystick {
    std::function<void(Vec2)> drag;
    std::function<void()> lift;
  };
  void AddJoystick(std::string name, Joystick joystick);
  [[nodiscard]] const Joystick* FindJoystick(std::string_view name) const noexcept;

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
  void Tick();

  SessionOptions options_;
  std::ostream* out_;
  nlohmann::json cityData_;
  std::unique_ptr<World> world_;
  bool quit_ = false;
  std::map<std::string, std::function<std::string()>, std::less<>> hud_;
  std::vector<std::pair<std::string, Ref<GameObject>>> panels_;
  std::map<std::string, ShowTopic, std::less<>> showTopics_;
  std::map<std::string, Joystick, std::less<>> joysticks_;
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
