// The demo city's home base: the housing system with the table panel, eight stations
// in a row inside the base volume, and `show tables`.
#include <cstdio>
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "platform/io/number_format.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world.hpp"
#include "production/activador_mesas.hpp"
#include "production/housing_system.hpp"
#include "production/mesa_produccion.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// Builds the home base in three stages: the table panel on the game canvas, a trigger volume with
// eight stations in a row, and a console topic that prints the table records. The HousingSystem
// component is filled while its object is inactive and switched on once its widgets, duration
// lists and records are in place. Panel buttons call back into that component, while the console
// topic finds it through its static instance. A station's ID and a table's index in the mesa list
// are the same number, so the two loops over eight must stay in step.
constexpr float kStationSpacing = 6.f;

// Labels start with empty text and share one size; the returned reference goes into the housing
// system's panel structs, through which the text can be filled in later.
Text& Label(Scene& scene, std::string_view name, GameObject& parent, Vec2 at) {
  return MakeLabel(scene, name, &parent.transform(), "", at, {700, 80});
}

// The table panel: the frame with name and tier, and its five parts.
void BuildTablePanel(Scene& scene, GameSession& s, GameObject& canvas, HousingSystem& h) {
  // This must stay a reference: the assignments below write straight into the component, and a
  // copy would leave it without its widgets.
  SharedVariablesMesa& v = h.sharedVariables;
  GameObject& frame = MakePanel(scene, "TablePanel", &canvas.transform(), {0, -300}, {1000, 1100});
  v.generalPanel.panel = frame;
  v.generalPanel.nameText = Label(scene, "TableName", frame, {0, 480});
  // The tier label is a child of this badge, so the two move and hide together.
  GameObject& badge =
      MakeElement(scene, "TableTierBadge", &frame.transform(), {400, 480}, {80, 80});
  v.generalPanel.tierBG = badge;
  v.generalPanel.tierText = Label(scene, "TableTier", badge, {0, 0});

  GameObject& unlock =
      MakePanel(scene, "TableUnlockPanel", &frame.transform(), {0, 200}, {900, 400});
  // As with v, each short alias below refers to one part of the shared variables, so filling it
  // fills the component.
  UnlockPanel& u = v.unlockPanel;
  u.panel = unlock;
  u.productionText = Label(scene, "TableUnlockProduces", unlock, {-200, 120});
  u.productionAmountText = Label(scene, "TableUnlockRate", unlock, {200, 120});
  u.unlockCostText = Label(scene, "TableUnlockCostLabel", unlock, {-200, 20});
  u.unlockCostAmountText = Label(scene, "TableUnlockCost", unlock, {200, 20});
  u.iconImg = MakeElement(scene, "TableUnlockIcon", &unlock.transform(), {350, 20}, {60, 60})
                  .AddComponent<Image>();
  Button& buy = MakeButton(scene, "TablePurchaseButton", &unlock.transform(), "", {0, -120});
  u.button = buy;
  // The button is made with an empty caption but still has to own a label, because the result is
  // dereferenced without a check. The same holds for the other captions stored below.
  u.unlockText = *ButtonLabel(buy);
  // The lambda captures nothing; the housing system is handed to AddListener and comes back as the
  // argument.
  buy.onClick.AddListener(h, [](HousingSystem& hs) { hs.Purchase(); });

  // Overlaps the unlock panel's area, so the two are alternatives and not meant to be up together.
  GameObject& prod =
      MakePanel(scene, "TableProductionPanel", &frame.transform(), {0, 250}, {900, 300});
  ProductionPanel& p = v.productionPanel;
  p.panel = prod;
  p.productionText = Label(scene, "TableProductionLabel", prod, {-200, 100});
  p.productionAmountText = Label(scene, "TableProductionRate", prod, {200, 100});
  p.productionFilledText = Label(scene, "TableProductionFilled", prod, {0, 20});
  p.slider = MakeSlider(scene, "TableProductionSlider", &prod.transform(), {0, -40});
  p.iconImg = MakeElement(scene, "TableProductionIcon", &prod.transform(), {350, 100}, {60, 60})
                  .AddComponent<Image>();
  p.iconMaxImg =
      MakeElement(scene, "TableProductionMaxIcon", &prod.transform(), {350, 20}, {60, 60})
          .AddComponent<Image>();
  Button& collect = MakeButton(scene, "TableCollectButton", &prod.transform(), "", {0, -110});
  p.button = collect;
  p.collectText = *ButtonLabel(collect);
  collect.onClick.AddListener(h, [](HousingSystem& hs) { hs.ClaimProduction(); });

  GameObject& up = MakePanel(scene, "TableUpgradePanel", &frame.transform(), {0, -150}, {900, 400});
  UpgradePanel& g = v.upgradePanel;
  g.panel = up;
  g.nextTierText = Label(scene, "TableNextTier", up, {0, 150});
  g.nextTierProdText = Label(scene, "TableNextTierRate", up, {-200, 70});
  g.nextTierCostText = Label(scene, "TableNextTierCost", up, {200, 70});
  g.nextTierTimeText = Label(scene, "TableNextTierHours", up, {0, -10});
  g.iconImg = MakeElement(scene, "TableNextTierIcon", &up.transform(), {350, 70}, {60, 60})
                  .AddComponent<Image>();
  Button& upgrade = MakeButton(scene, "TableUpgradeButton", &up.transform(), "", {0, -120});
  g.upgradeButton = upgrade;
  g.nextTierUpgradeText = *ButtonLabel(upgrade);
  upgrade.onClick.AddListener(h, [](HousingSystem& hs) { hs.Upgrade(); });

  // Takes exactly the same position and size as the upgrade panel: showing both at once would draw
  // one over the other.
  GameObject& ing =
      MakePanel(scene, "TableUpgradingPanel", &frame.transform(), {0, -150}, {900, 400});
  UpgradingPanel& i = v.upgradingPanel;
  i.panel = ing;
  i.remainingText = Label(scene, "TableRemaining", ing, {0, 150});
  i.orbCostText = Label(scene, "TableFinishCost", ing, {-200, 70});
  i.timePerAdText = Label(scene, "TableHoursPerVideo", ing, {200, 70});
  Button& finish = MakeButton(scene, "TableFinishButton", &ing.transform(), "", {-200, -120});
  i.finishNowButton = finish;
  i.FinishText = *ButtonLabel(finish);
  finish.onClick.AddListener(h, [](HousingSystem& hs) { hs.Finish(); });
  Button& reduce = MakeButton(scene, "TableReduceTimeButton", &ing.transform(), "", {200, -120});
  i.ReduceTimeText = *ButtonLabel(reduce);
  reduce.onClick.AddListener(h, [](HousingSystem& hs) { hs.ReduceTimeUpgrade(); });

  // Debug: an hour more of production or of the running upgrade.
  MakeButton(scene, "TableTestProductionButton", &frame.transform(), "+1h", {-450, 520}, {100, 80})
      .onClick.AddListener(h, [](HousingSystem& hs) { hs.TestAddTimeProduction(); });
  // A child of the upgrading panel, so it is visible just while that panel is, whereas the
  // production test button sits on the frame itself.
  MakeButton(scene, "TableTestUpgradeButton", &ing.transform(), "+1h", {-450, 150}, {100, 80})
      .onClick.AddListener(h, [](HousingSystem& hs) { hs.TestAddTimeUpgrade(); });

  Button& close =
      MakeButton(scene, "TableCloseSoundButton", &frame.transform(), "x", {450, 520}, {80, 80});
  close.onClick.AddListener(h, [](HousingSystem& hs) { hs.PlayCloseSound(); });

  // The claimed panel stays up when the table panel closes: a sibling of the frame.
  GameObject& claim = MakePanel(scene, "TableClaimPanel", &canvas.transform(), {0, 0}, {800, 500});
  ClaimPanel& c = v.claimPanel;
  c.panel = claim;
  c.titleText = Label(scene, "TableClaimTitle", claim, {0, 150});
  c.rewardText = Label(scene, "TableClaimAmount", claim, {0, 50});
  c.icon = MakeElement(scene, "TableClaimIcon", &claim.transform(), {250, 50}, {60, 60})
               .AddComponent<Image>();
  Button& accept = MakeButton(scene, "TableClaimAcceptButton", &claim.transform(), "", {0, -150});
  c.acceptText = *ButtonLabel(accept);
  accept.onClick.AddListener(h, [](HousingSystem& hs) { hs.AcceptClaimed(); });

  // Each part is switched off by itself, not just the frame; otherwise activating the frame would
  // bring up all of its parts at once. The claim panel needs its own entry because it is not under
  // the frame.
  for (GameObject* panel : {&unlock, &prod, &up, &ing, &claim, &frame}) panel->SetActive(false);
  s.AddPanel("TablePanel", frame);
  s.AddPanel("TableClaimPanel", claim);
}

// One table's record as the scene sets it: per-table prices and rates.
Mesa SceneMesa(int id, const nlohmann::json& data, const std::vector<int>& hours) {
  Mesa m;
  // Table 0 and table 1 have their own default figures, and every other id shares the third set.
  // The scene data may override them below.
  const bool orbs = id == 0, money = id == 1;
  m.productionBase = orbs ? 1 : money ? 10 : 5;
  m.orbCostUnlock = orbs ? 30 : money ? 50 : 40;
  m.costBase = orbs ? 500 : money ? 1000 : 800;
  // The list is optional and may be shorter than the number of tables. With two entries, tables 2
  // to 7 keep their defaults, and an entry that lacks a field keeps the default for that field.
  if (const auto& t = data.value("tables", nlohmann::json());
      t.is_array() && id < static_cast<int>(t.size())) {
    m.productionBase = t[id].value("productionBase", m.productionBase);
    m.orbCostUnlock = t[id].value("orbCostUnlock", m.orbCostUnlock);
    m.costBase = t[id].value("costBase", m.costBase);
  }
  const int rate = orbs ? 1 : m.productionBase;
  // Capacity is the first entry of the hours list times the rate. With 4 hours, table 1 at its
  // default 10 holds 40 and table 2 at 5 holds 20. An empty list gives 0 instead of reading a
  // missing element.
  m.maxProduction = hours.empty() ? 0 : hours[0] * rate;
  return m;
}

// Zero marks a date that was never stored and is reported as such instead of being decoded.
// Seconds are dropped, and snprintf bounds the text to the buffer.
std::string Date(std::int64_t packed, int offset) {
  if (packed == 0) return "unset";
  const LocalDateTime t = UnpackLocalDate(packed, offset);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return buf;
}

// `show tables`: each table's record as it stands (the values last computed).
void ShowTables(GameSession& s, Output& out) {
  // The instance is looked up at each call, not captured: the session keeps its show topics across
  // scene changes, so the command can be typed where no tables exist and then fails with a
  // message.
  HousingSystem* h = HousingSystem::instance;
  if (!h) throw CommandFailed("no production tables in this scene");
  const int offset = s.world().clock().utcOffsetMinutes();
  for (int i = 0; i < static_cast<int>(h->mesa.size()); ++i) {
    const Mesa& m = h->mesa[i];
    std::string name = h->nameTable(i);
    // Table names may carry a line break tag; the first one becomes a space so that the record
    // stays on one line.
    if (auto br = name.find("<br>"); br != std::string::npos) name.replace(br, 4, " ");
    out.Line("Table " + std::to_string(i) + " " + name + ": " +
             (m.unlocked ? "unlocked" : "locked") + ", tier " + std::to_string(m.tier) + ", fill " +
             std::to_string(m.curProduction) + "/" + std::to_string(m.maxProduction) + ", " +
             (m.isUpgrading ? "upgrading (" + std::to_string(m.remainingHours) + " h left)"
                            : std::string("not upgrading")));
    out.Line("  lastTime " + std::to_string(m.lastTime) + " (" + Date(m.lastTime, offset) +
             "), upgradeStart " + std::to_string(m.upgradeStart) + " (" +
             Date(m.upgradeStart, offset) + ")");
  }
  // CurrentID is asked for after curMesa is known to be set; with no open table the line says
  // none.
  out.Line(std::string("Open: ") +
           (h->curMesa ? "table " + std::to_string(h->CurrentID()) : "none"));
}

void BuildProduction(CityContext& city) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  const nlohmann::json& data = city.Part();
  GameObject* canvas = scene.Find("GameCanvas");
  // Without the canvas there is nowhere to put the panel, so the whole part is left out: no
  // stations and no show topic either.
  if (!canvas) return;

  GameObject& host = scene.Create("HousingSystem");
  // Kept inactive until line-up is complete, so the component does not start with empty lists or
  // unset widgets.
  host.SetActive(false);
  HousingSystem& h = host.AddComponent<HousingSystem>();
  SharedVariablesMesa& v = h.sharedVariables;
  // These four lists and tierColor have six entries each; lengthening one means lengthening the
  // others.
  v.maxAccumulatedHours = {4, 6, 8, 10, 12, 24};
  v.UpgradeHours = {0, 2, 4, 8, 16, 24};
  v.hoursPerAdd = {0, 1, 1, 2, 3, 4};
  v.OrbCostFinishUpgrade = {0, 5, 10, 20, 40, 60};
  // Eight names for eight tables, with orb and money first, matching ids 0 and 1 in SceneMesa.
  const char* icons[] = {"orb",       "money",       "pistolAmmo", "smgAmmo",
                         "rifleAmmo", "shotgunAmmo", "sniperAmmo", "rockets"};
  for (const char* icon : icons) v.icon.push_back(Sprite{icon});
  v.tierColor = {Color::white(),  Color::green(), Color::blue(), Color{0.6f, 0.2f, 0.9f, 1},
                 Color::yellow(), Color::red()};
  h.TestTimeMinutes = data.value("TestTimeMinutes", 60);
  // Must come after maxAccumulatedHours is filled: SceneMesa takes its first entry, and an empty
  // list would give every table a capacity of 0.
  for (int i = 0; i < 8; ++i) h.mesa.push_back(SceneMesa(i, data, v.maxAccumulatedHours));
  BuildTablePanel(scene, s, *canvas, h);
  host.SetActive(true);

  // The base: a volume around the eight stations in a row.
  const CitySpot base = city.Spot("homeBase");
  GameObject& activator = scene.Create("HomeBase");
  activator.SetActive(false);
  activator.transform().SetPosition(base.position);
  auto& volume = activator.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // Eight spacings of 6 plus 10 make 58, so the volume reaches 29 to each side. The outermost
  // station boxes end at 22.5, which leaves 6.5 to spare. A height of 6 centred at 3 puts the
  // bottom at the base's own level.
  volume.size = Vec3{8 * kStationSpacing + 10, 6, 16};
  volume.center = Vec3{0, 3, 0};
  for (int i = 0; i < 8; ++i) {
    GameObject& station = scene.Create("Mesa" + std::to_string(i), &activator.transform());
    station.SetActive(false);
    // Subtracting 3.5, the middle of 0 to 7, centres the row on the base: station 0 lies at -21,
    // station 3 at -3 and station 7 at 21.
    station.transform().localPosition =
        Vec3{(static_cast<float>(i) - 3.5f) * kStationSpacing, 0, 0};
    auto& box = station.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3{3, 3, 3};
    box.center = Vec3{0, 1.5f, 0};
    MesaProduccion& m = station.AddComponent<MesaProduccion>();
    // Has to equal the table's index in h.mesa; it is set before the station is activated.
    m.ID = i;
    GameObject& overlay = scene.Create("Overlay", &station.transform());
    overlay.transform().localPosition = Vec3{0, 3, 0};
    m.overlayGraphics.nameText =
        scene.Create("OverlayName", &overlay.transform()).AddComponent<Text>();
    m.overlayGraphics.ProductionText =
        scene.Create("OverlayFill", &overlay.transform()).AddComponent<Text>();
    m.overlayGraphics.icon =
        scene.Create("OverlayIcon", &overlay.transform()).AddComponent<SpriteRenderer>();
    station.SetActive(true);
  }
  // Added once all eight stations hang under the object and before it is activated, so the
  // component starts with the full row present.
  activator.AddComponent<ActivadorMesas>();
  activator.SetActive(true);

  // Capturing the session by reference is sound because the session itself stores this function.
  s.AddShowTopic("tables", "the production tables: fill, tier, stored dates, the open one",
                 [&s](Output& out) { ShowTables(s, out); });
}

// The constant exists for its initializer, which registers the builder at program start; without
// it the city would be built without a home base.
const bool kProductionCityPart = RegisterCityPart("production", BuildProduction, kCityOrderDefault);

}  // namespace
}  // namespace gw::app
