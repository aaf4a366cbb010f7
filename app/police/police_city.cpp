// The demo city's police part and its console commands (`show wanted`, `harm`,
// `wanted`).
#include "police/police_city.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "console/name_match.hpp"
#include "console/number_text.hpp"
#include "loot/respawn_furniture.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/ai/waypoint_area.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "police/global_wanted.hpp"
#include "police/helicopter_cop.hpp"
#include "police/hero_finder.hpp"
#include "police/move_destination.hpp"
#include "police/people_trigger.hpp"
#include "police/simple_ia.hpp"
#include "police/spawner_simple_ia.hpp"
#include "police/wanted.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

// Neither number filters anything by itself: BuildPoliceCity switches off the contacts of layer 13
// with layer 12 and with itself, so a change here needs no other edit as long as both names are
// used.
constexpr int kAreaBoxLayer = 12;  // the pedestrian area boxes
constexpr int kWalkerLayer = 13;   // pedestrians: no contacts with the boxes or each other

// The root must already be inactive. The parts are added first and tuned afterwards, so under an
// active root the health could wake before its maximum of 20 is set.
GameObject& PedestrianTemplate(Scene& scene, Transform& root, std::string_view name) {
  GameObject& p = scene.Create(name, &root);
  p.SetLayer(kWalkerLayer);
  p.AddComponent<NavMeshAgent>();
  // A kinematic body: the physics follows the moving walker cheaply.
  p.AddComponent<Rigidbody>().isKinematic = true;
  p.AddComponent<DestructibleHealth>().maxHealth = 20;
  p.AddComponent<SimpleIA>();
  AddCrimeMarker(scene, p, Wanted::Enemy::civil, Vec3{0.8f, 2, 0.8f});
  return p;
}

// The center is the middle of the box, so y has to be half the height for the block to stand on
// the ground: y 15 with height 30 spans 0 to 30. The layer matters too, because the spawners and
// the wanted manager both use kLayerBuildings as their obstacle mask.
void Building(Scene& scene, Vec3 center, Vec3 size) {
  GameObject& b = scene.Create("Building", Tag{"Untagged"}, Layer{kLayerBuildings});
  b.transform().SetPosition(center);
  b.AddComponent<BoxCollider>().size = size;
}

// "<name><part><i>": the name of a spawner's i-th area or trigger, appended in place
// (GCC 12 at -O2 warns falsely of an out-of-bounds copy for a chain of + on a
// temporary string in this file's batch).
std::string SpawnerPartName(std::string_view name, const char* part, int i) {
  std::string s(name);
  s += part;
  s += std::to_string(i);
  return s;
}

// A spawner whose areas are rows of waypoints along x, one row every 12 units of z.
SpawnerSimpleIA& Spawner(Scene& scene, std::string_view name, Vec3 origin, int areas, int points,
                         const std::vector<GameObject*>& prefabs) {
  GameObject& go = scene.Create(name);
  // Kept inactive until the lists below are filled, so that the spawner does not start with some
  // of its areas missing.
  go.SetActive(false);
  SpawnerSimpleIA& s = go.AddComponent<SpawnerSimpleIA>();
  s.obstaclesLayer = LayerMask(LayerMask::GetMask({kLayerBuildings}));
  s.RandomDestination = true;
  for (GameObject* p : prefabs) s.prefabIA.emplace_back(p);
  for (int a = 0; a < areas; ++a) {
    // With origin z -32 and three areas the rows lie at z -32, -20 and -8.
    const Vec3 start = origin + Vec3{0, 0, 12.f * a};
    GameObject& areaObject = scene.Create(SpawnerPartName(name, "Area", a));
    WaypointArea& area = areaObject.AddComponent<WaypointArea>();
    for (int i = 0; i < points; ++i) area.waypoints.push_back({start + Vec3{6.f * i, 0, 0}});
    s.waypoints.emplace_back(&area);
    // Six points 6 apart make a row 30 long. The box is then centred 15 along it and is 50 wide,
    // reaching 10 past each end. Its depth of 12 equals the spacing of the rows, so neighbouring
    // boxes meet without a gap; change the two together.
    const float length = 6.f * static_cast<float>(points - 1);
    GameObject& boxObject =
        scene.Create(SpawnerPartName(name, "Trigger", a), Tag{"Untagged"}, Layer{kAreaBoxLayer});
    // The box goes live only once it is placed, sized and marked as a trigger, so it is never a
    // solid obstacle in the street.
    boxObject.SetActive(false);
    boxObject.transform().SetPosition(start + Vec3{length / 2, 1, 0});
    BoxCollider& box = boxObject.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3{length + 20, 6, 12};
    // Pushed once per area, like the waypoints above, so index a means the same area in both
    // lists.
    s.peopleTrigger.emplace_back(&boxObject.AddComponent<PeopleTrigger>());
    boxObject.SetActive(true);
  }
  // One entry per area, in the same order. ShowPedestrians walks these entries, and their contents
  // are not filled in here.
  s.spawner.resize(s.waypoints.size());
  go.SetActive(true);
  return s;
}

// Each prop gets the same box, 3 high and centred on the given point, so y 1.5 puts its foot at
// ground level. It is activated last, when the collider and both clips are in place.
void Prop(Scene& scene, std::string_view name, Vec3 at) {
  GameObject& p = scene.Create(name);
  p.SetActive(false);
  p.transform().SetPosition(at);
  p.AddComponent<BoxCollider>().size = Vec3{0.4f, 3, 0.4f};
  RespawnFurniture& f = p.AddComponent<RespawnFurniture>();
  f.metalClip = AudioClip("FurnitureMetal", 1.2f);
  f.otherClip = AudioClip("FurnitureOther", 0.8f);
  p.SetActive(true);
}

}  // namespace

// Builds in order of need: ground and contact rules, the hero's body, the inactive template root,
// the wanted manager wired to its HUD and templates, and then the spawners and units made from
// those templates. The hero must already be in the scene, otherwise the step that gives it a body
// is skipped.
void BuildPoliceCity(World& world, const PoliceCityOptions& options) {
  Scene& scene = world.scene();
  // The streets: the whole city but the two blocks.
  NavMesh& mesh = world.services().Set(std::make_unique<NavMesh>());
  // The corners are (x, z) pairs. The five rectangles fill the square from -150 to 150 except x
  // -47 to -17 and x 40 to 70, both for z -60 to 60. Those holes are the footprints of the two
  // buildings below: -32 plus or minus 15, 55 plus or minus 15, and 120 deep. Moving or resizing a
  // building means changing these too.
  mesh.AddArea({-150, -150}, {150, -60});
  mesh.AddArea({-150, 60}, {150, 150});
  mesh.AddArea({-150, -60}, {-47, 60});
  mesh.AddArea({-17, -60}, {40, 60});
  mesh.AddArea({70, -60}, {150, 60});
  // Without this the walkers of an area would touch the very box that is meant to notice someone
  // else coming near.
  Physics::Of(world).IgnoreLayerCollision(kWalkerLayer, kAreaBoxLayer);
  // Walkers pass through one another. It also spares the physics many pairs: 30 walkers in one
  // place would make 435.
  Physics::Of(world).IgnoreLayerCollision(kWalkerLayer, kWalkerLayer);
  Building(scene, Vec3{-32, 15, 0}, Vec3{30, 30, 120});
  Building(scene, Vec3{55, 10, 0}, Vec3{30, 20, 120});

  // The hero needs a body for the area boxes; the hero's own rig brings one.
  if (GameObject* hero = FindHero(scene); hero && !hero->GetComponent<Collider>()) {
    // Lifts the capsule one unit above the hero's origin, so that it surrounds the body rather
    // than the feet.
    hero->AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    Rigidbody& rb = hero->AddComponent<Rigidbody>();
    // Kinematic, so the added body follows the hero's own movement and is not pushed or pulled
    // down by the physics.
    rb.isKinematic = true;
  }

  // Switched off before the first template is made, so that nothing built below it runs in the
  // scene. The templates serve only to be copied.
  GameObject& templates = scene.Create("PoliceTemplates");
  templates.SetActive(false);
  Transform& root = templates.transform();

  // Stays inactive until the stars, the button and the unit templates are assigned; activating it
  // earlier would start the manager with empty references.
  GameObject& manager = scene.Create("GlobalWanted");
  manager.SetActive(false);
  GlobalWanted& gwm = manager.AddComponent<GlobalWanted>();
  gwm.decreaseTime = options.decreaseTime;
  gwm.spawnObstacles = LayerMask(LayerMask::GetMask({kLayerBuildings}));
  GameObject& hud = scene.Create("WantedStars");
  // The order of creation is the order of the list, and so the order in which Stars prints them.
  // Each star starts empty and is filled by fraction.
  for (int i = 0; i < 5; ++i) {
    Image& star =
        scene.Create("Star" + std::to_string(i + 1), &hud.transform()).AddComponent<Image>();
    star.type = Image::Type::Filled;
    star.fillAmount = 0.f;
    gwm.stars.emplace_back(&star);
  }
  GameObject& buttonObject = scene.Create("RemoveWantedButton", &hud.transform());
  Button& button = buttonObject.AddComponent<Button>();
  // `wanted video` invokes this same event, so the console and a press on the button take one
  // path.
  button.onClick.AddListener(gwm, [](GlobalWanted& g) { g.RemoveAllWantedAnuncio(); });
  gwm.removeWantedAdButton = &button;
  gwm.AdIcon = &scene.Create("AdIcon", &buttonObject.transform());
  PoliceTemplateOptions templateOptions;
  templateOptions.fighters = options.fighters;
  // The manager receives its templates while it is still inactive, with the fighter tuning passed
  // on from the options.
  BuildPoliceTemplates(scene, root, templateOptions).AssignTo(gwm);
  manager.SetActive(true);

  // The two templates differ only in name, and both spawners share them.
  std::vector<GameObject*> walkers{&PedestrianTemplate(scene, root, "Pedestrian"),
                                   &PedestrianTemplate(scene, root, "PedestrianB")};
  // This row runs along x from -5 inside the street that ends at x 40. Six points reach x 25 and
  // eight reach 37, but a ninth would lie at 43, inside the building.
  Spawner(scene, "SpawnerNorth", Vec3{-5, 0, -32}, options.areasPerSpawner,
          options.waypointsPerArea, walkers);
  Spawner(scene, "SpawnerSouth", Vec3{-140, 0, 70}, options.areasPerSpawner,
          options.waypointsPerArea, walkers);

  // Bandits near the docks, parked cars and street furniture.
  GameObject& bandit =
      FighterTemplate(scene, root, "Bandit", Wanted::Enemy::bandit, options.fighters.bandit);
  // They stand at x 100, 103 and 106 on the southern street area. Each copy is activated
  // explicitly, so it does not depend on the state of the template.
  for (int i = 0; i < 3; ++i)
    scene.Instantiate(bandit, Vec3{100.f + 3.f * i, 0, -100}, kIdentity).SetActive(true);
  for (int i = 0; i < 3; ++i) {
    GameObject& car = scene.Create("ParkedCar" + std::to_string(i + 1), Tag{"Car"}, Layer{0});
    // Built inactive, so that the health wakes with its maximum set and starts full.
    car.SetActive(false);
    // Cars stand 6 apart at x 20, 26 and 32; at 2 wide that leaves 4 between them.
    car.transform().SetPosition(Vec3{20.f + 6.f * i, 0.5f, -12});
    // This is the solid body of the car. The second box, added below, is a separate trigger and
    // keeps its default size.
    car.AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4.5f};
    car.AddComponent<DestructibleHealth>().maxHealth = 200;
    car.AddComponent<BoxCollider>().isTrigger = true;
    // The marker sits on the same object as the health, and Harm and ShowUnits start from the
    // marker to look for the health.
    car.AddComponent<Wanted>().type = Wanted::Enemy::car;
    car.SetActive(true);
  }
  Prop(scene, "StreetLight_1", Vec3{8, 1.5f, -4});
  Prop(scene, "StreetLight_2", Vec3{16, 1.5f, -4});
  Prop(scene, "fire hydrant", Vec3{4, 0.5f, -12});
  Prop(scene, "Bench", Vec3{0, 0.5f, -20});
}

namespace {

// %g keeps six significant digits and drops trailing zeros: 2 prints as "2", 0.25 as "0.25", and
// 1234567 as "1.23457e+06".
std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// A missing star prints "-" instead of being skipped, so the position in the text still tells
// which star it is, as in "1 0.5 0 - 0".
std::string Stars(const GlobalWanted& g) {
  std::string out;
  for (const Ref<Image>& s : g.stars) {
    if (!out.empty()) out += " ";
    out += s ? Fmt(s->fillAmount) : "-";
  }
  return out;
}

void ShowWanted(GameSession& s, Output& out) {
  GlobalWanted* g = GlobalWanted::instance;
  // Checked on each call, because the instance is null in a scene without the police part.
  if (!g) throw CommandFailed("no wanted manager in this scene");
  (void)s;
  out.Line("value " + Fmt(g->wantedValue) + "  level " + std::to_string(g->wantedLvl));
  out.Line("stars " + Stars(*g));
  out.Line("caps copCars " + std::to_string(g->maxCopCars) + " cops " + std::to_string(g->maxCops) +
           " swatCars " + std::to_string(g->maxSwatCars) + " swats " + std::to_string(g->maxSwats) +
           " helis " + std::to_string(g->maxHelis));
  // Counts the references that still point to an object, so the result can be lower than the
  // length of the list.
  auto live = [](const std::vector<Ref<GameObject>>& l) {
    int n = 0;
    for (const auto& r : l)
      if (r) ++n;
    return std::to_string(n);
  };
  // One total for police and swat cars together. A car without a MoveDestination is in the unit
  // counts but not in this one.
  int arrived = 0;
  for (const auto* list : {&g->spawnedCopCars, &g->spawnedSwatCars})
    for (const auto& r : *list)
      if (r)
        if (auto* md = r->GetComponent<MoveDestination>(); md && md->arrived()) ++arrived;
  out.Line("units copCars " + live(g->spawnedCopCars) + " cops " + live(g->spawnedCops) +
           " swatCars " + live(g->spawnedSwatCars) + " swats " + live(g->spawnedSwats) + " helis " +
           live(g->spawnedHelis) + " (cars arrived " + std::to_string(arrived) + ")");
  // The same test as in `wanted video`, so "off" here means that command will refuse.
  out.Line(std::string("remove-wanted button ") +
           (g->removeWantedAdButton && g->removeWantedAdButton->interactable ? "on" : "off"));
}

// Prints one line per area, such as "area 0: 4/10 walkers, shown". An entry without an area counts
// as hidden, and "shown" reflects the area's own active flag, not that of its parents.
void ShowPedestrians(GameSession& s, Output& out) {
  for (SpawnerSimpleIA* sp : s.world().scene().FindObjectsOfType<SpawnerSimpleIA>()) {
    out.Line(sp->gameObject().name + ": loaded " + Fmt(sp->curLoadedStatus));
    for (std::size_t i = 0; i < sp->spawner.size(); ++i) {
      const auto& c = sp->spawner[i];
      const WaypointArea* area = c.waypointArea.get();
      out.Line("  area " + std::to_string(i) + ": " + std::to_string(c.curSpawns) + "/" +
               std::to_string(c.maxSpawns) + " walkers, " +
               (area && area->gameObject().activeSelf() ? "shown" : "hidden"));
    }
  }
}

// The words for the kinds of unit, as `show wanted` prints them (its counts add an
// "s": "cops 2"); `harm` takes either form, in any letter case. The last three are
// older words kept for scripts that use them.
struct KindWord {
  std::string_view word;
  Wanted::Enemy kind;
};
// The order matters: the main words come first, one for each kind, and the older words after them.
// A new main word goes before "civil", and kMainKinds grows with it.
constexpr KindWord kKinds[] = {
    {"pedestrian", Wanted::Enemy::civil},      {"car", Wanted::Enemy::car},
    {"copCar", Wanted::Enemy::copCar},         {"cop", Wanted::Enemy::cop},
    {"swatCar", Wanted::Enemy::swatCar},       {"swat", Wanted::Enemy::specialCop},
    {"heli", Wanted::Enemy::helicopter},       {"bandit", Wanted::Enemy::bandit},
    {"zombie", Wanted::Enemy::zombie},         {"civil", Wanted::Enemy::civil},
    {"specialCop", Wanted::Enemy::specialCop}, {"helicopter", Wanted::Enemy::helicopter},
};
// Twelve entries less the three older words. KindNames and KindWordOf stop here, so the older
// words are accepted as input but not offered or printed.
constexpr std::size_t kMainKinds = 9;

// The plural test needs exactly one extra letter: "cops" is "cop" plus an s, while "copCars" is
// too long for "cop" and goes on to match "copCar". The length check comes first, so back() is not
// called on an empty word. The result points into the constant table and stays valid; null means
// no match.
const KindWord* FindKind(std::string_view word) {
  for (const KindWord& k : kKinds)
    if (SameName(word, k.word) ||
        (word.size() == k.word.size() + 1 && (word.back() == 's' || word.back() == 'S') &&
         SameName(word.substr(0, k.word.size()), k.word)))
      return &k;
  return nullptr;
}

// Used for the suggestions after an unknown kind and for the help text of `harm`.
std::vector<std::string> KindNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kMainKinds; ++i) names.emplace_back(kKinds[i].word);
  return names;
}

// Kills the nearest live, shown unit of the kind with the hero's weapon.
void Harm(GameSession& s, const CommandArgs& a, Output& out) {
  // Exactly two words: "nearest" and the kind.
  a.Expect(2, 2);
  if (a.Word(1) != "nearest") throw CommandError("say: harm nearest KIND");
  const KindWord* word = FindKind(a.Word(2));
  if (!word)
    throw CommandFailed(UnknownName("no kind of unit named", a.Word(2), KindNames()) +
                        " (help harm lists them)");
  const Wanted::Enemy* kind = &word->kind;
  Scene& scene = s.world().scene();
  GameObject* hero = FindHero(scene);
  // Without a hero, distances are measured from the world origin, and the damage below carries a
  // null source.
  const Vec3 from = hero ? hero->transform().position() : Vec3{0.f};
  Wanted* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (Wanted* w : scene.FindObjectsOfType<Wanted>()) {
    // A marker with addedWanted set is passed over even when its unit still has health.
    if (w->type != *kind || w->addedWanted) continue;
    // The marker may sit on a child of the unit, so the health is looked for upwards. A marker
    // without a health cannot be harmed and is skipped.
    HealthController* h = w->GetComponentInParent<HealthController>();
    if (!h || h->isDead()) continue;
    const float d = Distance(w->transform().position(), from);
    // The strict comparison keeps the first unit found when two are equally far.
    if (d < bestDist) {
      bestDist = d;
      best = w;
    }
  }
  if (!best) throw CommandFailed("no " + a.Word(2) + " in sight");
  HealthController* h = best->GetComponentInParent<HealthController>();
  // The name is taken before the blow, since the death or the frame that follows may change or
  // remove the object.
  const std::string name = ShownName(h->gameObject());
  // Far above the 20 of a pedestrian or the 200 of a parked car, so a single call is enough. The
  // hero is passed as the source of the damage.
  h->TakeDamage(1e6f, hero);
  // One frame lets the scene react before the command reports, so a following `show wanted` sees a
  // later state.
  s.RunFrames(1);
  out.Line("harmed " + name + " (" + Decimals(bestDist) + " away)");
}

// The word of `show wanted` and `harm` for a kind of unit.
std::string_view KindWordOf(Wanted::Enemy kind) {
  // Returns the main word, so a civil unit reads "pedestrian". A kind missing from the main words
  // falls back to "unit".
  for (std::size_t i = 0; i < kMainKinds; ++i)
    if (kKinds[i].kind == kind) return kKinds[i].word;
  return "unit";
}

// What a unit is doing, from the parts it has.
std::string UnitState(const GameObject& unit, const HealthController* health) {
  // Death is tested first: a wrecked police car still has its MoveDestination and would otherwise
  // read "arrived". A parked car has neither of the parts below and reads "idle".
  if (health && health->isDead()) return "dead";
  if (const auto* car = unit.GetComponent<MoveDestination>())
    return car->arrived() ? "arrived" : "on the way";
  if (const auto* walker = unit.GetComponent<SimpleIA>())
    return walker->isGoing ? "walking" : "standing";
  return "idle";
}

// `show units`: every unit of the police part (pedestrians, cars, police, bandits, the
// helicopter), nearest to the hero first.
void ShowUnits(GameSession& s, Output& out) {
  Scene& scene = s.world().scene();
  GameObject* hero = FindHero(scene);
  const Vec3 from = hero ? hero->transform().position() : Vec3{0.f};
  struct Row {
    float distance;
    std::string line;
  };
  std::vector<Row> rows;
  std::vector<const GameObject*> seen;
  for (Wanted* w : scene.FindObjectsOfType<Wanted>()) {
    HealthController* health = w->GetComponentInParent<HealthController>();
    // A unit is the object that holds the health, or the marker's own object if there is none.
    const GameObject& unit = health ? health->gameObject() : w->gameObject();
    // Several markers under one health give one row, and the first marker found supplies the kind
    // word.
    if (std::find(seen.begin(), seen.end(), &unit) != seen.end()) continue;
    seen.push_back(&unit);
    const Vec3 at = unit.transform().position();
    const float d = Distance(at, from);
    std::string line = ShownName(unit) + " " + std::string(KindWordOf(w->type)) + " at " +
                       Position(at) + ", " + Decimals(d) + " away";
    if (health)
      line += ", health " + Decimals(health->currentHealth(), 0) + "/" +
              std::to_string(health->maxHealth);
    // The cast gives null both for a missing health and for a health that is not a fighter's, so
    // those units fall through to the branches below. A dead fighter stays in this branch and
    // shows its AI state.
    if (const auto* fighter = dynamic_cast<const AIController*>(health)) {
      // A fighter says what it is doing and to whom.
      line += std::string(", ") + AIStateName(fighter->state());
      if (const GameObject* target = fighter->currentTarget())
        line += ", target " + ShownName(*target) + " (" +
                Decimals(Distance(at, target->transform().position())) + " away)";
      else
        line += ", no target";
      line += ", attacks " + std::to_string(fighter->attacksMade());
    } else if (const auto* heli = unit.GetComponent<HelicopterCop>();
               heli && !(health && health->isDead())) {
      // The helicopter fights with its own phases and guns.
      int shots = heli->metralleta ? heli->metralleta->shotsFired : 0;
      // Adds the shots of each launcher still present to those of the metralleta. A dead
      // helicopter does not get here; it goes to UnitState and reads "dead".
      for (const Ref<ShooterWeapon>& w : heli->lanzamisiles)
        if (w) shots += w->shotsFired;
      // Attack outranks chase when both flags are set.
      line += std::string(", ") + (heli->isAttacking ? "attack"
                                   : heli->isChasing ? "chase"
                                                     : "idle");
      if (const GameObject* target = heli->player.get())
        line += ", target " + ShownName(*target) + " (" +
                Decimals(Distance(at, target->transform().position())) + " away)";
      else
        line += ", no target";
      line += ", shots " + std::to_string(shots);
    } else {
      line += ", " + UnitState(unit, health);
    }
    rows.push_back(Row{d, std::move(line)});
  }
  // Sorted by the stored number, not by the rounded text. Being stable, it leaves units at equal
  // distance in the order they were found.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.distance < b.distance; });
  if (rows.empty()) out.Line("(no units)");
  for (const Row& r : rows) out.Line(r.line);
}

// `show furniture`: the street furniture, each with where it is in its life.
void ShowFurniture(GameSession& s, Output& out) {
  const double now = s.world().time().time;
  // Turns an absolute game time into seconds left: a change due at 125 reads "25 s" at time 100. A
  // change that is already due reads "0 s", not a negative number.
  auto in = [now](double at) { return Decimals(std::max(0.0, at - now), 0) + " s"; };
  bool any = false;
  for (RespawnFurniture* f : s.world().scene().FindObjectsOfType<RespawnFurniture>()) {
    any = true;
    std::string state;
    // Only Broken and Gone print a time. There is no default case, so a phase added later would
    // leave the text empty until it gets a case here.
    switch (f->phase()) {
      case RespawnFurniture::Phase::Standing:
        state = "standing";
        break;
      case RespawnFurniture::Phase::Knocked:
        state = "knocked over";
        break;
      case RespawnFurniture::Phase::Broken:
        state = "knocked over, sinks in " + in(f->nextChangeAt());
        break;
      case RespawnFurniture::Phase::Sinking:
        state = "sinking";
        break;
      case RespawnFurniture::Phase::Gone:
        state = "gone, back in " + in(f->nextChangeAt());
        break;
    }
    out.Line(ShownName(f->gameObject()) + " at " + Position(f->transform().position()) + ": " +
             state);
  }
  if (!any) out.Line("(no street furniture)");
}

void WantedCommand(GameSession& s, const CommandArgs& a, Output& out) {
  // The second word is optional because only `add` takes a number.
  a.Expect(1, 2);
  GlobalWanted* g = GlobalWanted::instance;
  if (!g) throw CommandFailed("no wanted manager in this scene");
  const std::string& what = a.Word(1);
  if (what == "clear") {
    // Calls the manager directly, without the button or the video.
    g->RemoveAllWanted();
    s.RunFrames(1);
    out.Line("wanted cleared");
  } else if (what == "add") {
    // No frame runs here, so the line shows the value as the call itself left it.
    g->AddWantedValue(a.Int(2));
    out.Line("wanted " + Fmt(g->wantedValue));
  } else if (what == "video") {
    // The button answers only when it is on, as a finger would find it.
    if (!g->removeWantedAdButton || !g->removeWantedAdButton->interactable)
      throw CommandFailed("the remove-wanted button is off (nothing to clear)");
    // Invoke calls the listeners whatever the button's state, hence the check above. The wait that
    // follows runs at most 36000 frames, ten minutes at 60 frames a second, and ends early on an
    // answer or a request to quit.
    g->removeWantedAdButton->onClick.Invoke();
    // The video's answer may take a while (a slow platform): report when the wait ends.
    for (int i = 0; i < 60 * 600 && g->waitingRewarded && !s.quitRequested(); ++i) s.RunFrames(1);
    s.RunFrames(2);
    // Still waiting here means the frame limit or a quit ended the loop, so the wanted value would
    // say nothing about the video yet.
    if (g->waitingRewarded)
      out.Line("video still open");
    else
      out.Line(g->wantedValue > 0 ? "no video: still wanted" : "wanted cleared by the video");
  } else {
    throw CommandError("say clear, add N or video");
  }
}

void BuildPart(CityContext& c) {
  PoliceCityOptions options;
  // Missing settings fall back to the values given here: 10, 6 waypoints and 3 areas. The fighters
  // keep their built-in tuning unless the part has its own section.
  options.decreaseTime = c.Part().value("decreaseTime", 10);
  options.waypointsPerArea = c.Part().value("waypointsPerArea", 6);
  options.areasPerSpawner = c.Part().value("areasPerSpawner", 3);
  if (c.Part().contains("fighters")) options.fighters = ReadFighterTuning(c.Part()["fighters"]);
  BuildPoliceCity(c.world(), options);
  GameSession& s = c.session();
  // Has to follow BuildPoliceCity, which creates the "WantedStars" object looked up here.
  if (GameObject* stars = c.scene().Find("WantedStars")) s.AddPanel("WantedStars", *stars);
  // The manager is looked up each time the field is read, not captured, so the field shows "-"
  // when there is none and follows a new one.
  s.SetHudField("Wanted", [] {
    return GlobalWanted::instance ? Fmt(GlobalWanted::instance->wantedValue) : std::string("-");
  });
  s.SetHudField("Stars", [] {
    return GlobalWanted::instance ? Stars(*GlobalWanted::instance) : std::string("-");
  });
}

// The constant exists for its initializer, which registers the part during static initialization.
const bool kPoliceCityPart = RegisterCityPart("police", BuildPart, kCityOrderPolice);

// The handlers below keep a reference to the session, so it must outlive their registration in the
// console.
const bool kPoliceCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("wanted", "the wanted value, level, stars, caps and police units",
                 [&s](Output& o) { ShowWanted(s, o); });
  s.AddShowTopic("units",
                 "every unit (pedestrians, cars, police, bandits, helicopter): kind, position, "
                 "distance, health, state; nearest first",
                 [&s](Output& o) { ShowUnits(s, o); });
  s.AddShowTopic("furniture",
                 "the street furniture: standing, knocked over, sinking or gone, with the seconds "
                 "to its next change",
                 [&s](Output& o) { ShowFurniture(s, o); });
  s.AddShowTopic("pedestrians", "the pedestrian spawners: loading, walkers per area, shown areas",
                 [&s](Output& o) { ShowPedestrians(s, o); });
  c.Register("harm", "harm nearest KIND",
             "kill the nearest unit of a kind with the hero's weapon (help harm lists the kinds)",
             [&s](const CommandArgs& a, Output& o) { Harm(s, a, o); });
  c.SetHelpDetails("harm", [] {
    return std::vector<std::string>{"kinds: " + JoinNames(KindNames()) +
                                    " (as show wanted prints them, any case, s optional)"};
  });
  c.Register("wanted", "wanted clear|add N|video",
             "debug: RemoveAllWanted, add wanted points, or press the remove-wanted button",
             [&s](const CommandArgs& a, Output& o) { WantedCommand(s, a, o); });
  c.Register("walkers", "walkers all",
             "debug: show every pedestrian area, so that all the walkers walk (as the "
             "benchmarks measure the city)",
             [&s](const CommandArgs& a, Output& o) {
               a.Expect(1, 1);
               if (a.Word(1) != "all") throw CommandError("walkers takes: all");
               int areas = 0;
               for (SpawnerSimpleIA* sp : s.world().scene().FindObjectsOfType<SpawnerSimpleIA>())
                 for (const auto& area : sp->waypoints)
                   if (area) {
                     // Areas already shown are set again and counted too, so the number is the
                     // total and not the change: two spawners of three areas report 6.
                     area->gameObject().SetActive(true);
                     ++areas;
                   }
               o.Line("every pedestrian area shown (" + std::to_string(areas) + ")");
             });
});

}  // namespace
}  // namespace gw::app
