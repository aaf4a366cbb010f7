// The demo city's fighting: the hero's record of the hits he takes (shown by
// `show hero`) and the debug switch `god on|off`. The fighters' state and target show
// in the police part's `show units`.
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "platform/kit/damage_log.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/scene.hpp"
#include "police/hero_finder.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

ThirdPersonController* HeroController(Scene& scene) {
  GameObject* hero = FindHero(scene);
  return hero ? hero->GetComponent<ThirdPersonController>() : nullptr;
}

void BuildCombat(CityContext& city) {
  if (GameObject* hero = FindHero(city.scene()); hero && !hero->GetComponent<DamageLog>())
    hero->AddComponent<DamageLog>();
}

const bool kCombatCityPart = RegisterCityPart("combat", BuildCombat, kCityOrderPolice + 1);

const bool kCombatCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("god", "god on|off", "debug: the hero takes no damage at all (or takes it again)",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               const std::string& w = a.Word(1);
               if (w != "on" && w != "off") throw CommandError("say: god on|off");
               ThirdPersonController* cc = HeroController(s.world().scene());
               if (!cc) throw CommandFailed("no hero in this scene");
               cc->isGodMode = w == "on";
               out.Line(std::string("god mode ") + (cc->isGodMode ? "on" : "off"));
             });
});

}  // namespace
}  // namespace gw::app
