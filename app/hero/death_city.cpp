// The city's defeat and hospital: the "Hospital" (its interior is child 1) on ground of
// its own far from the streets, the defeat panel with its "Recover" and "Rest in
// Hospital" buttons, the death manager on the hero (so that its shock wave hits around
// him) and the binding of the hero's death to the defeat state.
#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "hero/death_manager.hpp"
#include "hero/hero_rig.hpp"
#include "hero/ragdoll_enemies.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/layer_mask.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

void BuildDeath(CityContext& city) {
  Scene& scene = city.scene();
  GameObject* hero = scene.Find("Protagonista");
  GameObject* canvas = scene.Find("GameCanvas");
  if (!hero || !canvas) return;

  // The hospital and its own ground (the city's ends long before it).
  const Vec3 spawn{-199.51f, 0.2f, 538.61f};
  GameObject& ground = scene.Create("HospitalGround", Tag{"Untagged"}, Layer{kLayerGround});
  ground.transform().SetPosition(spawn - Vec3{0, 0.7f, 0});
  ground.AddComponent<BoxCollider>().size = Vec3{60, 1, 60};
  GameObject& hospital = scene.Create("Hospital");
  hospital.transform().SetPosition(spawn + Vec3{0, 0, 12});
  scene.Create("HospitalBuilding", &hospital.transform());
  scene.Create("HospitalInterior", &hospital.transform()).SetActive(false);

  GameObject& panel = MakePanel(scene, "DefeatPanel", &canvas->transform());
  Transform* p = &panel.transform();
  auto text = [&](const char* name, Vec2 at) -> GameObject& {
    return MakeLabel(scene, name, p, "", at, {900, 120}).gameObject();
  };
  Button& revive = MakeButton(scene, "ReviveButton", p, "", {-220, -300}, {400, 120});
  Button& rest = MakeButton(scene, "HospitalButton", p, "", {220, -300}, {400, 120});

  GameObject& wave = scene.Create("RagdollEnemies");
  wave.SetActive(false);
  wave.AddComponent<RagdollEnemies>().radius = city.Part().value("shockWaveRadius", 10.f);

  GameObject* hud = scene.Find("HUD");
  const bool heroActive = hero->activeSelf();
  hero->SetActive(false);
  auto& death = hero->AddComponent<DeathManager>();
  death.panel = panel;
  death.titleText = text("DefeatTitle", {0, 400});
  death.descriptionText = text("DefeatDescription", {0, 200});
  death.alertText = text("DefeatAlert", {0, 0});
  death.HospitalButtonText = ButtonLabel(rest)->gameObject();
  death.ReviveButtonText = ButtonLabel(revive)->gameObject();
  if (hud) death.healthText = MakeLabel(scene, "HealthText", &hud->transform(), "", {0, 760});
  death.RagdollEnemiesObject = wave;
  hero->SetActive(heroActive);
  panel.SetActive(false);

  revive.onClick.AddListener(death, [](DeathManager& d) { d.Resurrect(true); });
  rest.onClick.AddListener(death, [](DeathManager& d) { d.Resurrect(false); });
  // The hero's death opens the defeat state.
  if (auto* cc = hero->GetComponent<ThirdPersonController>())
    cc->onDead.push_back([](HealthController&) {
      if (DeathManager::instance) DeathManager::instance->DeathState(true);
    });
  city.session().AddPanel("DefeatPanel", panel);
}

const bool kDeathCityPart = RegisterCityPart("death", BuildDeath, kCityOrderHero + 1);

}  // namespace
}  // namespace gw::app
