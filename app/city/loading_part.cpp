// The game scene's loading screen, built last so that it sees every other part.
#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "core/contracts/pedestrians.hpp"
#include "core/startup/loading_screen.hpp"
#include "platform/game_object.hpp"
#include "session/game_session.hpp"
#include "session/scene_builders.hpp"
#include "text/translate.hpp"

#if __has_include("police/spawner_simple_ia.hpp")
#include "police/spawner_simple_ia.hpp"
// Builds the loading canvas and tells the session how to read its state. ConnectSources first
// gives Pedestrians the functions that find and measure spawners, provided the spawner header
// exists. BuildLoading then creates the widgets, hands them to LoadingScreen and registers
// callbacks that read them later. The canvas is inactive throughout and switched on last, so the
// screen wakes with its handles and session entries in place.
#define GW_CITY_HAS_SPAWNERS 1
#endif

namespace gw::app {
namespace {

void ConnectSources([[maybe_unused]] World& world) {
#ifdef GW_CITY_HAS_SPAWNERS
  Pedestrians& pedestrians = Pedestrians::Of(world);
  pedestrians.findSpawners = [](Scene& scene) {
    std::vector<Ref<Behaviour>> found;
    // The list holds the base type Behaviour, which is why spawnerProgress below has to cast back
    // to the spawner type.
    for (SpawnerSimpleIA* s : scene.FindObjectsOfType<SpawnerSimpleIA>()) found.emplace_back(*s);
    return found;
  };
  pedestrians.spawnerProgress = [](Behaviour& b) {
    auto* s = dynamic_cast<SpawnerSimpleIA*>(&b);
    // A behaviour that is not a spawner reports 1 instead of being dereferenced as null.
    return s ? s->curLoadedStatus : 1.f;
  };
#endif
}

void BuildLoading(CityContext& city) {
  ConnectSources(city.world());
  Scene& scene = city.scene();
  GameObject& canvas = MakeElement(scene, "LoadingCanvas", nullptr);
  canvas.SetActive(false);
  GameObject& panel = MakePanel(scene, "LoadPanel", &canvas.transform());
  auto& group = panel.AddComponent<CanvasGroup>();
  MakeLabel(scene, "LoadTitle", &panel.transform(), Translate::Text(Translate::_loading), {0, 0});
  Slider& bar = MakeSlider(scene, "LoadBar", &panel.transform(), {0, -600});
  Text& text = MakeLabel(scene, "LoadText", &panel.transform(), "", {0, -500});
  auto& screen = canvas.AddComponent<LoadingScreen>();
  screen.loadPanel = panel;
  screen.panelCG = group;
  screen.sliderBar = bar;
  screen.loadTMP = text;
  // The callbacks outlive this function, so they copy a handle instead of capturing the local
  // reference. Each tests the handle and the widget before reading, and otherwise answers 0, false
  // or an empty string.
  const Ref<LoadingScreen> ref(screen);
  city.session().AddPanel(
      "LoadPanel", panel, PanelOptions(kLayerStartup).Covering().Screen("LoadPanel").Busy([ref] {
        return LoadingDemand(ref && ref->sliderBar ? ref->sliderBar->value() : 0.f);
      }));
  city.session().AddLoadingDisplay(
      {[ref] { return ref && ref->loadPanel && ref->loadPanel->activeInHierarchy(); },
       [ref] { return ref && ref->loadTMP ? ref->loadTMP->text : std::string(); },
       [ref] { return ref && ref->sliderBar ? ref->sliderBar->value() : 0.f; }});
  canvas.SetActive(true);
}

const bool kLoadingPartRegistered = RegisterCityPart("loading", BuildLoading, kCityOrderLoading);

}  // namespace
}  // namespace gw::app
