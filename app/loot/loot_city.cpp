// The demo city's chests, pickups and safes: a chest spawner over a grid of points,
// the loot window, the pickup notices over a parked car and a kerb, two safes with
// the lock panel (rings of 8, 7 and 6 icons), and `show chests`, `show loot`,
// `show lock`, `turn RING DEGREES`.
#include <cmath>
#include <cstdio>
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "loot/cofre_loot.hpp"
#include "loot/item_loot_prefab.hpp"
#include "loot/lockpick_minigame.hpp"
#include "loot/lockpick_sensor.hpp"
#include "loot/lockpick_trigger.hpp"
#include "loot/loot_incoming_panel.hpp"
#include "loot/loot_item.hpp"
#include "loot/rotate_circle.hpp"
#include "loot/safebox.hpp"
#include "loot/spawn_cofres.hpp"
#include "platform/animator/animator.hpp"
#include "platform/inventory/collectable_item.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/pointer.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// The index into this list ties the chest data together: template k gets cofreID k, and lootTable
// and rarityChestColor are filled in the same order. A new kind needs an entry in all of them, and
// the template loop counts to a literal 3.
constexpr const char* kChestNames[] = {"CommonChest", "RareChest", "EpicChest"};
// Ring 0 is the outermost here and in kRingRadius. Both arrays need three entries, since the loop
// that builds the rings reads indices 0 to 2 from each.
constexpr int kRingIcons[] = {8, 7, 6};
// In panel units. An icon is 50 wide and a ring image is 2 * radius + 60 across, so an icon
// centred on the rim of ring 0 reaches 325 while the image ends at 330.
constexpr float kRingRadius[] = {300, 220, 140};

// Places a new object in world space through SetPosition, even when it has a parent, so callers
// pass absolute positions rather than offsets. The box keeps its default centre, which a caller
// can still move on the returned object.
GameObject& Box(Scene& scene, std::string_view name, Transform* parent, Vec3 at, Vec3 size,
                bool trigger) {
  GameObject& g = scene.Create(name, parent);
  g.transform().SetPosition(at);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return g;
}

// Builds the spawner while it is inactive and switches it on at the end, once its points,
// templates, loot table and window are in place. Anything it does on activation therefore finds
// them filled.
void BuildChests(CityContext& city, GameObject& canvas) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  GameObject& templates = scene.Create("ChestTemplates");
  // The chest templates hang under an inactive parent, so they stay out of play themselves while
  // the spawner holds references to them.
  templates.SetActive(false);
  GameObject& root = scene.Create("ChestSpawner");
  root.SetActive(false);
  root.transform().SetPosition(city.Spot("chestSpawner").position);
  SpawnCofres& sc = root.AddComponent<SpawnCofres>();
  const int points = city.Part().value("chestPoints", 12);
  // Lays the points out four to a row, 8 units apart, starting one row in front of the spawner.
  // For i = 5 the remainder 1 gives x = 8 and the whole quotient 1 gives z = 16. The division must
  // stay an integer one, or the rows would slant.
  for (int i = 0; i + 1 < points; ++i)
    scene.Create("ChestPoint" + std::to_string(i), &root.transform()).transform().localPosition =
        Vec3{static_cast<float>(i % 4) * 8.f, 0, static_cast<float>(i / 4) * 8.f + 8.f};
  for (int k = 0; k < 3; ++k) {
    GameObject& t = Box(scene, kChestNames[k], &templates.transform(), Vec3{0, 0, 0},
                        Vec3{1.5f, 2, 1.5f}, true);
    // The box is 2 high, so raising its centre by 1 makes it span 0 to 2 above the chest's origin
    // instead of sinking half of it into the ground.
    t.GetComponent<BoxCollider>()->center = Vec3{0, 1, 0};
    t.AddComponent<CofreLoot>();
    t.AddComponent<CofreOpenTrigger>().cofreID = k;
    sc.cofres.emplace_back(&t);
  }
  // One ammo figure fills pistola, smg and rifle alike. The other Loot fields keep their defaults,
  // so a table row cannot set them through this helper.
  auto loot = [](int dineros, int orbes, int ammo, int shards) {
    Loot l;
    l.Dineros = dineros;
    l.Orbes = orbes;
    l.pistola = l.smg = l.rifle = ammo;
    l.Shards = shards;
    return l;
  };
  // Row k belongs to the chest with cofreID k. The second row, for instance, gives 300 Dineros, 25
  // Orbes, 40 rounds for each of the three guns and 5 Shards.
  sc.lootTable = {loot(100, 10, 20, 0), loot(300, 25, 40, 5), loot(800, 60, 80, 20)};

  GameObject& window = MakePanel(scene, "LootWindow", &canvas.transform(), {0, 0}, {900, 1200});
  LootWindow& w = sc.lootWindow;
  w.panel = window;
  w.chestText = MakeLabel(scene, "LootTitle", &window.transform(), "", {0, 500});
  w.rarityChestColor = {Color::white(), Color::blue(), Color{0.6f, 0.2f, 0.9f, 1}};
  const std::pair<LootWindowItem*, const char*> rows[] = {
      {&w.Dineros, "Dineros"}, {&w.Orbes, "Orbes"},     {&w.Pistola, "Pistola"},
      {&w.Smg, "Smg"},         {&w.Rifle, "Rifle"},     {&w.Escopeta, "Escopeta"},
      {&w.Sniper, "Sniper"},   {&w.Misiles, "Misiles"}, {&w.Medikit, "Medikit"},
      {&w.Shards, "Shards"}};
  // Ten rows of height 80 at a pitch of 85 put the last one at 380 - 9 * 85 = -385, with its lower
  // edge at -425. That stays clear of the claim button at -520; each further row takes 85 more.
  float y = 380;
  for (const auto& [row, name] : rows) {
    GameObject& r =
        MakeElement(scene, std::string("Loot") + name, &window.transform(), {0, y}, {800, 80});
    MakeLabel(scene, std::string("Loot") + name + "Name", &r.transform(), name, {-200, 0},
              {300, 80});
    row->panel = r;
    row->TMP = MakeLabel(scene, std::string("Loot") + name + "Amount", &r.transform(), "", {200, 0},
                         {300, 80});
    y -= 85;
  }
  Button& claim = MakeButton(scene, "LootClaimButton", &window.transform(), "", {0, -520});
  // The button is made with an empty caption and its label is handed to the window, which owns the
  // text from here on. ButtonLabel's result is dereferenced unchecked, so the button must have a
  // label.
  w.claimLootText = *ButtonLabel(claim);
  // The hero must already be in the scene when this part is built. Without a Protagonista that
  // carries a PlayerInventory, the claim button gets no listener and no inventory learns of the
  // window.
  if (GameObject* hero = scene.Find("Protagonista"))
    if (auto* player = hero->GetComponent<PlayerInventory>()) {
      player->lootWindow = window;
      claim.onClick.AddListener(*player, [](PlayerInventory& p) { p.GetLoot(); });
    }
  window.SetActive(false);
  root.SetActive(true);
  s.AddPanel("LootWindow", window);
}

// Sets up a stage for falling pickups, then the panel that drops them and lists them. The pickup
// and the notice line are templates under an inactive parent, and the panel is activated after its
// fields are set.
void BuildDrops(CityContext& city, GameObject& canvas) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  const Vec3 at = city.Spot("lootDrop").position;
  // A parked car the pickups fall past, on a kerb marked static that stops them.
  GameObject& kerb = Box(scene, "Kerb", nullptr, at + Vec3{0, 0.1f, 2}, Vec3{6, 0.2f, 10}, false);
  kerb.isStatic = true;
  // The kerb's top lies at 0.1 + 0.1 = 0.2 above the spot, and the car, 1.5 high around 0.95,
  // spans 0.2 to 1.7, so it rests on the kerb. Its tag must match the "Car" entry in tagObstacles
  // below.
  Box(scene, "ParkedCar", nullptr, at + Vec3{0, 0.95f, 2}, Vec3{2, 1.5f, 4}, false).tag = "Car";

  GameObject& templates = scene.Create("LootTemplates");
  templates.SetActive(false);
  // Wide enough to reach a hero standing on the car's roof above a pickup.
  GameObject& pickup = MakeLootItemTemplate(scene, templates.transform(), 1.5f);
  // The order matters: the notice's icon sprites and the keypad descriptions are both taken from
  // this list by position, so index 3 is "smg" in both. The keypad loop below counts to a literal
  // 8 and must follow the length of the list.
  const char* kinds[] = {"money", "medkit",  "pistol", "smg",
                         "rifle", "shotgun", "sniper", "rockets"};
  GameObject& line = scene.Create("LootNotice", &templates.transform());
  line.AddComponent<RectTransform>().sizeDelta = Vec2{300, 60};
  ItemLootPrefab& notice = line.AddComponent<ItemLootPrefab>();
  line.AddComponent<IncomingLootPrefab>();
  notice.amountTMP = line.AddComponent<Text>();
  for (const char* k : kinds) notice.iconSprite.push_back(Sprite{k});

  // The panel's own object stands over the car: the keypad drops fall from there.
  GameObject& host = scene.Create("LootIncoming");
  host.SetActive(false);
  host.transform().SetPosition(at + Vec3{0, 0, 0});
  LootIncomingPanel& panel = host.AddComponent<LootIncomingPanel>();
  panel.audioSource = host.AddComponent<AudioSource>();
  panel.lootClip = AudioClip("lootPickup", 0.4f);
  panel.LootItemPrefab = pickup;
  panel.TextLootIncomingPrefab = line;
  GameObject& content =
      MakeElement(scene, "LootNotices", &canvas.transform(), {380, 300}, {300, 600});
  panel.content = content;
  panel.tagObstacles = {"Car", "Player"};
  const nlohmann::json& data = city.Part();
  panel.dropDineros = data.value("dropDineros", 0.5f);
  panel.dropMedikits = data.value("dropMedikits", 0.1f);
  panel.dropAmmo = data.value("dropAmmo", 0.3f);
  // Six entries, as many as there are ammo names in kinds after "money" and "medkit". They add up
  // to 1, and avgAmmo below has the same length; keep both in step when a kind is added.
  panel.dropAmmoType = {0.3f, 0.25f, 0.2f, 0.1f, 0.1f, 0.05f};
  panel.avgDineros = data.value("avgDineros", 20);
  panel.avgMedikits = 1;
  panel.avgAmmo = {24, 30, 30, 8, 5, 2};
  host.SetActive(true);
  s.AddPanel("LootNotices", content);
  for (int i = 0; i < 8; ++i)
    s.AddKey("Keypad" + std::to_string(i),
             "debug: drop pickup " + std::to_string(i) + " (" + kinds[i] + ")");
}

// Wires one shared LockpickMinigame with its two panels, then two safes that players reach through
// their own triggers. The order inside each half is the same: create inactive, fill the
// references, hide the panels, activate.
void BuildSafes(CityContext& city, GameObject& canvas) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  GameObject& host = scene.Create("Lockpick");
  host.SetActive(false);
  LockpickMinigame& game = host.AddComponent<LockpickMinigame>();
  game.openSafeboxClip = AudioClip("safeOpen", 1.f);
  game.closeSafeboxClip = AudioClip("safeClose", 1.f);
  game.icons = {Sprite{"skull"}, Sprite{"key"}, Sprite{"gem"}, Sprite{"coin"}, Sprite{"star"}};
  game.Angulo = {90, 90, 90};
  // These radii must agree with the sensor positions below, which come from the same array. The
  // turn command also reads Radio to know where to touch a ring.
  game.Radio = {kRingRadius[0], kRingRadius[1], kRingRadius[2]};
  const nlohmann::json& data = city.Part();
  game.lockpickLoot = {data.value("safeDineros", 400), data.value("safeOrbes", 20),
                       data.value("safeShards", 5)};

  GameObject& panel = MakePanel(scene, "LockPanel", &canvas.transform(), {0, 100}, {1000, 1000});
  game.panel = panel;
  for (int r = 0; r < 3; ++r) {
    GameObject& ring = MakeElement(scene, "LockRing" + std::to_string(r), &panel.transform(),
                                   {0, 0}, {2 * kRingRadius[r] + 60, 2 * kRingRadius[r] + 60});
    game.circulos.emplace_back(&ring.AddComponent<Image>());
    // The rotating component sits on the ring, and the icons are its children, so they turn with
    // it.
    ring.AddComponent<RotateCircle>();
    for (int i = 0; i < kRingIcons[r]; ++i) {
      GameObject& icon = MakeElement(scene, "LockIcon", &ring.transform(), {0, 0}, {50, 50});
      // The icons ignore the pointer, so a press that lands on one is left to the ring image
      // beneath it and can still start a drag.
      icon.AddComponent<Image>().raycastTarget = false;
      icon.AddComponent<CircleCollider2D>().radius = 25;
    }
    // A sensor is a child of the panel, not of the ring, so it stays at the top of the rim while
    // the icons move past it. Its trigger circle has radius 10 against 25 for an icon.
    GameObject& sensor = MakeElement(scene, "LockSensor" + std::to_string(r), &panel.transform(),
                                     {0, kRingRadius[r]}, {20, 20});
    auto& spot = sensor.AddComponent<CircleCollider2D>();
    spot.radius = 10;
    spot.isTrigger = true;
    game.sensores.emplace_back(&sensor.AddComponent<LockpickSensor>());
  }
  game.selectedItem =
      MakeElement(scene, "LockTarget", &panel.transform(), {0, 0}, {80, 80}).AddComponent<Image>();
  Button& open = MakeButton(scene, "LockOpenButton", &panel.transform(), "Open", {0, -450});
  game.openButton = open;
  // The listeners here and below are bound to the game component, and each one just forwards to a
  // method of it; the buttons keep no state of the lock themselves.
  open.onClick.AddListener(game, [](LockpickMinigame& g) { g.OpenLock(); });
  game.audioSource = host.AddComponent<AudioSource>();
  game.lockpickingSound = AudioClip("lockpicking", 0.3f);
  game.openedSound = AudioClip("lockOpened", 0.6f);

  GameObject& reward = MakePanel(scene, "LockRewardPanel", &canvas.transform(), {0, 0}, {800, 800});
  LockpickMinigame::Reward& rw = game.reward;
  rw.panel = reward;
  rw.titleTMP = MakeLabel(scene, "LockRewardTitle", &reward.transform(), "", {0, 300});
  rw.dinerosTMP = MakeLabel(scene, "LockRewardDineros", &reward.transform(), "", {0, 150});
  rw.orbesTMP = MakeLabel(scene, "LockRewardOrbes", &reward.transform(), "", {0, 60});
  rw.shardsTMP = MakeLabel(scene, "LockRewardShards", &reward.transform(), "", {0, -30});
  GameObject& claims =
      MakeElement(scene, "LockClaimButtons", &reward.transform(), {0, -250}, {800, 120});
  rw.claimButtonsPanel = claims;
  Button& claim = MakeButton(scene, "LockClaimButton", &claims.transform(), "", {-200, 0});
  rw.claimTMP = *ButtonLabel(claim);
  // Both claim buttons end in ClaimButton and differ in the flag alone: false here, true for the
  // X2 button.
  claim.onClick.AddListener(game, [](LockpickMinigame& g) { g.ClaimButton(false); });
  Button& claim2 = MakeButton(scene, "LockClaimX2Button", &claims.transform(), "", {200, 0});
  rw.claimx2TMP = *ButtonLabel(claim2);
  claim2.onClick.AddListener(game, [](LockpickMinigame& g) { g.ClaimButton(true); });
  // This group lies at the same place and size as the claim buttons, so the two would overlap if
  // both were shown at once.
  GameObject& accepts =
      MakeElement(scene, "LockAcceptButtons", &reward.transform(), {0, -250}, {800, 120});
  rw.acceptButtonPanel = accepts;
  Button& accept = MakeButton(scene, "LockAcceptButton", &accepts.transform(), "", {0, 0});
  rw.acceptTMP = *ButtonLabel(accept);
  accept.onClick.AddListener(game, [](LockpickMinigame& g) { g.AcceptButton(); });
  reward.SetActive(false);
  panel.SetActive(false);
  host.SetActive(true);

  GameObject& places = scene.Create("SafeboxPlaces");
  // Spots are named from 1, so the city data must provide "safe1" and "safe2". Each safe sits at
  // local zero under its place, which makes the place's position the safe's own.
  for (int i = 1; i <= 2; ++i) {
    GameObject& place = scene.Create("SafePlace" + std::to_string(i), &places.transform());
    place.transform().SetPosition(city.Spot("safe" + std::to_string(i)).position);
    GameObject& safe = scene.Create("Safebox" + std::to_string(i), &place.transform());
    safe.SetActive(false);
    safe.transform().localPosition = Vec3{0, 0, 0};
    Safebox& box = safe.AddComponent<Safebox>();
    box.animator = safe.AddComponent<Animator>();
    // Box takes world positions, hence the place's position is added by hand. The model, 1 high
    // around 0.5, stands on the ground from 0 to 1.
    GameObject& model = Box(scene, "SafeModel" + std::to_string(i), &safe.transform(),
                            place.transform().position() + Vec3{0, 0.5f, 0}, Vec3{1, 1, 1}, false);
    box.model = model;
    // The trigger reaches 3 units from the safe along x and z and from the ground to 3 up. It is a
    // separate child from the model, so the two can be switched apart, which ShowLock relies on.
    GameObject& trigger = Box(scene, "SafeTrigger" + std::to_string(i), &safe.transform(),
                              place.transform().position() + Vec3{0, 1.5f, 0}, Vec3{6, 3, 6}, true);
    trigger.AddComponent<LockpickTrigger>().safebox = box;
    box.trigger = trigger;
    safe.SetActive(true);
  }
  // Added after the loop, when both safes already exist under their places.
  places.AddComponent<SafeboxManager>().spawnerSafeboxes = places;
  s.AddPanel("LockPanel", panel);
  s.AddPanel("LockRewardPanel", reward);
}

std::string Yes(bool v) {
  return v ? "yes" : "no";
}

void ShowChests(GameSession& s, Output& out) {
  SpawnCofres* sc = s.world().scene().FindObjectOfType<SpawnCofres>();
  if (!sc) throw CommandFailed("no chest spawner in this scene");
  std::string line = "Chests (" + std::to_string(sc->spawns.size()) + " points):";
  // Stops at the shorter of the two count lists, so neither is read past its end. The name index
  // is held at 2, the last entry of kChestNames.
  for (std::size_t k = 0; k < sc->curCofres.size() && k < sc->maxCofres.size(); ++k)
    line += std::string(" ") + kChestNames[std::min<std::size_t>(k, 2)] + " " +
            std::to_string(sc->curCofres[k]) + "/" + std::to_string(sc->maxCofres[k]);
  out.Line(line);
  out.Line("Placement running: " + Yes(sc->placementRuns()) + ", sequences started " +
           std::to_string(sc->placementsStarted()) + ", opening: " + Yes(sc->openingRuns()));
  for (CofreLoot* c : s.world().scene().FindObjectsOfType<CofreLoot>()) {
    Transform* at = c->transform().parent();
    // A chest without a parent has no point to name, and one without SC is not tied to a spawner,
    // so both are left out.
    if (!at || !c->SC) continue;
    const Vec3 p = c->transform().position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "  %s at %s (%.0f, %.0f, %.0f)%s", c->gameObject().name.c_str(),
                  at->gameObject().name.c_str(), p.x, p.y, p.z, c->opened() ? " opened" : "");
    out.Line(buf);
  }
}

void ShowLoot(GameSession& s, Output& out) {
  LootIncomingPanel* panel = LootIncomingPanel::instance;
  if (!panel) throw CommandFailed("no pickup panel in this scene");
  char buf[128];
  std::snprintf(buf, sizeof buf, "Notice lifetime: %.2f s",
                static_cast<double>(panel->textInScreen));
  out.Line(buf);
  // A notice can be gone while its reference is still in the list, so the reference is tested
  // before use, and a line without a Text is skipped.
  for (const Ref<GameObject>& line : panel->notices())
    if (line)
      if (auto* t = line->GetComponent<Text>()) out.Line("  notice \"" + t->text + "\"");
  for (LootItem* item : s.world().scene().FindObjectsOfType<LootItem>()) {
    const Vec3 p = item->transform().position();
    std::snprintf(buf, sizeof buf, "  pickup %d amount %d at (%.1f, %.2f, %.1f) %s", item->ID,
                  item->finalAmount, p.x, p.y, p.z, item->landed() ? "landed" : "falling");
    out.Line(buf);
  }
}

void ShowLock(GameSession& s, Output& out) {
  LockpickMinigame* game = LockpickMinigame::instance;
  if (!game) throw CommandFailed("no lock in this scene");
  out.Line("Lock panel " +
           std::string(game->panel && game->panel->activeSelf() ? "open" : "closed") + ", target " +
           (game->selectedIcon ? game->selectedIcon.name : "-") + ", open button " +
           (game->openButton && game->openButton->interactable ? "on" : "off"));
  for (int r = 0; r < static_cast<int>(game->circulos.size()); ++r) {
    const auto turn = game->SolvingTurn(r);
    // The two branches make the result a temporary Ref, and binding it to a const reference keeps
    // it alive for the rest of the loop body. A ring with no sensor gets an empty Ref, printed as
    // "-".
    const auto& sensor =
        r < static_cast<int>(game->sensores.size()) ? game->sensores[r] : Ref<LockpickSensor>();
    char buf[160];
    // remainder folds the angle into -180 to 180, so 270 prints as -90. The strings built for the
    // last arguments live until snprintf returns, which is why their c_str() may be passed
    // directly but not stored for later.
    std::snprintf(buf, sizeof buf,
                  "  ring %d: %zu icons, at %.0f deg, sensor sees %s, solved by turn %s", r,
                  game->SetArray(*game->circulos[r]).size(),
                  static_cast<double>(
                      std::remainder(game->circulos[r]->transform().localEulerAngles().z, 360.f)),
                  sensor && sensor->iconSetted ? sensor->iconSetted.name.c_str() : "-",
                  turn ? std::to_string(static_cast<int>(std::lround(*turn))).c_str() : "-");
    out.Line(buf);
  }
  out.Line("  reward " + std::to_string(game->reward.dineros) + " dineros, " +
           std::to_string(game->reward.orbes) + " orbes, " + std::to_string(game->reward.shards) +
           " shards");
  // Asks for inactive objects too, so a safe that is switched off is still listed. The trigger is
  // checked first: active means available, a visible model without it means opening, and neither
  // means hidden.
  for (Safebox* box : s.world().scene().FindObjectsOfType<Safebox>(true)) {
    const bool shown = box->model && box->model->activeInHierarchy();
    const bool open = box->trigger && box->trigger->activeInHierarchy();
    out.Line("  " + box->gameObject().name + ": " +
             (open    ? "available"
              : shown ? "opening"
                      : "hidden") +
             (game->lastSafebox.get() == box ? " (hero here)" : ""));
  }
}

// A drag on ring R along its rim by DEGREES (counter-clockwise), in steps of at most
// 30 degrees over frames, then the release once the sensors have seen the new place.
void Turn(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(2, 2);
  LockpickMinigame* game = LockpickMinigame::instance;
  if (!game || !game->panel || !game->panel->activeInHierarchy())
    throw CommandFailed("the lock panel is not open");
  const int r = a.Int(1);
  // A bad ring number is a mistake in the command and raises CommandError; a lock that cannot be
  // used right now raises CommandFailed.
  if (r < 0 || r >= static_cast<int>(game->circulos.size()))
    throw CommandError("no ring " + a.Word(1));
  const float degrees = a.Float(2);
  GameObject& ring = game->circulos[r]->gameObject();
  const Vec3 c = ring.transform().position();
  const float radius = r < static_cast<int>(game->Radio.size()) ? game->Radio[r] : 100.f;
  // Angle 0 is the rightmost point of the rim, where the drag begins. Positive angles go
  // counter-clockwise, so a negative DEGREES drags the other way without special handling.
  auto at = [&](float deg) {
    return Vec2{c.x + std::cos(deg * kDeg2Rad) * radius, c.y + std::sin(deg * kDeg2Rad) * radius};
  };
  if (ui::PointerDown(ring, at(0)) != ui::PointerResult::Handled)
    throw CommandFailed("ring " + a.Word(1) + " takes no touch");
  // Rounding up keeps each step within 30 degrees: 95 gives 4 steps of 23.75. The minimum of 1
  // covers a turn of 0, which would otherwise divide by zero steps' worth of drag and never send
  // one.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / 30.f)));
  for (int i = 1; i <= steps; ++i) {
    ui::Drag(ring, at(degrees * static_cast<float>(i) / static_cast<float>(steps)));
    // A frame passes after each drag, so the game sees every intermediate position rather than one
    // jump to the end.
    s.RunFrames(1);
  }
  s.RunFrames(3);
  // Releases exactly where the last drag ended, so the release adds no turn. One more frame runs
  // before the button's state is read for the reply.
  ui::PointerUp(ring, at(degrees));
  s.RunFrames(1);
  out.Line("turned ring " + a.Word(1) + " by " + a.Word(2) + "; open button " +
           (game->openButton && game->openButton->interactable ? "on" : "off"));
}

// Without a GameCanvas nothing is built and the three show topics are not added. The topics
// capture the session by reference, so it must outlive them.
void BuildLoot(CityContext& city) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  BuildChests(city, *canvas);
  BuildDrops(city, *canvas);
  BuildSafes(city, *canvas);
  s.AddShowTopic("chests",
                 "the chests: placed / target per kind, the placement sequence, each chest",
                 [&s](Output& out) { ShowChests(s, out); });
  s.AddShowTopic("loot", "the pickups out and the notices on screen",
                 [&s](Output& out) { ShowLoot(s, out); });
  s.AddShowTopic("lock", "the lock: target, rings and the turn solving each, reward, safes",
                 [&s](Output& out) { ShowLock(s, out); });
}

// The value itself is not used here: initialising this constant at program start is what registers
// the builder. The same goes for kLootCityCommands, which makes "turn" known even in a scene where
// BuildLoot returned early.
const bool kLootCityPart = RegisterCityPart("loot", BuildLoot, kCityOrderDefault);

const bool kLootCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("turn", "turn RING DEGREES",
             "drag lock ring RING (0 outermost) by DEGREES counter-clockwise and release it",
             [&s](const CommandArgs& a, Output& o) { Turn(s, a, o); });
});

}  // namespace
}  // namespace gw::app
