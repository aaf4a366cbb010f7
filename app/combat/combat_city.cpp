// The demo city's fighting: the hero's record of the hits he takes (shown by
// `show hero`), `show units` (every AI fighter's and police helicopter's state and
// target) and the debug switch `god on|off`.
#include <cstdio>
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/kit/damage_log.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/scene.hpp"
#include "police/helicopter_cop.hpp"
#include "police/hero_finder.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

std::string Fixed(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

ThirdPersonController* HeroController(Scene& scene) {
  GameObject* hero = FindHero(scene);
  return hero ? hero->GetComponent<ThirdPersonController>() : nullptr;
}

void BuildCombat(CityContext& city) {
  if (GameObject* hero = FindHero(city.scene()); hero && !hero->GetComponent<DamageLog>())
    hero->AddComponent<DamageLog>();
}

void ShowUnits(GameSession& s, Output& out) {
  Scene& scene = s.world().scene();
  int n = 0;
  for (AIController* ai : scene.FindObjectsOfType<AIController>()) {
    const GameObject* t = ai->currentTarget();
    const Vec3 p = ai->transform().position();
    std::string line = ShownName(ai->gameObject()) + ": " + AIStateName(ai->state()) + ", target " +
                       (t ? ShownName(*t) : std::string("none")) + ", health " +
                       Fixed(ai->currentHealth(), 0);
    if (t) line += ", " + Fixed(Distance(p, t->transform().position()), 1) + " away";
    line += ", attacks " + std::to_string(ai->attacksMade());
    out.Line(line);
    ++n;
  }
  // The police helicopters fight too, with their own phases.
  for (HelicopterCop* h : scene.FindObjectsOfType<HelicopterCop>()) {
    const GameObject* t = h->player.get();
    const HealthController* health = h->GetComponentInParent<HealthController>();
    int shots = h->metralleta ? h->metralleta->shotsFired : 0;
    for (const Ref<ShooterWeapon>& w : h->lanzamisiles)
      if (w) shots += w->shotsFired;
    std::string line = ShownName(h->gameObject()) + ": " +
                       (h->isAttacking ? "attack"
                        : h->isChasing ? "chase"
                                       : "idle") +
                       ", target " + (t ? ShownName(*t) : std::string("none")) + ", health " +
                       Fixed(health ? health->currentHealth() : 0.f, 0);
    if (t)
      line +=
          ", " + Fixed(Distance(h->transform().position(), t->transform().position()), 1) + " away";
    out.Line(line + ", shots " + std::to_string(shots));
    ++n;
  }
  if (n == 0) out.Line("no fighters");
}

const bool kPart = RegisterCityPart("combat", BuildCombat, kCityOrderPolice + 1);

const bool kCommands = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("units",
                 "every AI fighter and police helicopter: state, target, health, distance, attacks "
                 "or shots made",
                 [&s](Output& o) { ShowUnits(s, o); });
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
