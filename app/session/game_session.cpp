// The session: the world on the data folder, the scenes, and what `show` reads.
#include "session/game_session.hpp"

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "session/scene_builders.hpp"

namespace gw::app {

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
  world_ = MakeWorld(*this);
  BuildScene(0);
}

void GameSession::BuildScene(int index) {
  ForgetSceneData();
  if (index == 0)
    BuildConsentScene(*this);
  else
    BuildDemoCity(*world_, *this, cityData_);
}

void GameSession::Tick() {
  world_->Tick(1.f / 60.f);
  for (auto& fn : frameListeners_) fn();
}

void GameSession::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested(); ++i) Tick();
}

void GameSession::RunSeconds(double seconds) {
  // Whole frames of 1/60 s; a part frame counts as one more frame.
  const double frames = seconds * 60.0;
  int n = static_cast<int>(frames);
  if (static_cast<double>(n) + 1e-6 < frames) ++n;
  RunFrames(n);
}

bool GameSession::quitRequested() const noexcept {
  return quit_ || (world_ && world_->app().quitRequested);
}

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  if (world_) world_->Quit();
}

bool GameSession::Loading() const {
  for (const auto& check : loadingChecks_)
    if (check && check()) return true;
  return false;
}

void GameSession::SettleLoading(double maxSeconds) {
  for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && Loading() && !quitRequested();
       ++frame)
    Tick();
}

void GameSession::SetHudField(std::string name, std::function<std::string()> value) {
  hud_[std::move(name)] = std::move(value);
}

std::vector<std::pair<std::string, std::string>> GameSession::HudLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  auto valueOf = [this](std::string_view name) {
    auto it = hud_.find(name);
    if (it == hud_.end() || !it->second) return std::string("-");
    std::string v = it->second();
    return v.empty() ? std::string("-") : v;
  };
  for (std::string_view f : kHudFields) lines.emplace_back(std::string(f), valueOf(f));
  for (const auto& [name, fn] : hud_) {
    bool fixed = false;
    for (std::string_view f : kHudFields) fixed = fixed || f == name;
    if (!fixed) lines.emplace_back(name, valueOf(name));
  }
  return lines;
}

void GameSession::AddPanel(std::string name, GameObject& panel) {
  panels_.emplace_back(std::move(name), Ref<GameObject>(panel));
}

std::vector<std::string> GameSession::PanelLines() const {
  std::vector<std::string> lines;
  for (const auto& [name, ref] : panels_) {
    if (!ref || !IsShown(*ref)) continue;
    lines.push_back(name + ":");
    for (const std::string& text : VisibleTexts(*ref)) lines.push_back("  " + text);
  }
  return lines;
}

void GameSession::AddShowTopic(std::string name, std::string help, ShowFn fn) {
  showTopics_[std::move(name)] = ShowTopic{std::move(help), std::move(fn)};
}

void GameSession::AddJoystick(std::string name, Joystick joystick) {
  joysticks_[std::move(name)] = std::move(joystick);
}

const GameSession::Joystick* GameSession::FindJoystick(std::string_view name) const noexcept {
  auto it = joysticks_.find(name);
  return it == joysticks_.end() ? nullptr : &it->second;
}

void GameSession::ForgetSceneData() {
  panels_.clear();
  joysticks_.clear();
}

}  // namespace gw::app
