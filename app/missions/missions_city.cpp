// The demo city's missions part: the mission manager with its panels, one giver of
// each kind (a second one beside the first; the elimination giver has two missions),
// the mission templates and placement groups, the missions and daily tasks panels of
// the main menu, and the map screen with its button and camera.
#include "missions/missions_city.hpp"

#include <array>
#include <memory>
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "menu/menu_manager.hpp"
#include "missions/quest_giver.hpp"
#include "missions/quest_objective.hpp"
#include "missions/quest_panel.hpp"
#include "missions/quest_system.hpp"
#include "missions/tasks_panel.hpp"
#include "missions/world_map_zoom.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/inventory/collectable_item.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "police/police_city.hpp"
#include "police/wanted.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

using Names = std::vector<std::string>;

// Creates an object under another one, so it shares the parent's active state in the hierarchy.
// The templates rely on this to stay dormant under their inactive root.
GameObject& Child(Scene& scene, std::string_view name, GameObject& parent) {
  return scene.Create(name, &parent.transform());
}

// A picture under the first child of the object's first child: where the missions
// colour an item or a guard.
void Icon(Scene& scene, GameObject& object, std::string_view sprite) {
  // The missions reach the picture by child position, not by name, so both levels are needed:
  // object, then Look, then Icon. Putting the renderer directly on Look would leave it one level
  // too high.
  GameObject& look = Child(scene, "Look", object);
  Child(scene, "Icon", look).AddComponent<SpriteRenderer>().sprite = Sprite{std::string(sprite)};
}

// A fighter of the kit with its bandit crime marker (so `harm nearest bandit` finds
// it), made and armed as the police part makes its fighters.
GameObject& Fighter(Scene& scene, GameObject& root, std::string_view name,
                    const UnitTuning& tuning) {
  // The tuning sets how the fighter performs, while the marker is bandit for each mission fighter,
  // the gang and the guards included.
  return FighterTemplate(scene, root.transform(), name, Wanted::Enemy::bandit, tuning);
}

// Makes an object with a trigger box standing on the given point. A null parent puts it at the top
// of the scene.
GameObject& Volume(Scene& scene, std::string_view name, Transform* parent, Vec3 at, Vec3 size) {
  GameObject& g = scene.Create(name, parent);
  g.transform().SetPosition(at);
  auto& box = g.AddComponent<BoxCollider>();
  // A trigger reports what enters it without blocking movement, so the hero can walk into givers,
  // coins and checkpoints.
  box.isTrigger = true;
  box.size = size;
  // The box is raised by half its height so that its base lies at the object's own position. A
  // checkpoint of height 4 has its centre at 2 and spans 0 to 4.
  box.center = Vec3{0, size.y / 2, 0};
  return g;
}

// A checkpoint carries its own QuestObjective, so it needs no separate template in its mission's
// prefab list.
GameObject& CheckPoint(Scene& scene, std::string_view name, GameObject& group, Vec3 at) {
  GameObject& cp = Volume(scene, name, &group.transform(), at, Vec3{6, 4, 6});
  cp.AddComponent<QuestObjective>();
  return cp;
}

// Makes a group of empty objects whose positions are all that matter. The children are named
// Point0, Point1 and so on, in the order given.
GameObject& Points(Scene& scene, GameObject& root, std::string_view name,
                   const std::vector<Vec3>& at) {
  GameObject& group = Child(scene, name, root);
  for (std::size_t i = 0; i < at.size(); ++i)
    scene.Create("Point" + std::to_string(i), &group.transform()).transform().SetPosition(at[i]);
  return group;
}

// Givers are created outside the inactive template root, so they are active in the scene from the
// start. The mission list is moved into the component.
void Giver(Scene& scene, std::string_view name, Vec3 at, std::vector<QuestRef> quests) {
  GameObject& g = Volume(scene, name, nullptr, at, Vec3{3, 3, 3});
  g.AddComponent<QuestGiver>().quests = std::move(quests);
}

// A button that runs fn on the component when tapped.
template <class T, class Fn>
Button& Bound(Scene& scene, std::string_view name, Transform* parent, std::string_view label,
              Vec2 at, T& target, Fn fn) {
  // The button is made first and the listener bound to the target component, which fn receives by
  // reference. The button is returned so that the caller can store it or its label.
  Button& b = MakeButton(scene, name, parent, label, at);
  b.onClick.AddListener(target, fn);
  return b;
}

// Creates the mission manager's five panels and stores their parts in its fields. Most labels
// start empty, as their text depends on the mission. Each panel is closed once its children exist,
// and at the end each is handed to the session with its layer.
void BuildPanels(CityContext& c, QuestSystem& qs, Transform* canvas) {
  Scene& scene = c.scene();
  GameSession& s = c.session();
  GameObject& progress = MakeElement(scene, "QuestProgress", canvas, {0, 700}, {600, 240});
  Transform* p = &progress.transform();
  qs.questProgress.panel = progress;
  qs.questProgress.questTypeText = MakeLabel(scene, "QuestTypeText", p, "", {0, 80});
  qs.questProgress.questObjectiveText = MakeLabel(scene, "QuestObjectiveText", p, "", {0, 0});
  qs.questProgress.remainingTimeText = MakeLabel(scene, "RemainingTimeText", p, "", {0, -80});
  progress.SetActive(false);

  GameObject& offer = MakePanel(scene, "QuestGiverPanel", canvas, {0, 0}, {900, 900});
  Transform* o = &offer.transform();
  QuestGiverPanel& op = qs.questGiverPanel;
  op.Panel = offer;
  op.QuestTypeText = MakeLabel(scene, "OfferTypeText", o, "", {0, 300});
  op.QuestDescriptionText = MakeLabel(scene, "OfferDescriptionText", o, "", {0, 180});
  op.RewardText = MakeLabel(scene, "OfferRewardText", o, "", {0, 60});
  op.RewardAmountText = MakeLabel(scene, "OfferRewardAmountText", o, "", {0, -40});
  // Both offer buttons call the same method, and the flag carries the answer: true to accept,
  // false to decline. The alert follows the same pattern. The manager keeps the label, not the
  // button, because the text is what it has to fill in.
  op.AcceptText = ButtonLabel(Bound(scene, "QuestAcceptButton", o, "", {-200, -300}, qs,
                                    [](QuestSystem& q) { q.QuestGiverButtons(true); }));
  op.DeclineText = ButtonLabel(Bound(scene, "QuestDeclineButton", o, "", {200, -300}, qs,
                                     [](QuestSystem& q) { q.QuestGiverButtons(false); }));
  offer.SetActive(false);

  GameObject& alert = MakePanel(scene, "AlertPanel", canvas, {0, 0}, {800, 600});
  Transform* a = &alert.transform();
  qs.alertPanel.panel = alert;
  qs.alertPanel.alertText = MakeLabel(scene, "AlertText", a, "", {0, 100});
  qs.alertPanel.AcceptText = ButtonLabel(Bound(scene, "AlertAcceptButton", a, "", {-200, -200}, qs,
                                               [](QuestSystem& q) { q.AlertPanelButtons(true); }));
  qs.alertPanel.ReturnText = ButtonLabel(Bound(scene, "AlertCancelButton", a, "", {200, -200}, qs,
                                               [](QuestSystem& q) { q.AlertPanelButtons(false); }));
  alert.SetActive(false);

  GameObject& failed = MakePanel(scene, "QuestFailed", canvas, {0, 0}, {800, 600});
  Transform* f = &failed.transform();
  qs.questFailed.panel = failed;
  qs.questFailed.titleText = MakeLabel(scene, "FailTitleText", f, "", {0, 200});
  qs.questFailed.descriptionText = MakeLabel(scene, "FailDescriptionText", f, "", {0, 80});
  // The two buttons of this panel also share one method: accepting the failure passes false,
  // asking for more time passes true.
  qs.questFailed.acceptButtonText =
      ButtonLabel(Bound(scene, "FailAcceptButton", f, "", {-200, -200}, qs,
                        [](QuestSystem& q) { q.AddTimeButton(false); }));
  qs.questFailed.addTimeButtonText =
      ButtonLabel(Bound(scene, "AddTimeButton", f, "", {200, -200}, qs,
                        [](QuestSystem& q) { q.AddTimeButton(true); }));
  failed.SetActive(false);

  GameObject& complete = MakePanel(scene, "QuestComplete", canvas, {0, 0}, {800, 700});
  Transform* k = &complete.transform();
  QuestComplete& cp = qs.questComplete;
  cp.panel = complete;
  cp.titleText = MakeLabel(scene, "CompleteTitleText", k, "", {0, 250});
  cp.rewardText = MakeLabel(scene, "CompleteRewardText", k, "", {0, 100});
  // The two claim buttons have a parent of their own, so they can be shown or hidden in one step.
  GameObject& claims = MakeElement(scene, "QuestClaimButtons", k, {0, -200}, {800, 120});
  cp.ClaimButtons = claims;
  cp.ClaimText = ButtonLabel(Bound(scene, "QuestClaimButton", &claims.transform(), "", {-200, 0},
                                   qs, [](QuestSystem& q) { q.ClaimRewardBonus(false); }));
  cp.ClaimBonusText =
      ButtonLabel(Bound(scene, "QuestClaimDoubleButton", &claims.transform(), "", {200, 0}, qs,
                        [](QuestSystem& q) { q.ClaimRewardBonus(true); }));
  Button& accept = Bound(scene, "QuestRewardAcceptButton", k, "OK", {0, -200}, qs,
                         [](QuestSystem& q) { q.AcceptReward(); });
  cp.AcceptButton = accept.gameObject();
  cp.AcceptText = ButtonLabel(accept);
  // The OK button sits at the same height as the claim buttons, so it starts hidden; the panel
  // first offers the claim choice.
  accept.gameObject().SetActive(false);
  complete.SetActive(false);

  // The progress sits on the play screen; the others are dialogs over the game that
  // take every touch while they show (the alert over the offer).
  s.AddPanel("QuestProgress", progress, PanelOptions(kLayerPlay));
  s.AddPanel("QuestGiverPanel", offer,
             PanelOptions(kLayerDialog).Covering().Screen("QuestGiverPanel"));
  // One layer above the offer, since the alert may open while the offer is still showing.
  s.AddPanel("AlertPanel", alert, PanelOptions(kLayerDialog + 1).Covering().Screen("AlertPanel"));
  s.AddPanel("QuestFailed", failed, PanelOptions(kLayerDialog).Covering().Screen("QuestFailed"));
  s.AddPanel("QuestComplete", complete,
             PanelOptions(kLayerDialog).Covering().Screen("QuestComplete"));
}

// Adds the missions and daily tasks content to panels that the main menu already owns. Each half
// is built on its own, so a menu with just one of the panels still gets that one.
void BuildMissionsMenu(CityContext& c, MenuManager& menu) {
  Scene& scene = c.scene();
  GameSession& s = c.session();
  if (menu.quests) {
    GameObject& quests = *menu.quests;
    // The panel is switched off while it is filled, so that QuestPanel does not run with half of
    // its references unset. The earlier state is put back at the end, which leaves an open menu
    // open.
    const bool wasActive = quests.activeSelf();
    quests.SetActive(false);
    QuestPanel& panel = quests.AddComponent<QuestPanel>();
    const char* kinds[] = {"Eliminar", "Recoger", "Transporte", "Carrera"};
    // The same index selects the slider, fill, text and button of one kind, so the names must keep
    // the order of the mission kinds. The bars lie 200 apart, at heights 400, 200, 0 and -200.
    for (int i = 0; i < 4; ++i) {
      const std::string kind = kinds[i];
      GameObject& bar =
          MakeElement(scene, kind + "Bar", &quests.transform(), {0, 400.f - 200.f * i}, {900, 160});
      Slider& slider = MakeSlider(scene, kind + "Slider", &bar.transform(), {0, 40});
      panel.QuestProgress[i] = slider;
      panel.FillImage[i] = Child(scene, kind + "Fill", slider.gameObject()).AddComponent<Image>();
      panel.QuestText[i] = MakeLabel(scene, kind + "BarText", &bar.transform(), "", {-200, -40});
      // The index is captured by value, so each button keeps its own kind after the loop has moved
      // on.
      panel.RewardButton[i] = Bound(scene, kind + "RewardButton", &bar.transform(), "Reward",
                                    {300, -40}, panel, [i](QuestPanel& q) { q.ShowReward(i); });
    }
    GameObject& window =
        MakePanel(scene, "ChestRewardPanel", &quests.transform(), {0, 0}, {800, 800});
    Transform* w = &window.transform();
    panel.RewardPanel = window;
    panel.RewardDescriptionText = MakeLabel(scene, "ChestRewardText", w, "", {0, 300});
    panel.DinerosText = MakeLabel(scene, "ChestDinerosText", w, "", {0, 150});
    panel.OrbesText = MakeLabel(scene, "ChestOrbesText", w, "", {0, 50});
    panel.ShardsText = MakeLabel(scene, "ChestShardsText", w, "", {0, -50});
    // The same layout as the mission reward: a group of two claim buttons and an accept button at
    // the same height, with references to both so they can be swapped.
    GameObject& claims = MakeElement(scene, "ChestClaimButtons", w, {0, -250}, {800, 120});
    panel.ClaimButtons = claims;
    panel.ClaimRewardText =
        ButtonLabel(Bound(scene, "ChestClaimButton", &claims.transform(), "", {-200, 0}, panel,
                          [](QuestPanel& q) { q.ClaimReward(false); }));
    panel.ClaimRewardBonusText =
        ButtonLabel(Bound(scene, "ChestClaimDoubleButton", &claims.transform(), "", {200, 0}, panel,
                          [](QuestPanel& q) { q.ClaimReward(true); }));
    Button& accept = Bound(scene, "ChestAcceptButton", w, "", {0, -250}, panel,
                           [](QuestPanel& q) { q.AcceptReward(); });
    panel.AcceptButton = accept.gameObject();
    panel.AcceptRewardText = ButtonLabel(accept);
    // The value call returns a new object, and binding it to a const reference keeps it alive to
    // the end of this block. If the part's data has no chestReward, the empty object makes the
    // next three lines fall back to 500, 10 and 5.
    const nlohmann::json& chest = c.Part().value("chestReward", nlohmann::json::object());
    panel.chestReward.Dineros = chest.value("Dineros", 500);
    panel.chestReward.Orbes = chest.value("Orbes", 10);
    panel.chestReward.Shards = chest.value("Shards", 5);
    // The reward window is closed before the panel around it gets its old state back, so it does
    // not show for a moment in an open menu.
    window.SetActive(false);
    quests.SetActive(wasActive);
    // The window lies inside the menu, so it is placed one layer above it and takes the touches
    // while it shows.
    s.AddPanel("ChestRewardPanel", window, PanelOptions(kLayerMenu + 1).Covering());
  }
  if (menu.daily) {
    GameObject& daily = *menu.daily;
    const bool wasActive = daily.activeSelf();
    // Switched off during building for the same reason as the missions panel above.
    daily.SetActive(false);
    TasksPanel& tasks = daily.AddComponent<TasksPanel>();
    // Five rows, numbered as the tasks of `set task`: the chest, then the four mission kinds. They
    // lie 160 apart, from 400 down to -240.
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i);
      GameObject& row =
          MakeElement(scene, "Task" + n, &daily.transform(), {0, 400.f - 160.f * i}, {900, 140});
      // A reference, so the assignments below fill the panel's own entry and not a copy.
      auto& g = tasks.taskGraphics[static_cast<std::size_t>(i)];
      g.panel = row;
      g.taskTMP = MakeLabel(scene, "TaskText" + n, &row.transform(), "", {-150, 0}, {600, 120});
      Button& claim = Bound(scene, "TaskClaimButton" + n, &row.transform(), "", {330, 0}, tasks,
                            [i](TasksPanel& t) { t.ClaimReward(i); });
      // Both the button's object and its label are stored, because the claim button is shown or
      // hidden as a whole while its text changes separately.
      g.claimButtonGo = claim.gameObject();
      g.claimButtonTMP = ButtonLabel(claim);
    }
    daily.SetActive(wasActive);
  }
}

// Builds the map camera under the mission manager and the map screen under the canvas, then
// connects them to the manager, the HUD and the session.
void BuildMap(CityContext& c, QuestSystem& qs, GameObject& manager, Transform* canvas) {
  Scene& scene = c.scene();
  GameSession& s = c.session();
  GameObject& camObject = Child(scene, "MapCamera", manager);
  // Switched off before the Camera is added, so the map view is not drawn while the screen is
  // closed.
  camObject.SetActive(false);
  Camera& cam = camObject.AddComponent<Camera>();
  // An orthographic view keeps the scale equal over the whole map, and zooming is then a change of
  // size instead of height.
  cam.orthographic = true;
  cam.farClipPlane = 2000;
  camObject.transform().SetEulerAngles(Vec3{90, 0, 0});  // straight down, north up
  qs.MapCompleteCamera = camObject;

  GameObject& screen = MakePanel(scene, "MapScreen", canvas);
  // Closed before WorldMapZoom is added, so the component does not start before its buttons and
  // start values are set.
  screen.SetActive(false);
  Transform* m = &screen.transform();
  WorldMapZoom& map = screen.AddComponent<WorldMapZoom>();
  const nlohmann::json& part = c.Part();
  // The start size and position come from the part's data, with 700 and 400 used when the keys are
  // absent.
  map.startCamSize = part.value("mapStartSize", 700.f);
  map.startZ = part.value("mapStartZ", 400.f);
  // Each pair of buttons shares one method, and the flag gives the direction: true zooms in, moves
  // right or moves up. The references are kept so that a button can be disabled at its limit,
  // which `show map` then reports.
  map.moreZoom =
      Bound(scene, "MapZoomIn", m, "+", {400, 300}, map, [](WorldMapZoom& z) { z.Zoom(true); });
  map.lessZoom =
      Bound(scene, "MapZoomOut", m, "-", {400, 150}, map, [](WorldMapZoom& z) { z.Zoom(false); });
  map.moveLeft =
      Bound(scene, "MapLeft", m, "<", {-400, 0}, map, [](WorldMapZoom& z) { z.MovingX(false); });
  map.moveRight =
      Bound(scene, "MapRight", m, ">", {-100, 0}, map, [](WorldMapZoom& z) { z.MovingX(true); });
  map.moveUp =
      Bound(scene, "MapUp", m, "^", {-250, 150}, map, [](WorldMapZoom& z) { z.MovingZ(true); });
  map.moveDown =
      Bound(scene, "MapDown", m, "v", {-250, -150}, map, [](WorldMapZoom& z) { z.MovingZ(false); });
  map.Reset = Bound(scene, "MapReset", m, "Reset", {400, 0}, map,
                    [](WorldMapZoom& z) { z.ResetWorldMap(); });
  map.Player = Bound(scene, "MapLocate", m, "Locate", {400, -150}, map,
                     [](WorldMapZoom& z) { z.LocatePlayer(); });
  map.locatePlayerAnimator = Child(scene, "LocateEffect", screen).AddComponent<Animator>();
  // Opening and closing only switch the screen's active state, so the component and its fields
  // stay in place between visits.
  MakeButton(scene, "CloseMapButton", m, "Close", {400, -800})
      .onClick.AddListener(screen, [](GameObject& g) { g.SetActive(false); });
  // Without a HUD the screen is still built and registered, but it has no button to open it.
  if (GameObject* hud = scene.Find("HUD"))
    MakeButton(scene, "MapButton", &hud->transform(), "Map", {-400, 640})
        .onClick.AddListener(screen, [](GameObject& g) { g.SetActive(true); });
  s.AddPanel("MapScreen", screen, PanelOptions(kLayerMenu).Covering().Screen("MapScreen"));
}

// Builds in a fixed order: the inactive manager, its panels and map, the templates, the placement
// groups, the missions made from both, and then the givers that offer them. The main menu and the
// HUD fields come last.
void BuildMissions(CityContext& c) {
  Scene& scene = c.scene();
  GameObject* canvasObject = scene.Find("GameCanvas");
  // The canvas may be missing; the panels are then created with a null parent.
  Transform* canvas = canvasObject ? &canvasObject->transform() : nullptr;

  GameObject& manager = scene.Create("QuestSystem");
  // The manager stays inactive until its fields are filled. Activating it earlier would let it
  // start without panels, sounds or guards.
  manager.SetActive(false);
  QuestSystem& qs = manager.AddComponent<QuestSystem>();
  AudioSource& source = manager.AddComponent<AudioSource>();
  // The source plays nothing until it is told to, so activating the manager makes no sound.
  source.playOnAwake = false;
  qs.audioSource = source;
  auto clip = [](const char* name) { return AudioClip(name, 0.5f); };
  qs.openPanelClip = clip("questOpenPanel");
  qs.closePanelClip = clip("questClosePanel");
  qs.buttonClip = clip("questButton");
  qs.alertQuestClip = clip("questAlert");
  qs.questCompletedClip = clip("questCompleted");
  qs.questFailedClip = clip("questFailed");
  qs.lastSecondsClip = clip("questLastSeconds");
  // One sound for each mission kind, in the order of QuestType.
  qs.objectiveClip = {clip("objectiveEliminar"), clip("objectiveRecoger"),
                      clip("objectiveTransporte"), clip("objectiveCarrera")};
  BuildPanels(c, qs, canvas);
  BuildMap(c, qs, manager, canvas);

  // Templates: bandits of two gangs, coins, the contraband case and its guards.
  // The mission bandits fight as the city's bandits do; the gang and the guards with
  // the bandits' pistols (the "banditGunner" numbers).
  const FighterTuning tuning =
      ReadFighterTuning(c.Part("police").value("fighters", nlohmann::json::object()));
  // The root is inactive, so the fighters, coins and checkpoints below it do not act in the city
  // while they serve as templates.
  GameObject& root = scene.Create("MissionTemplates");
  root.SetActive(false);
  GameObject& bandit = Fighter(scene, root, "MissionBandit", tuning.bandit);
  // One name per language, in a fixed order that starts with English and Spanish. The gang and
  // coin lists below use the same order, so a new language has to be added at the same position in
  // each.
  bandit.AddComponent<QuestObjective>().nombre = {"Bandits", "Bandidos", "Banditen", "Bandits",
                                                  "盗賊",    "Бандитов", "Bandidos", "Banditi",
                                                  "强盗",    "Bandytów"};
  GameObject& thug = Fighter(scene, root, "MissionThug", tuning.banditGunner);
  thug.AddComponent<QuestObjective>().nombre = {
      "Gang members", "Pandilleros", "Gangmitglieder",    "Membres du gang", "ギャング",
      "Бандитов",     "Gangsteres",  "Membri della gang", "帮派成员",        "Gangsterów"};
  // The position is left at the origin because it does not matter for a template; the CoinPoints
  // group supplies the places.
  GameObject& coin = Volume(scene, "MissionCoin", &root.transform(), {}, Vec3{1.5f, 2, 1.5f});
  auto& coinObjective = coin.AddComponent<QuestObjective>();
  coinObjective.nombre = {"Coins", "Monedas", "Münzen", "Pièces", "コイン",
                          "Монет", "Moedas",  "Monete", "硬币",   "Monet"};
  // Collecting the coin calls ObjectiveCount on the objective of that same coin, so the pickup
  // itself reports the progress and the mission does not have to watch for it.
  coin.AddComponent<CollectableItem>().onCollected.AddListener(
      coinObjective, [](QuestObjective& o) { o.ObjectiveCount(); });
  Icon(scene, coin, "coin");
  GameObject& contraband = Volume(scene, "ContrabandCase", &root.transform(), {}, Vec3{1, 1, 1});
  contraband.AddComponent<QuestObjective>().nombre = {"Contraband"};
  Icon(scene, contraband, "case");
  // The guards are not part of the mission's prefab list. They are handed to the manager in
  // bandidosTrasladar, in the order of their numbers.
  for (int i = 0; i < 4; ++i) {
    GameObject& guard =
        Fighter(scene, root, "ContrabandGuard" + std::to_string(i), tuning.banditGunner);
    Icon(scene, guard, "guard");
    qs.bandidosTrasladar.emplace_back(&guard);
  }

  // Placement groups: bandits north of the givers, coins to the west, the contraband
  // between the pickup and the delivery, and a race of six checkpoints to the east.
  GameObject& banditPoints =
      Points(scene, root, "BanditPoints", {{-4, 0, 96}, {0, 0, 100}, {4, 0, 96}});
  GameObject& coinPoints =
      Points(scene, root, "CoinPoints",
             {{-30, 0, 80}, {-30, 0, 90}, {-40, 0, 80}, {-40, 0, 90}, {-50, 0, 85}, {-60, 0, 85}});
  // The pickup is created before the delivery, so it comes first among the group's children. They
  // are 200 apart in x, which makes the drive between them the main part of the mission.
  GameObject& contrabandPoints = Child(scene, "ContrabandPoints", root);
  GameObject& pickup = CheckPoint(scene, "ContrabandPickup", contrabandPoints, {100, 0, 100});
  GameObject& zone = Child(scene, "PickupZone", pickup);
  Child(scene, "ItemHandler", zone).transform().SetPosition({100, 1, 100});
  CheckPoint(scene, "ContrabandDelivery", contrabandPoints, {-100, 0, 120});
  // Six checkpoints in a straight line at z 120, with x from 40 to 140 in steps of 20. The names
  // count from 1 although the loop counts from 0.
  GameObject& racePoints = Child(scene, "RaceCheckpoints", root);
  // Keeps the most recent checkpoint so that the finish line can go on the last one. The loop runs
  // six times, so the pointer is set when it is used below.
  GameObject* last = nullptr;
  for (int i = 0; i < 6; ++i) {
    last = &CheckPoint(scene, "RaceCheckpoint" + std::to_string(i + 1), racePoints,
                       {40.f + 20.f * i, 0, 120});
    Child(scene, "Arch", *last);
  }
  // Added after the arch, so it is the second child of the last checkpoint, and hidden at first so
  // that the arch alone is seen.
  Child(scene, "FinishLine", *last).SetActive(false);

  QuestRef bandits =
      MakeQuest("EliminateBandits", QuestType::Eliminar, 1500, 5, {&bandit}, banditPoints);
  // Uses the same placement group as the bandits; the two elimination missions differ in their
  // name and in the fighter they place.
  QuestRef gang = MakeQuest("EliminateGang", QuestType::Eliminar, 1500, 5, {&thug}, banditPoints);
  QuestRef coins = MakeQuest("CollectCoins", QuestType::Recoger, 800, 5, {&coin}, coinPoints);
  QuestRef smuggling =
      MakeQuest("SeizeContraband", QuestType::Transporte, 2000, 0, {&contraband}, contrabandPoints);
  // The template list is empty because a race places nothing: its checkpoints already exist in the
  // group.
  QuestRef race = MakeQuest("StreetRace", QuestType::Carrera, 1200, 0, {}, racePoints);
  // By now the panels, camera, sounds and guards are all in place, so the manager can start.
  manager.SetActive(true);

  // The givers stand in a row at z 80, and their boxes are 3 wide. The first covers x from -1.5 to
  // 1.5 and the second from 4.5 to 7.5, so the hero cannot stand in the middle of both. The first
  // holds two missions, the others one each.
  Giver(scene, "EliminarGiver", {0, 0, 80}, {bandits, gang});
  Giver(scene, "RecogerGiver", {6, 0, 80}, {coins});
  Giver(scene, "TransporteGiver", {20, 0, 80}, {smuggling});
  Giver(scene, "CarreraGiver", {32, 0, 80}, {race});

  // The menu is optional, but it must have been built before this part for its panels to be
  // filled.
  if (MenuManager* menu = MenuManager::instance) BuildMissionsMenu(c, *menu);
  SetMissionHud(c.session());
}

// The registration runs as a side effect of initialising the constant. The order value decides
// when this part is built among the others, and it has to come after those that make the canvas,
// HUD and menu.
const bool kMissionsCityPart = RegisterCityPart("missions", BuildMissions, kCityOrderMissions);

}  // namespace
}  // namespace gw::app
