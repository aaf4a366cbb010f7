// The whole game with the demo city: the session boots, the consent is accepted, the
// city loads (ground, buildings, the hero with his components, the interface, the
// police and the pedestrian spawners), the hero is made unable to fall, and the wanted
// level is raised to 5 with its decay off. Then, after a warm-up, a fixed window of
// frames is timed, so that repetitions measure the same stretch of game time.
//
// BM_GameFrame/WALKERS/ALL: every area shown (every walker walks); ALL = 0: only the
// areas the hero stands in are shown, the game's usual case. Counters: us_per_frame
// (the window's mean), median_us (its median frame), us_per_walker.
// BM_HeadlessSpeed: `wait 600` in the demo city at level 5, as simulated seconds per
// wall-clock second.
// BM_WindowFrame/WALKERS (built with the game window; run it under a display, e.g.
// `xvfb-run -s '-screen 0 1280x720x24'` with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software
// renderer): the same city, every area shown, drawn in the window at 1280×720 each
// frame. Counters: game_ms and draw_ms per frame, draw_calls, shapes drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/waypoint_area.hpp"
#include "platform/kit/health_controller.hpp"
#include "police/global_wanted.hpp"
#include "police/spawner_simple_ia.hpp"
#include "session/game_session.hpp"
#ifdef GRALLWICK_HAS_WINDOW
#include "console/window_link.hpp"
#include "window/window_play.hpp"
#endif

namespace gw::app {
namespace {

constexpr int kWaypointsPerArea = 5;  // an area holds 10 walkers
constexpr int kWarmupFrames = 600;
constexpr int kWindowFrames = 3600;

// The demo city's areas are rows along x, one every 12 units of z from the two
// spawners' corners; beyond its default three rows they run north past the streets,
// so the bench extends the walkable ground there (the city's own streets unchanged).
const bool kStreets = RegisterCityPart(
    "bench_streets",
    [](CityContext& c) {
      const float to = c.Part().value("northTo", 0.f);
      if (to <= 150.f) return;
      if (NavMesh* mesh = c.world().services().Get<NavMesh>())
        mesh->AddArea({-150, 150}, {150, to});
    },
    kCityOrderPolice + 1);

class Game {
 public:
  // areasPerSpawner 0: the demo city as it ships (its walkers and areas).
  explicit Game(int areasPerSpawner) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grallwick-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    nlohmann::json police = {{"decreaseTime", 1000000000}};
    nlohmann::json parts = {{"police", police}};
    if (areasPerSpawner > 0) {
      parts["police"]["areasPerSpawner"] = areasPerSpawner;
      parts["police"]["waypointsPerArea"] = kWaypointsPerArea;
      parts["bench_streets"] = {
          {"northTo", 70.f + 12.f * static_cast<float>(areasPerSpawner) + 20.f}};
    }
    std::ofstream(dir_ / "city.json") << nlohmann::json{{"parts", parts}}.dump();
    SessionOptions options;
    options.dataDir = dir_ / "data";
    options.cityFile = dir_ / "city.json";
    options.now = LocalDateTime{2026, 3, 1, 10, 0, 0, 0};
    options.utcOffsetMinutes = 0;
    session_ = std::make_unique<GameSession>(options, sink_);
    InstallRegisteredCommands(console_, *session_);
    session_->Boot();
    // The city loads behind the consent dialog; the menu's play button answers once
    // it is done.
    Run("tap AcceptButton");
    session_->SettleLoading(3600);
    Run("tap PlayButton");
    session_->SettleLoading(3600);
    // The hero never falls, so that the police fight goes on over the whole window
    // instead of the game stopping on the defeat panel.
    if (GameObject* hero = session_->world().scene().Find("Protagonista"))
      if (HealthController* health = hero->GetComponent<HealthController>()) {
        health->maxHealth = 2000000000;
        health->ResetHealth();
      }
    Run("wanted add 30");
    if (!GlobalWanted::instance || GlobalWanted::instance->wantedLvl != 5)
      throw std::runtime_error("the wanted level did not reach 5");
  }
  ~Game() {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Run(const std::string& line) {
    Output out(sink_);
    if (!console_.Execute(line, out))
      throw std::runtime_error("console refused: " + line + "\n" + sink_.str());
    sink_.str({});
  }
  // Shows every area: all their walkers walk.
  void ShowEveryArea() {
    for (SpawnerSimpleIA* s : session_->world().scene().FindObjectsOfType<SpawnerSimpleIA>())
      for (const auto& a : s->waypoints) a->gameObject().SetActive(true);
  }
  [[nodiscard]] int Walkers() {
    int n = 0;
    for (SpawnerSimpleIA* s : session_->world().scene().FindObjectsOfType<SpawnerSimpleIA>())
      n += s->totalSpawns();
    return n;
  }
  GameSession& session() { return *session_; }
  Console& console() { return console_; }

 private:
  std::filesystem::path dir_;
  std::ostringstream sink_;
  Console console_;
  std::unique_ptr<GameSession> session_;
};

void BM_GameFrame(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  const bool everyArea = state.range(1) != 0;
  Game game(walkers / (2 * 2 * kWaypointsPerArea));
  if (everyArea) game.ShowEveryArea();
  game.session().RunFrames(kWarmupFrames);
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameUs(kWindowFrames);
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kWindowFrames; ++i) {
      const auto t0 = Clock::now();
      game.session().RunFrames(1);
      frameUs[i] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  double total = 0;
  for (double us : frameUs) total += us;
  std::nth_element(frameUs.begin(), frameUs.begin() + kWindowFrames / 2, frameUs.end());
  const int present = game.Walkers();
  state.counters["walkers"] = present;
  state.counters["us_per_frame"] = total / kWindowFrames;
  state.counters["median_us"] = frameUs[kWindowFrames / 2];
  state.counters["us_per_walker"] = present > 0 ? total / kWindowFrames / present : 0.0;
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"walkers", "all"})
    ->ArgsProduct({{100, 200, 400, 800, 1600, 3200}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessSpeed(benchmark::State& state) {
  Game game(0);
  using Clock = std::chrono::steady_clock;
  double wall = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.Run("wait 600");
    wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(wall);
  }
  state.counters["sim_s_per_wall_s"] = 600.0 / wall;
  state.counters["walkers"] = game.Walkers();
}
BENCHMARK(BM_HeadlessSpeed)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

#ifdef GRALLWICK_HAS_WINDOW
void BM_WindowFrame(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  // One window for every case: a virtual X server may reset when its last client
  // leaves, refusing the next one for a moment.
  static std::string why;
  static const std::unique_ptr<WindowPlay> window = WindowPlay::Open(why);
  if (!window) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  Game game(walkers / (2 * 2 * kWaypointsPerArea));
  window->Attach(game.session(), game.console());
  game.ShowEveryArea();
  game.session().RunFrames(kWarmupFrames);
  WindowLink::Timing t;
  for (auto _ : state) {
    t = ActiveWindow().measure(600);
    state.SetIterationTime(t.gameSeconds + t.drawSeconds);
  }
  state.counters["walkers"] = game.Walkers();
  state.counters["game_ms"] = t.gameSeconds * 1000.0 / std::max(t.frames, 1);
  state.counters["draw_ms"] = t.drawSeconds * 1000.0 / std::max(t.frames, 1);
  state.counters["scene_walk_ms"] = t.collectSeconds * 1000.0 / std::max(t.frames, 1);
  state.counters["draw_calls"] = t.drawCalls;
  state.counters["shapes"] = t.shapes;
}
BENCHMARK(BM_WindowFrame)
    ->ArgName("walkers")
    ->Arg(100)
    ->Arg(800)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace gw::app

BENCHMARK_MAIN();
