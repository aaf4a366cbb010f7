// The session: the world on the data folder, the scenes, and what `show` reads.
#include "session/game_session.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "console/quit_signals.hpp"
#include "platform/io/folder_lock.hpp"
#include "platform/io/scene_manager.hpp"
#include "session/scene_builders.hpp"

namespace gw::app {

// Runs the game from start to quit: the constructor prepares the city data, Boot locks the data
// folder, creates the world and loads the first scene, and Tick then advances everything by a
// frame. Boot must come before any Tick, which uses the world unchecked. Scene builders register
// panels, controls and loading displays here, and BuildScene drops those before the next scene is
// built; show topics, HUD fields and frame listeners stay. Each frame, the screen and progress
// reports compare the registered state with what was last printed and write just the changes.
GameSession::GameSession(SessionOptions options, std::ostream& out)
    : options_(std::move(options)), out_(&out) {
  cityData_ = EmbeddedCityData();
  if (!options_.cityFile.empty()) {
    std::ifstream in(options_.cityFile);
    if (!in) throw std::runtime_error("cannot read city file " + options_.cityFile.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
      MergeCityData(cityData_, text.str());
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("city file " + options_.cityFile.string() + ": " + e.what());
    }
  }
}

GameSession::~GameSession() = default;

void GameSession::Boot() {
  // One game per data folder: a second one would overwrite the first one's saves.
  std::error_code ec;
  // The error code is not examined: a folder that could not be created makes the lock below fail,
  // and that failure is reported.
  std::filesystem::create_directories(options_.dataDir, ec);
  std::string error;
  bool inUse = false;
  folderLock_ = FolderLock::Acquire(options_.dataDir, &error, &inUse);
  if (!folderLock_ && inUse)
    throw std::runtime_error("the data folder " + options_.dataDir.string() +
                             " is in use by another running game");
  // A separate exception type from the in-use case, so a caller can tell an unusable folder from a
  // busy one.
  if (!folderLock_) throw DataFolderError(error);
  world_ = MakeWorld(*this);
  SceneManager::Of(*world_)->LoadScene(0);
  // The first frame: the consent dialog shows, or the game scene starts loading.
  Tick();
}

void GameSession::BuildScene(int index) {
  // Has to precede the builders, which register the new scene's entries in the same containers.
  ForgetSceneData();
  if (index == 0)
    BuildConsentScene(*this);
  else
    BuildDemoCity(*world_, *this, cityData_);
}

// The world moves first, so the reports describe this frame's result; listeners run last, after
// the output is written.
void GameSession::Tick(float realDelta) {
  ++frame_;
  world_->Tick(realDelta);
  ReportScreen();
  ShowProgress();
  for (auto& fn : frameListeners_) fn();
}

void GameSession::RunFrames(int frames) {
  // Quit is tested before each frame, so a request made during one frame stops the run before the
  // next.
  for (int i = 0; i < frames && !quitRequested(); ++i) Tick();
}

void GameSession::RunRealFrame(float realDelta) {
  if (!quitRequested()) Tick(realDelta);
}

void GameSession::RunSeconds(double seconds) {
  // Whole frames of 1/60 s; a part frame counts as one more frame.
  const double frames = seconds * 60.0;
  // 0.5 s gives exactly 30 frames, and 0.51 s gives 30.6, cut to 30 and raised to 31. The small
  // tolerance keeps rounding noise just above a whole number from adding a frame.
  int n = static_cast<int>(frames);
  if (static_cast<double>(n) + 1e-6 < frames) ++n;
  RunFrames(n);
}

bool GameSession::quitRequested() const noexcept {
  // A quit can come from this session, from the application or from a process signal. The null
  // test allows the question before Boot has made the world.
  return quit_ || (world_ && world_->app().quitRequested) || QuitSignal() != 0;
}

void GameSession::Quit() {
  if (quit_) return;
  // Set before the world is told, so a call that comes back here during its shutdown returns at
  // once.
  quit_ = true;
  if (world_) world_->Quit();
}

void GameSession::AddLoadingDisplay(LoadingDisplay display) {
  // Starts as not shown with no last text, so the first visible state is printed.
  loading_.push_back(LoadingState{std::move(display), {}, false});
}

bool GameSession::Loading() const {
  for (const auto& l : loading_)
    if (l.display.shown && l.display.shown()) return true;
  return false;
}

void GameSession::ShowProgress() {
  for (auto& l : loading_) {
    const bool shown = l.display.shown && l.display.shown();
    if (!shown) {
      // The live line is ended once, on the change from shown to hidden.
      if (l.wasShown) EndProgressLine();
      l.wasShown = false;
      continue;
    }
    std::string text = l.display.text ? l.display.text() : std::string();
    // The dots move four times a second; only the figure is a step.
    while (!text.empty() && text.back() == '.') text.pop_back();
    // With the dots stripped, "40%." and "40%..." compare equal, so waiting does not print a line
    // every frame.
    if (l.wasShown && text == l.lastShown) continue;
    l.wasShown = true;
    l.lastShown = text;
    if (text.empty()) continue;
    if (options_.liveProgress) {
      // Clamping keeps filled within 0 to 30, without which the count of blanks could go negative.
      // Adding 0.5 rounds to the nearest mark: 0.25 gives 8.
      const float bar = l.display.bar ? std::clamp(l.display.bar(), 0.f, 1.f) : 0.f;
      const int filled = static_cast<int>(bar * 30.f + 0.5f);
      *out_ << "\rLoading [" << std::string(filled, '#') << std::string(30 - filled, ' ') << "] "
            << text << "   " << std::flush;
      // Records that the cursor rests on an unfinished line; other output must call
      // EndProgressLine first.
      barOnLine_ = true;
    } else {
      *out_ << "Loading: " << text << '\n' << std::flush;
    }
  }
}

void GameSession::EndProgressLine() {
  if (!barOnLine_) return;
  *out_ << '\n' << std::flush;
  barOnLine_ = false;
}

void GameSession::SettleLoading(double maxSeconds) {
  // The limit is counted in frames at 60 a second, so 2 seconds allow 120 ticks; loading may still
  // be going on when it runs out.
  for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && Loading() && !quitRequested();
       ++frame)
    Tick();
}

void GameSession::SetHudField(std::string name, std::function<std::string()> value) {
  hud_[std::move(name)] = std::move(value);
}

std::vector<std::pair<std::string, std::string>> GameSession::HudLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  // A field that is unregistered, has no function or returns nothing is shown as a dash, so the
  // fixed lines never vanish.
  auto valueOf = [this](std::string_view name) {
    auto it = hud_.find(name);
    if (it == hud_.end() || !it->second) return std::string("-");
    std::string v = it->second();
    return v.empty() ? std::string("-") : v;
  };
  for (std::string_view f : kHudFields) lines.emplace_back(std::string(f), valueOf(f));
  // Fields outside the fixed list follow it; the fixed ones are skipped here so that none appears
  // twice.
  for (const auto& [name, fn] : hud_) {
    bool fixed = false;
    for (std::string_view f : kHudFields) fixed = fixed || f == name;
    if (!fixed) lines.emplace_back(name, valueOf(name));
  }
  return lines;
}

void GameSession::AddPanel(std::string name, GameObject& panel, PanelOptions options) {
  panels_.push_back(Panel{std::move(name), Ref<GameObject>(panel), std::move(options)});
}

void GameSession::DescribeControl(std::string name, ControlInfo info) {
  controlInfo_[std::move(name)] = std::move(info);
}

const GameSession::ControlInfo* GameSession::FindControlInfo(std::string_view name) const noexcept {
  auto it = controlInfo_.find(name);
  // The pointer refers into the map and dies when the scene data is cleared, so it must not be
  // kept across a scene change.
  return it == controlInfo_.end() ? nullptr : &it->second;
}

void GameSession::AddShowTopic(std::string name, std::string help, ShowFn fn) {
  // Copied first because name is moved in the call below, where it could no longer serve as the
  // usage text.
  std::string usage = name;
  AddShowTopic(std::move(name), std::move(usage), std::move(help),
               [fn = std::move(fn)](const CommandArgs& a, Output& out) {
                 a.Expect(1, 1);
                 fn(out);
               });
}

void GameSession::AddShowTopic(std::string name, std::string usage, std::string help,
                               ShowArgsFn fn) {
  // A repeated name replaces its entry, so rebuilding a scene does not pile up duplicates.
  showTopics_[std::move(name)] = ShowTopic{std::move(usage), std::move(help), std::move(fn)};
}

void GameSession::AddJoystick(std::string name, Joystick joystick) {
  joysticks_[std::move(name)] = std::move(joystick);
}

const GameSession::Joystick* GameSession::FindJoystick(std::string_view name) const noexcept {
  auto it = joysticks_.find(name);
  return it == joysticks_.end() ? nullptr : &it->second;
}

void GameSession::AddButton(std::string name, GameObject* control, std::string help) {
  // A null control is allowed and becomes an empty reference.
  buttons_[std::move(name)] =
      VirtualButton{control ? Ref<GameObject>(*control) : Ref<GameObject>(), std::move(help)};
}

void GameSession::AddKey(std::string name, std::string help) {
  keys_[std::move(name)] = std::move(help);
}

void GameSession::AddAxis(std::string name, std::string help) {
  axes_[std::move(name)] = std::move(help);
}

const GameSession::Panel* GameSession::ScreenPanel() const {
  const Panel* top = nullptr;
  for (const Panel& p : panels_) {
    if (p.options.screen.empty() || !p.object || !IsShown(*p.object)) continue;
    // On equal layers the later registration wins: with layers 1, 2 and 2 the third panel is
    // chosen.
    if (!top || p.options.layer >= top->options.layer) top = &p;
  }
  return top;
}

void GameSession::ReportScreen() {
  const Panel* top = ScreenPanel();
  // Between two scenes nothing shows for a moment; the last screen stands until the
  // next one appears, so a transcript names each screen once.
  if (!top || top->options.screen == screen_) return;
  screen_ = top->options.screen;
  // Ends a live progress bar first, so that the screen name starts on its own line.
  EndProgressLine();
  *out_ << "[screen] " << screen_ << '\n' << std::flush;
}

void GameSession::ForgetSceneData() {
  // Everything that points into the scene goes with it.
  panels_.clear();
  controlInfo_.clear();
  joysticks_.clear();
  buttons_.clear();
  keys_.clear();
  axes_.clear();
  // A display still up is closed on the terminal before it goes.
  EndProgressLine();
  loading_.clear();
}

}  // namespace gw::app
