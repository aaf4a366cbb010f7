// The demo city's traversal aids and small scene behaviours: the settings' "Return to
// Home" with its refusal alert "TPAlertPanel"; the shop's paired doors ("ShopDoor" on
// the street, "ShopBackDoor" in the interior, whose lights follow it); the catch
// volume "FallCatch" under the city and a gap in the plaza east of it ("GapPlaza",
// under the "GapCanopy"); the pool west of the city (its water "Pool" 6 deep, floating
// crates, a climbable tower); the despawn zone around the "Scooter"; the hero's
// swimming and underwater view; the FPS readout on the HUD, the spinner over the
// garage and the camera's per-layer distances. The console's `show traversal`,
// `show props` and `put X Y Z`, and the HUD's `Fps`.
#include <cstdio>
#include <string>

#include "audio_options/culling_layer_distance.hpp"
#include "audio_options/frame_counter.hpp"
#include "audio_options/light_mask.hpp"
#include "audio_options/rotate.hpp"
#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "console/number_text.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/detach_colliders.hpp"
#include "hero/falling_teleport.hpp"
#include "hero/hero_rig.hpp"
#include "hero/home_teleport.hpp"
#include "hero/subir_y_bajar.hpp"
#include "hero/tele_door.hpp"
#include "hero/under_water_sound.hpp"
#include "hero/underwater_trigger.hpp"
#include "hero/v_despawn.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/swimming.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

GameObject& Solid(Scene& scene, const std::string& name, Vec3 center, Vec3 size,
                  int layer = kLayerGround, Transform* parent = nullptr) {
  GameObject& g = scene.Create(name, Tag{"Untagged"}, Layer{layer}, parent);
  g.transform().SetPosition(center);
  g.AddComponent<BoxCollider>().size = size;
  return g;
}

GameObject& Volume(Scene& scene, const std::string& name, Vec3 center, Vec3 size,
                   Transform* parent = nullptr, const char* tag = "Untagged") {
  GameObject& g = scene.Create(name, Tag{tag}, Layer{0}, parent);
  g.transform().SetPosition(center);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return g;
}

// A floor of four slabs (top at y = 0, 1 thick) over the rectangle lo..hi on x and z,
// leaving the hole holeLo..holeHi open.
void FloorWithHole(Scene& scene, const std::string& name, Vec2 lo, Vec2 hi, Vec2 holeLo,
                   Vec2 holeHi) {
  auto slab = [&](const char* side, float x0, float x1, float z0, float z1) {
    Solid(scene, name + side, Vec3{(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, Vec3{x1 - x0, 1, z1 - z0});
  };
  slab("West", lo.x, holeLo.x, lo.y, hi.y);
  slab("East", holeHi.x, hi.x, lo.y, hi.y);
  slab("South", holeLo.x, holeHi.x, lo.y, holeLo.y);
  slab("North", holeLo.x, holeHi.x, holeHi.y, hi.y);
}

TeleDoor& Door(Scene& scene, const std::string& name, Vec3 at, Vec3 arrival, float arrivalYaw) {
  GameObject& door = Volume(scene, name, at + Vec3{0, 1, 0}, Vec3{2, 2, 1});
  GameObject& point = scene.Create(TeleDoor::kArrival, &door.transform());
  point.transform().SetPosition(arrival);
  point.transform().SetRotation(Euler(0, arrivalYaw, 0));
  return door.AddComponent<TeleDoor>();
}

void BuildHomeTeleport(CityContext& city) {
  Scene& scene = city.scene();
  GameObject& canvas = MakeElement(scene, "TPAlertCanvas", nullptr);
  GameObject& alert = MakePanel(scene, "TPAlertPanel", &canvas.transform(), {0, 0}, {900, 500});
  Text& text = MakeLabel(scene, "TPAlertText", &alert.transform(), "", {0, 80}, {800, 200});
  Button& accept = MakeButton(scene, "TPAlertAcceptButton", &alert.transform(), "", {0, -150});
  alert.SetActive(false);
  auto& home = canvas.AddComponent<HomeTeleport>();
  home.alertPanel.panel = alert;
  home.alertPanel.alertText = text;
  home.alertPanel.acceptText = ButtonLabel(accept);
  accept.onClick.AddListener(home, [](HomeTeleport& h) { h.DrawAlertPanel(false); });
  for (GameObject* g : scene.objects())
    if (g && g->name == "TeleportButton")
      if (auto* b = g->GetComponent<Button>())
        b->onClick.AddListener(home, [](HomeTeleport& h) { h.GoToHome(); });
  city.session().AddPanel("TPAlertPanel", alert,
                          PanelOptions(kLayerDialog).Covering().Screen("TPAlertPanel"));
}

void BuildDoors(CityContext& city) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();
  const Vec3 street = ReadVec(data, "shopDoor", {40, 0, -30});
  const Vec3 inside = ReadVec(data, "shopBackDoor", {-40, 0, 120});
  // The interior's furniture and its lights, shown while the hero is inside.
  GameObject& interior = scene.Create("ShopInterior");
  interior.SetActive(false);
  Solid(scene, "ShopCounter", inside + Vec3{0, 0.5f, 8}, Vec3{6, 1, 1}, 0, &interior.transform());
  GameObject& lights = scene.Create("ShopLights");
  lights.SetActive(false);
  interior.AddComponent<LightMask>().lightMask = lights;
  // Each door's arrival point stands 3 units in front of it, outside both volumes: the
  // street door's on the pavement, facing away from it; the back door's in the room.
  TeleDoor& front = Door(scene, "ShopDoor", street, street + Vec3{0, 0, -3}, 180);
  TeleDoor& back = Door(scene, "ShopBackDoor", inside, inside + Vec3{0, 0, 3}, 0);
  front.goTo = back;
  front.interiorObject = interior;
  front.activar = true;
  back.goTo = front;
  back.interiorObject = interior;
  back.activar = false;
}

void BuildGapAndCatch(CityContext& city) {
  Scene& scene = city.scene();
  const int ground =
      LayerMask::GetMask({kLayerGround, kLayerClimbable, kLayerHookable, kCityBlockLayer});
  GameObject& catchVolume = Volume(scene, "FallCatch", Vec3{0, -60, 0}, Vec3{2000, 20, 2000});
  catchVolume.AddComponent<FallingTeleport>().layersToDetect = ground;
  // The plaza beyond the city's east end, with a 3 × 3 gap in it under a canopy.
  FloorWithHole(scene, "GapPlaza", {300, -15}, {330, 15}, {313.5f, -1.5f}, {316.5f, 1.5f});
  Solid(scene, "GapCanopy", Vec3{315, 6, 0}, Vec3{5, 0.5f, 5});
}

void BuildPool(CityContext& city) {
  Scene& scene = city.scene();
  // The pool park beyond the city's west end: a deck around a 12 × 12 pool, 6 deep.
  FloorWithHole(scene, "PoolDeck", {-340, -20}, {-300, 20}, {-326, -6}, {-314, 6});
  Solid(scene, "PoolFloor", Vec3{-320, -6.5f, 0}, Vec3{12, 1, 12});
  Volume(scene, "Pool", Vec3{-320, -3, 0}, Vec3{12, 6, 12}, nullptr, Swimming::kWaterTag);
  for (int i = 0; i < 3; ++i) {
    GameObject& crate = scene.Create("FloatingCrate" + std::to_string(i + 1));
    crate.transform().SetPosition(Vec3{-324.f + 4.f * static_cast<float>(i), -0.2f, -3});
    crate.AddComponent<SubirYBajar>();
  }
  // A climbable lamp tower by the pool; the lamp stays in the park when the tower
  // joins the climbables' container.
  GameObject& park = scene.Create("PoolPark");
  GameObject& tower = scene.Create("PoolTower", Tag{DetachColliders::kClimbTag},
                                   Layer{kLayerClimbable}, &park.transform());
  tower.transform().SetPosition(Vec3{-334, 5, 14});
  tower.AddComponent<BoxCollider>().size = Vec3{3, 10, 3};
  scene.Create("PoolTowerLamp", &tower.transform()).transform().SetPosition(Vec3{-334, 10.5f, 14});

  // The hero's swimming and the button panel's underwater view.
  GameObject* hero = scene.Find("Protagonista");
  ButtonsUI* ui = scene.FindObjectOfType<ButtonsUI>(true);
  if (!hero || !ui) return;
  Transform* panel = &ui->gameObject().transform();
  GameObject& effect = MakeElement(scene, "UnderwaterEffect", panel);
  effect.SetActive(false);
  auto& sound = effect.AddComponent<AudioSource>();
  sound.playOnAwake = false;
  sound.loop = true;
  sound.clip = AudioClip("underwater", 12.f);
  effect.AddComponent<UnderWaterSound>().audioSource = sound;
  GameObject& oxygen = MakeElement(scene, "OxygenBar", panel, {0, 700}, {600, 40});
  oxygen.SetActive(false);
  ui->underwaterEffect = effect;
  ui->oxygenBar = oxygen;
  if (!hero->GetComponent<Swimming>()) hero->AddComponent<Swimming>();
  hero->AddComponent<UnderwaterTrigger>();
}

void BuildProps(CityContext& city) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();
  // A scooter that is gone once the hero has been by it and left.
  GameObject& scooter =
      Solid(scene, "Scooter", ReadVec(data, "scooter", {30, 0.5f, 30}), Vec3{0.8f, 1, 1.8f}, 0);
  Volume(scene, "DespawnZone", scooter.transform().position() + Vec3{0, 1, 0}, Vec3{8, 4, 8},
         &scooter.transform())
      .AddComponent<vDespawn>();
  GameObject& spinner = scene.Create("Spinner");
  spinner.transform().SetPosition(ReadVec(data, "spinner", {-4, 6, 34}));
  spinner.transform().SetEulerAngles(Vec3{0, 0, 15});
  spinner.AddComponent<Rotate>();
  if (GameObject* hud = scene.Find("HUD")) {
    GameObject& fps = MakeElement(scene, "FPSCounter", &hud->transform(), {-420, 900}, {200, 60});
    MakeLabel(scene, "FPSText", &fps.transform(), "", {0, 0}, {200, 60});
    fps.AddComponent<FrameCounter>();
  }
  // Signs (the zip layer) drop out of the view beyond 400 units; the rest at the far clip.
  if (Camera* cam = Camera::main(scene)) {
    auto& culling = cam->gameObject().AddComponent<CullingLayerDistance>();
    culling.distances.assign(32, 0.f);
    culling.distances[kLayerHookable] = data.value("signCullDistance", 400.f);
  }
}

void BuildTraversal(CityContext& city) {
  BuildHomeTeleport(city);
  BuildDoors(city);
  BuildGapAndCatch(city);
  BuildPool(city);
  BuildProps(city);
  GameSession& s = city.session();
  s.SetHudField("Fps", [&s] {
    const FrameCounter* f = s.world().scene().FindObjectOfType<FrameCounter>(true);
    return f && f->TargetText ? f->TargetText->text : std::string("-");
  });
}

// Last of the city's set-up: the climbables (tagged by any part) join one container.
void BuildClimbables(CityContext& city) {
  city.scene().Create("ClimbablesSetUp").AddComponent<DetachColliders>();
}

void ShowTraversal(Scene& scene, Output& out) {
  if (HomeTeleport* home = scene.FindObjectOfType<HomeTeleport>(true)) {
    static constexpr const char* kReasons[] = {"none", "not grounded", "driving", "wanted"};
    const bool open = home->alertPanel.panel && home->alertPanel.panel->activeSelf();
    out.Line("home: " + Position(HomeTeleport::kHome) + ", last refusal " +
             kReasons[static_cast<int>(home->reason)] + ", alert " + (open ? "shown" : "hidden") +
             ", teleports " + std::to_string(home->teleports()));
  }
  for (TeleDoor* door : scene.FindObjectsOfType<TeleDoor>()) {
    const GameObject* interior = door->interiorObject.get();
    out.Line("door " + door->gameObject().name + ": to " +
             (door->goTo ? door->goTo->gameObject().name : std::string("-")) + ", " +
             (door->activar ? "shows" : "hides") + " " +
             (interior ? interior->name : std::string("-")) + ", used " +
             std::to_string(door->uses()));
  }
  if (const TeleDoor* door = scene.FindObjectOfType<TeleDoor>())
    if (const GameObject* interior = door->interiorObject.get()) {
      const LightMask* mask = interior->GetComponent<LightMask>();
      const GameObject* lights = mask ? mask->lightMask.get() : nullptr;
      out.Line(interior->name + ": " + (interior->activeSelf() ? "shown" : "hidden") + ", lights " +
               (lights && lights->activeSelf() ? "on" : "off"));
    }
  if (FallingTeleport* fall = scene.FindObjectOfType<FallingTeleport>())
    out.Line("catch: " + std::to_string(fall->catches()) + " caught, " +
             std::to_string(fall->misses()) + " with no ground above");
  out.Line(std::string("despawn zone: Scooter ") + (scene.Find("Scooter") ? "there" : "gone"));
  if (DetachColliders* d = scene.FindObjectOfType<DetachColliders>())
    out.Line("climbables container: " + std::to_string(d->contador) + " objects");
}

void ShowProps(Scene& scene, Output& out) {
  for (SubirYBajar* crate : scene.FindObjectsOfType<SubirYBajar>())
    out.Line(crate->gameObject().name + ": " +
             Decimals(crate->transform().localPosition->y - crate->startPos.y) +
             " above its start");
  if (Rotate* spin = scene.FindObjectOfType<Rotate>())
    out.Line(spin->gameObject().name + ": yaw " + Decimals(spin->angle.y));
  if (FrameCounter* f = scene.FindObjectOfType<FrameCounter>(true))
    out.Line("FPSCounter: " + std::string(f->enabled() ? "on" : "off") + ", reading " +
             Decimals(f->Framerate(), 0) + ", text " +
             (f->TargetText ? "\"" + f->TargetText->text + "\"" : std::string("-")));
  if (Camera* cam = Camera::main(scene))
    if (auto* c = cam->GetComponent<CullingLayerDistance>()) {
      std::string layers;
      for (std::size_t i = 0; i < c->distances.size(); ++i)
        if (c->distances[i] > 0.f)
          layers += " layer " + std::to_string(i) + " " + Decimals(c->distances[i], 0);
      out.Line("culling distances:" + (layers.empty() ? std::string(" none") : layers));
    }
}

// Debug: puts the hero (or the car he drives: the root he rides in) at a point, at
// rest, and runs one frame.
void Put(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(3, 3);
  const Vec3 at{a.Float(1), a.Float(2), a.Float(3)};
  for (float v : {at.x, at.y, at.z})
    if (!(v >= -100000.f && v <= 100000.f))
      throw CommandError("X Y Z must be between -100000 and 100000");
  GameObject* hero = s.world().scene().Find("Protagonista");
  if (!hero) throw CommandFailed("no hero in this scene");
  Transform& root = hero->transform().root();
  root.SetPosition(at);
  if (auto* body = root.gameObject().GetComponent<Rigidbody>()) body->velocity = Vec3{0, 0, 0};
  s.RunFrames(1);
  out.Line((&root == &hero->transform() ? "hero at " : root.gameObject().name + " at ") +
           Position(root.position()));
}

const bool kTraversalCityPart = RegisterCityPart("traversal", BuildTraversal, kCityOrderDefault + 3);
const bool kClimbables = RegisterCityPart("climbables", BuildClimbables, kCityOrderLoading - 1);

const bool kTraversalCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("put", "put X Y Z", "debug: put the hero (or the car he drives) at X Y Z, at rest",
             [&s](const CommandArgs& a, Output& o) { Put(s, a, o); });
  s.AddShowTopic("traversal",
                 "the home teleport, the doors and the interior, the catch under the city, the "
                 "despawn zone, the climbables' container",
                 [&s](Output& o) { ShowTraversal(s.world().scene(), o); });
  s.AddShowTopic("props",
                 "the floating crates, the spinner, the FPS readout, the camera's per-layer "
                 "distances",
                 [&s](Output& o) { ShowProps(s.world().scene(), o); });
});

}  // namespace
}  // namespace gw::app
