// The demo city's vehicles: the hero's driving mode (the drive button "Conducir", the
// car controls and their exit button), parked cars west of the start (one with a wall
// on its driver's side), a traffic car, a motorbike, and the garage with ten cars;
// the console's `show car`, `show garage` and `hurt car AMOUNT`.
#include <cstdio>
#include <string>

#include "audio_options/auto_asign_event_trigger.hpp"
#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "core/skin_renderer.hpp"
#include "hero/buttons_ui.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "session/game_session.hpp"
#include "vehicles/car_damage_effects.hpp"
#include "vehicles/display_car.hpp"
#include "vehicles/garage_car_item.hpp"
#include "vehicles/garage_system.hpp"
#include "vehicles/modo_conduccion.hpp"
#include "vehicles/vehicle_rig.hpp"

namespace gw::app {
namespace {

// Builds the vehicle part of the demo city and gives the console its views of it. BuildVehicles
// runs as a registered city part: it sets up the driving mode around the hero, places the cars,
// makes the garage from inactive templates and then hooks up panels and buttons. The commands keep
// no state of their own; they find the driving mode, garage and banner through their singleton
// instances when they run, and the driving mode's current car is the one shown or hurt. The `hurt`
// command here wraps an earlier one of the same name, so its registration has to come later.
std::string Fixed(float v, int decimals = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

// Gives the first object of that name in scene order without looking at its active flag, so hidden
// interface objects are found too. Objects already marked for destruction are passed over, and
// null means no match.
GameObject* FindAny(Scene& scene, std::string_view name) {
  for (GameObject* g : scene.objects())
    if (g && g->name == name && !g->destroyPending()) return g;
  return nullptr;
}

// The car is built first and then moved to its place; the reference lets the caller add further
// components, as the traffic car does.
GameObject& PlaceCar(Scene& scene, const CarOptions& o, Vec3 at) {
  GameObject& car = BuildCar(scene, o);
  car.transform().SetPosition(at);
  return car;
}

void BuildVehicles(CityContext& city) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();
  GameObject* hero = scene.Find("Protagonista");
  // Everything below hangs on the hero: without him no car, garage or button is set up.
  if (!hero) return;
  GameObject* hud = FindAny(scene, "HUD");
  // Without a HUD the canvas is null, and both the driving mode and the garage are built with that
  // null.
  Transform* canvas = hud ? &hud->transform() : nullptr;
  DrivingRig rig = BuildDrivingMode(scene, *hero, canvas);
  // A model without a mesh still adds a null entry, so the renderers stay in the same order as the
  // hero's models.
  if (auto* p = hero->GetComponent<PlayerInventory>())
    for (const ModelGameObject& m : p->modelGameObject)
      rig.driving->modelosPlayer.emplace_back(m.mesh ? m.mesh->GetComponent<SkinRenderer>()
                                                     : nullptr);

  // Parked cars side by side west of the start, facing +z with the street ahead of
  // them clear; a wall on the middle one's driver's side.
  const Vec3 street = ReadVec(data, "parked", {4, 0.76f, -16});
  const char* brands[][2] = {{"Vexa", "Strada"}, {"Vexa", "Corsa"}, {"Halden", "Rook"}};
  // Each car stands 8 units further towards -x: with the default position the three are at x 4, -4
  // and -12.
  for (int i = 0; i < 3; ++i) {
    CarOptions o;
    o.name = "Sedan" + std::to_string(i + 1);
    o.marca = brands[i][0];
    o.modelo = brands[i][1];
    PlaceCar(scene, o, street + Vec3{-8.f * static_cast<float>(i), 0, 0});
  }
  GameObject& wall = scene.Create("SedanWall");
  // With the default position the wall's centre is at x -6.6, which is 2.6 from the middle car at
  // -4 and 5.4 from the third at -12, so it stands close to the middle one alone.
  wall.transform().SetPosition(street + Vec3{-10.6f, 1, 0});
  wall.AddComponent<BoxCollider>().size = Vec3{1, 3, 6};

  CarOptions taxi;
  taxi.name = "TrafficCar";
  taxi.marca = "Halden";
  taxi.modelo = "Taxi";
  PlaceCar(scene, taxi, ReadVec(data, "traffic", {-6, 0.76f, 20})).AddComponent<TrafficCar>();
  CarOptions bike;
  bike.name = "Motorbike";
  bike.marca = "Orvo";
  bike.modelo = "Sprint 600";
  bike.motorbike = true;
  bike.health = 150;
  PlaceCar(scene, bike, ReadVec(data, "motorbike", {10, 0.61f, 20}));

  // The garage's cars: templates kept inactive.
  GameObject& templates = scene.Create("GarageCars");
  // Switched off before the cars are built under it, so the templates do not appear in the city
  // while they are being made.
  templates.SetActive(false);
  const char* models[10][2] = {{"Vexa", "Mini"},     {"Vexa", "Strada"}, {"Halden", "Rook"},
                               {"Halden", "Knight"}, {"Orvo", "Sprint"}, {"Orvo", "Falco"},
                               {"Kessel", "GT"},     {"Kessel", "GT-R"}, {"Marrow", "Vanta"},
                               {"Marrow", "Apex"}};
  std::vector<GameObject*> cars;
  for (int i = 0; i < 10; ++i) {
    CarOptions o;
    o.name = "GarageCar" + std::to_string(i);
    o.marca = models[i][0];
    o.modelo = models[i][1];
    // Top speed climbs with the index, from 40 for car 0 to 94 for car 9.
    o.topSpeed = 40.f + 6.f * static_cast<float>(i);
    cars.push_back(&BuildCar(scene, o, &templates.transform()));
  }
  GarageRig garage = BuildGarage(scene, ReadVec(data, "garage", {-4, 1, 40}),
                                 ReadVec(data, "garageSpawn", {-4, 0.76f, 52}), cars, canvas);
  // The city data may set the banner's fade time; 0.5 applies when the key is missing.
  garage.banner->fadeTime = data.value("bannerFadeTime", 0.5f);
  GameSession& s = city.session();
  s.AddPanel("GaragePanel", *garage.panel);
  s.AddPanel("CarControls", *rig.carControls);
  for (const char* b : {"CarLeft", "CarRight", "CarFwd", "CarBwd"})
    s.AddButton(b, FindAny(scene, b), "drive: held while the car controls are shown");
  // The binders on the two driving buttons take over their clicks and hand the driving
  // mode its controls groups.
  for (const char* name : {"Conducir", "ExitCar"}) {
    GameObject* button = FindAny(scene, name);
    if (!button) continue;
    // Listeners added earlier go first; left in place, they would still run on a click beside the
    // binder's own handling.
    if (auto* b = button->GetComponent<Button>()) b->onClick.RemoveAllListeners();
    auto& binder = button->AddComponent<AutoAsignEventTrigger>();
    // Both buttons get the same two control groups, and this flag is what tells entering from
    // leaving. The string_view makes it a comparison of text; two char pointers would compare
    // addresses.
    binder.conducir = std::string_view(name) == "Conducir";
    binder.MobileControlsCar = rig.driving->carControls;
    binder.MobileControlsPlayer = rig.driving->playerControls;
  }
  // The E key enters the car near the hero or leaves the one he drives.
  if (!hero->GetComponent<CheckInput>()) hero->AddComponent<CheckInput>();
}

// Turns a missing driving mode into a failed command, so callers can use the reference without a
// null test.
ModoConduccion& Driving() {
  ModoConduccion* m = ModoConduccion::instance;
  if (!m) throw CommandFailed("no driving mode in this scene");
  return *m;
}

// The explosion child is reported beside the car because it has a tag and layer of its own; a car
// without that child gives just the first part.
std::string Tags(GameObject& car) {
  std::string out = "tag " + car.tag + ", layer " + std::to_string(car.layer());
  if (Transform* ex = car.transform().Find("Explosion system"))
    out += "; Explosion system tag " + ex->gameObject().tag + ", layer " +
           std::to_string(ex->gameObject().layer());
  return out;
}

void ShowCar(GameSession& s, Output& out) {
  ModoConduccion& m = Driving();
  GameObject* car = m.car.get();
  out.Line(std::string("driving: ") + (m.isDriving ? "yes" : "no"));
  out.Line("car: " + (car ? car->name : std::string("-")));
  out.Line(std::string("drive button: ") +
           (m.EnterCarInput && m.EnterCarInput->activeSelf() ? "shown" : "hidden"));
  // With no car near or driven, these lines are left out, while the camera and any banner are
  // still printed.
  if (car) {
    out.Line("tags: " + Tags(*car));
    if (auto* h = car->GetComponentInChildren<DestructibleHealth>(true))
      out.Line("health: " + Fixed(h->currentHealth(), 0) + "/" + std::to_string(h->maxHealth));
    if (auto* cc = car->GetComponent<CarController>())
      out.Line("speed: " + Fixed(cc->CurrentSpeed(), 1) + " km/h (top " + Fixed(cc->topSpeed, 0) +
               ")");
    // Collects the names of the effect objects that are switched on, separated by spaces. A car
    // without damage effects reads "none", the same as an undamaged one.
    std::string smoke;
    if (auto* fx = car->GetComponentInChildren<CarDamageEffects>(true))
      for (const auto& e : fx->effectObjects)
        if (e && e->activeSelf()) smoke += (smoke.empty() ? "" : " ") + e->name;
    out.Line("smoke: " + (smoke.empty() ? std::string("none") : smoke));
  }
  Camera* cam = Camera::main(s.world().scene());
  out.Line("camera: " + (cam ? cam->gameObject().name + ", far clip " + Fixed(cam->farClipPlane, 0)
                             : std::string("-")));
  // Missing parts of the banner do not stop the line: no canvas group prints alpha 0.00, and a
  // missing text prints as empty quotes.
  if (DisplayCar* b = DisplayCar::instance)
    out.Line("banner: alpha " +
             Fixed(b->canvasGroup ? static_cast<float>(b->canvasGroup->alpha) : 0.f) + " \"" +
             (b->marcTMP ? b->marcTMP->text : "") + "\" \"" +
             (b->modelTMP ? b->modelTMP->text : "") + "\"");
}

void ShowGarage(Output& out) {
  GarageSystem* g = GarageSystem::instance;
  if (!g) throw CommandFailed("no garage in this scene");
  // The currency is printed only while the confirm panel is up, since it describes the purchase
  // being asked about.
  const bool confirming = g->confirmPurchasePanel && g->confirmPurchasePanel->activeSelf();
  out.Line(std::string("panel: ") +
           (g->garagePanel && g->garagePanel->activeSelf() ? "open" : "closed") + ", selected " +
           std::to_string(g->selectedCarID) +
           (confirming
                ? std::string(", confirming with ") + (g->purchaseWithOrbs ? "orbs" : "money")
                : std::string()));
  const auto rows = g->Rows();
  // Row i shows car i of the list, so the loop stops at the shorter of the two.
  for (std::size_t i = 0; i < rows.size() && i < g->carList.size(); ++i) {
    const auto& d = g->carList[i];
    out.Line(
        rows[i]->gameObject().name + ": " + (rows[i]->marcaText ? rows[i]->marcaText->text : "") +
        " " + (rows[i]->modeloText ? rows[i]->modeloText->text : "") + ", " +
        (d.purchased
             ? std::string("purchased")
             : std::to_string(d.dinerosCost) + " money / " + std::to_string(d.orbsCost) + " orbs"));
  }
  const Color c = g->colorPicker.pickedColor;
  out.Line("colour: " + Fixed(c.r) + " " + Fixed(c.g) + " " + Fixed(c.b) +
           (g->colorPicker.customColor ? " (custom)" : ""));
  out.Line("summoned: " + (g->summonedCar ? g->summonedCar->name : std::string("-")));
}

void HurtCar(GameSession& s, const CommandArgs& a, Output& out) {
  // The word "car" counts as an argument, so the amount is word 2.
  a.Expect(2, 2);
  const float amount = a.Float(2);
  // The negated comparison refuses NaN as well as negative amounts.
  if (!(amount >= 0.f) || amount > 1e6f) throw CommandError("AMOUNT must be between 0 and 1000000");
  ModoConduccion& m = Driving();
  if (!m.car) throw CommandFailed("no car near or driven");
  GameObject& car = *m.car;
  auto* h = car.GetComponentInChildren<DestructibleHealth>(true);
  if (!h) throw CommandFailed(car.name + " has no health");
  const float before = h->currentHealth();
  h->TakeDamage(amount);
  // The effects are brought up to date directly after the damage, and one frame then runs before
  // the result is printed, so the second health figure includes whatever that frame changed.
  if (auto* fx = car.GetComponentInChildren<CarDamageEffects>(true)) fx->CheckDamage();
  s.RunFrames(1);
  out.Line(car.name + " health: " + Fixed(before, 0) + " -> " + Fixed(h->currentHealth(), 0) +
           (h->isDead() ? " (wrecked)" : ""));
}

// BuildVehicles gives up when the hero is absent, so this order value must keep the part after the
// one that creates him.
const bool kVehiclesCityPart = RegisterCityPart("vehicles", BuildVehicles, kCityOrderPolice + 20);

const bool kVehiclesCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("car",
                 "driving, the car near or driven (tags, layers, health, speed, smoke), the "
                 "drive button, the camera's far clip and the brand banner",
                 [&s](Output& o) { ShowCar(s, o); });
  s.AddShowTopic("garage",
                 "the garage panel, its rows (Car <row>) with prices or purchased, the picked "
                 "colour and the summoned car",
                 [](Output& o) { ShowGarage(o); });
  // `hurt AMOUNT` (the hero) is the hero part's; `hurt car AMOUNT` hurts the car. The
  // hero's command is wrapped, so this set installs after it (kCommandOrderWrapping);
  // both forms are run end to end.
  CommandHandler heroHurt;
  // The earlier handler is copied before the name is registered again, and the lambda holds its
  // own copy because this local is gone by the time a command runs. It stays empty if there was no
  // `hurt` before.
  if (auto it = c.commands().find("hurt"); it != c.commands().end()) heroHurt = it->second.handler;
  c.Register("hurt", "hurt AMOUNT | hurt car AMOUNT",
             "damage the hero by AMOUNT as a hit would, or the car near or driven",
             [&s, heroHurt](const CommandArgs& a, Output& o) {
               // `hurt car` without an amount also goes this way and is refused by the argument
               // count there; `hurt 20` passes on to the hero's handler with its words unchanged.
               if (a.size() >= 2 && a.Word(1) == "car") {
                 HurtCar(s, a, o);
                 return;
               }
               if (!heroHurt) throw CommandError("say: hurt car AMOUNT");
               heroHurt(a, o);
             });
}, kCommandOrderWrapping);

}  // namespace
}  // namespace gw::app
