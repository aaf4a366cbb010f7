// The session's world and the consent scene.
#include "session/scene_builders.hpp"

#include <filesystem>
#include <stdexcept>

#include "session/game_session.hpp"
#include "session/running_clock.hpp"

namespace gw::app {

std::unique_ptr<World> MakeWorld(GameSession& session) {
  const SessionOptions& o = session.options();
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec)
    throw std::runtime_error("cannot create data folder " + o.dataDir.string() + ": " +
                             ec.message());
  WorldOptions wo;
  wo.seed = o.seed;
  auto clock = std::make_unique<RunningClock>(o.now ? *o.now : RunningClock::SystemNow());
  RunningClock* clockPtr = clock.get();
  wo.clock = std::move(clock);
  auto world = std::make_unique<World>(std::move(wo));
  clockPtr->Follow(world->time());
  world->app().systemLanguage = o.language;
  world->app().cultureName = o.culture;
#ifdef GRALLWICK_VERSION
  world->app().version = GRALLWICK_VERSION;
#endif
  return world;
}

void BuildConsentScene(GameSession& session) {
  (void)session;
}

bool IsShown(const GameObject& object) {
  return object.activeInHierarchy();
}

std::vector<std::string> VisibleTexts(GameObject& object) {
  (void)object;
  return {};
}

}  // namespace gw::app
