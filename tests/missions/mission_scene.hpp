/*
 * Builds a complete mission world in one constructor and gives tests short calls to act in it.
 * MissionScene adds the mission manager, its templates, four quests and their givers to the menu
 * scene, and keeps plain pointers to what tests press or check. A test usually enters a giver's
 * volume, calls a button method on the manager and lets the world run. StandInAds plugs into the
 * world's RewardedAds callbacks and reports back through the static instance pointers of
 * QuestSystem and QuestPanel. The manager stays inactive until its fields, panels and quests are
 * ready, and the givers are created after it.
 */
#pragma once

// The smallest game scene the missions need: the menu scene (save requester, hero
// with the player state, main menu, sound bank) plus a hero body for the trigger
// volumes, the mission manager with every panel, one mission of each kind with its
// templates and placement group, a giver per mission, the missions and daily tasks
// panels in the menu, and a stand-in rewarded-video service that answers a frame
// later (or at once, for a failed video).

#include <memory>
#include <string>
#include <vector>

#include "core/contracts/rewarded_ads.hpp"
#include "menu/menu_scene.hpp"
#include "missions/quest_giver.hpp"
#include "missions/quest_objective.hpp"
#include "missions/quest_panel.hpp"
#include "missions/quest_system.hpp"
#include "missions/tasks_panel.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/inventory/collectable_item.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/sprite_renderer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"

namespace gw::test {

// How the stand-in video service answers the next request.
enum class VideoAnswer { Earned, Closed, Failed };

// Answers each request a frame later by writing the requester's flags, as the ads
// service does; a failed video answers at once.
class StandInAds : public Behaviour {
 public:
  // The callbacks put into RewardedAds capture nothing and reach the service through this pointer,
  // so once the component is destroyed they find null instead of a dead object. The latest
  // component to wake holds it.
  static inline StandInAds* current = nullptr;
  VideoAnswer answer = VideoAnswer::Earned;
  std::vector<RewardType> requests;

  void Awake() override {
    current = this;
    RewardedAds& ads = RewardedAds::Of(world());
    ads.available = [](RewardType) { return current != nullptr; };
    ads.show = [](RewardType t) {
      if (current) current->Request(t);
    };
  }
  void OnDestroy() override {
    // A newer component may have taken the pointer over in its own Awake; it must then keep it.
    if (current == this) current = nullptr;
  }
  // Keeps one pending answer: a second request before the next Update overwrites the type and
  // restarts the wait, so two quick presses get a single answer for the later type, though both
  // stay in requests. A failed video is answered inside this call, so the requester's flags are
  // written before show returns.
  void Request(RewardType t) {
    requests.push_back(t);
    pending_ = t;
    wait_ = 1;
    if (answer == VideoAnswer::Failed) Answer();
  }
  void Update() override {
    // The wait is 1 after a request, so the next Update brings it to 0 and answers; the test for a
    // positive wait keeps idle frames from counting below 0.
    if (wait_ > 0 && --wait_ == 0) Answer();
  }

 private:
  void Answer() {
    // Needed for a failed video, which gets here with the wait still at 1: without the reset the
    // next Update would answer a second time.
    wait_ = 0;
    // Closed and Failed both write false and differ only in when they answer. The waiting flag is
    // lowered whether or not the reward was earned; if the target instance is null, the answer is
    // dropped.
    const bool earned = answer == VideoAnswer::Earned;
    if (pending_ == RewardType::addTimeQuest && QuestSystem::instance) {
      QuestSystem::instance->bonusRewardAddTime = earned;
      QuestSystem::instance->waitingRewardedAddTime = false;
    } else if (pending_ == RewardType::dobleQuest && QuestSystem::instance) {
      QuestSystem::instance->bonusReward = earned;
      QuestSystem::instance->waitingRewarded = false;
    } else if (pending_ == RewardType::dobleQuestChest && QuestPanel::instance) {
      QuestPanel::instance->bonusReward = earned;
      QuestPanel::instance->waitingRewarded = false;
    }
  }
  RewardType pending_ = RewardType::none;
  int wait_ = 0;
};

// Must not outlive the World it is built in. The pointers own nothing: a test that destroys a
// giver must not follow that giver's pointer afterwards.
struct MissionScene : MenuScene {
  GameObject* hero = nullptr;
  QuestSystem* qs = nullptr;
  AudioSource* qsAudio = nullptr;
  GameObject* templates = nullptr;
  QuestRef eliminar, recoger, transporte, carrera;
  QuestGiver *eliminarGiver = nullptr, *recogerGiver = nullptr, *transporteGiver = nullptr,
             *carreraGiver = nullptr;
  QuestPanel* questPanel = nullptr;
  TasksPanel* tasksPanel = nullptr;
  Button *chestClaim = nullptr, *chestClaimDouble = nullptr, *chestAccept = nullptr;
  std::vector<GameObject*> raceCheckpoints;

  // The givers stand 20 apart with boxes 3 wide, so the hero can be inside one at a time, and the
  // origin, 50 away, lies outside them all. Tests rely on that when they send the hero back to (0,
  // 0, 0).
  static constexpr Vec3 kEliminarGiverAt{0, 0, 50};
  static constexpr Vec3 kRecogerGiverAt{20, 0, 50};
  static constexpr Vec3 kTransporteGiverAt{40, 0, 50};
  static constexpr Vec3 kCarreraGiverAt{60, 0, 50};
  static constexpr Vec3 kPickupAt{100, 0, 0};
  static constexpr Vec3 kDeliveryAt{100, 0, 40};
  // Race checkpoint i stands at (0, 0, -20 - 10 i).
  static Vec3 CheckpointAt(int i) { return Vec3{0, 0, -20.f - 10.f * static_cast<float>(i)}; }

  // The base constructor runs first and supplies the player, audio and menu used below. Inside the
  // body the order matters too: quests need their templates and placement groups, and givers need
  // their quests.
  explicit MissionScene(World& world) : MenuScene(world) {
    Scene& scene = world.scene();
    hero = &player->gameObject();
    audio->showReward = AudioClip("showReward", 0.5f);
    hero->AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    // Kinematic, so the hero stays where MoveHero puts him instead of falling or being pushed.
    hero->AddComponent<Rigidbody>().isKinematic = true;
    MoveHero({0, 0, 0});

    GameObject& manager = scene.Create("QuestSystem");
    // Inactive while it is being filled, so that QuestSystem first becomes active with its clips,
    // panels and guards in place.
    manager.SetActive(false);
    qs = &manager.AddComponent<QuestSystem>();
    qsAudio = &manager.AddComponent<AudioSource>();
    qsAudio->playOnAwake = false;
    qs->audioSource = *qsAudio;
    auto clip = [](const char* n) { return AudioClip(n, 0.5f); };
    qs->openPanelClip = clip("openPanel");
    qs->closePanelClip = clip("closePanel");
    qs->buttonClip = clip("button");
    qs->alertQuestClip = clip("alert");
    qs->questCompletedClip = clip("completed");
    qs->questFailedClip = clip("failed");
    qs->lastSecondsClip = clip("tick");
    qs->objectiveClip = {clip("objective")};
    GameObject& mapCam = scene.Create("MapCamera", &manager.transform());
    mapCam.SetActive(false);
    mapCam.AddComponent<Camera>().orthographic = true;
    qs->MapCompleteCamera = mapCam;
    BuildPanels(scene, manager);

    templates = &scene.Create("Templates");
    // One inactive root keeps the templates and placement points below it out of play, though each
    // of them is active in itself.
    templates->SetActive(false);
    Transform* root = &templates->transform();
    GameObject& bandit = Unit(scene, "Bandit", root);
    bandit.AddComponent<QuestObjective>().nombre = {"Bandits", "Bandidos"};
    GameObject& coin = scene.Create("Coin", root);
    auto& coinBox = coin.AddComponent<BoxCollider>();
    coinBox.isTrigger = true;
    auto& objective = coin.AddComponent<QuestObjective>();
    objective.nombre = {"Coins", "Monedas"};
    // Collecting a coin counts towards the mission through the QuestObjective on that same coin.
    coin.AddComponent<CollectableItem>().onCollected.AddListener(
        objective, [](QuestObjective& o) { o.ObjectiveCount(); });
    GameObject& visual = scene.Create("Visual", &coin.transform());
    scene.Create("Icon", &visual.transform()).AddComponent<SpriteRenderer>();
    GameObject& contraband = scene.Create("Contraband", root);
    contraband.AddComponent<BoxCollider>().isTrigger = true;
    contraband.AddComponent<QuestObjective>().nombre = {"Contraband"};
    // Guards are units like the bandit but carry no QuestObjective; the manager gets them through
    // its own list instead of a quest's templates. Each has a marker sprite two levels down, under
    // Look.
    for (int i = 0; i < 10; ++i) {
      GameObject& guard = Unit(scene, "Guard" + std::to_string(i), root);
      GameObject& look = scene.Create("Look", &guard.transform());
      scene.Create("Marker", &look.transform()).AddComponent<SpriteRenderer>();
      qs->bandidosTrasladar.emplace_back(&guard);
    }

    // Placement groups.
    GameObject& eliminarPoints = scene.Create("EliminarPoints", root);
    // Three points, at x = -40, -45 and -50, for a mission of five bandits: there are fewer places
    // than units.
    for (int i = 0; i < 3; ++i)
      scene.Create("P" + std::to_string(i), &eliminarPoints.transform())
          .transform()
          .SetPosition(Vec3{-40.f - 5.f * i, 0, 0});
    GameObject& recogerPoints = scene.Create("RecogerPoints", root);
    // Here it is the other way round: five points, from z = 20 to z = 40, for three coins.
    for (int i = 0; i < 5; ++i)
      scene.Create("P" + std::to_string(i), &recogerPoints.transform())
          .transform()
          .SetPosition(Vec3{-40.f, 0, 20.f + 5.f * i});
    GameObject& contrabandPoints = scene.Create("ContrabandPoints", root);
    GameObject& pickup = CheckPoint(scene, "Pickup", &contrabandPoints.transform(), kPickupAt);
    GameObject& zone = scene.Create("Zone", &pickup.transform());
    // The handler's place is built from the pickup's own position, one unit up: (100, 1, 0).
    scene.Create("ItemHandler", &zone.transform())
        .transform()
        .SetPosition(kPickupAt + Vec3{0, 1, 0});
    CheckPoint(scene, "Delivery", &contrabandPoints.transform(), kDeliveryAt);
    GameObject& racePoints = scene.Create("RacePoints", root);
    // Six checkpoints from z = -20 to z = -70. Their boxes are 4 deep and 10 apart, so neighbours
    // do not overlap, and the first ends at -18, clear of the hero at the origin.
    for (int i = 0; i < 6; ++i) {
      GameObject& cp = CheckPoint(scene, "Checkpoint" + std::to_string(i), &racePoints.transform(),
                                  CheckpointAt(i));
      scene.Create("Ring", &cp.transform());
      raceCheckpoints.push_back(&cp);
    }
    // The flag hangs on the last checkpoint, so the loop above must have filled the list first; it
    // starts hidden.
    GameObject& flag = scene.Create("FinishFlag", &raceCheckpoints.back()->transform());
    flag.SetActive(false);

    // Tests depend on these numbers: 1500 is the reward shown as "1,500", and 5 gives the offer
    // text "Kill 5 Bandits". The race has no template at all, just its checkpoints.
    eliminar = MakeQuest("Bandits", QuestType::Eliminar, 1500, 5, {&bandit}, eliminarPoints);
    recoger = MakeQuest("Coins", QuestType::Recoger, 800, 3, {&coin}, recogerPoints);
    transporte =
        MakeQuest("Smuggling", QuestType::Transporte, 2000, 0, {&contraband}, contrabandPoints);
    carrera = MakeQuest("Race", QuestType::Carrera, 1200, 0, {}, racePoints);
    // The manager goes active here, after the quests exist and before the first giver is created.
    manager.SetActive(true);

    eliminarGiver = &Giver(scene, "EliminarGiver", kEliminarGiverAt, {eliminar});
    recogerGiver = &Giver(scene, "RecogerGiver", kRecogerGiverAt, {recoger});
    transporteGiver = &Giver(scene, "TransporteGiver", kTransporteGiverAt, {transporte});
    carreraGiver = &Giver(scene, "CarreraGiver", kCarreraGiverAt, {carrera});

    BuildMenuPanels(scene);
  }

  void MoveHero(Vec3 at) { hero->transform().SetPosition(at); }
  // Text of a label (empty when missing).
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : std::string("<none>"); }
  // Looks at the whole hierarchy: a panel that is active itself but sits under an inactive parent
  // counts as not shown, and so does an empty reference.
  [[nodiscard]] bool Shown(const Ref<GameObject>& g) const { return g && g->activeInHierarchy(); }

  // Walks into a giver's volume (the next physics step opens its offer).
  void EnterGiver(World& world, const QuestGiver& g) {
    // The hero has to come from outside the volume. Standing on in it does not reopen an offer, so
    // a test that visits the same giver twice steps out in between.
    MoveHero(g.transform().position());
    world.RunFrames(2);
  }
  // Walks into the giver, accepts and waits for the placement.
  void TakeMission(World& world, const QuestGiver& g, double settle = 1.3) {
    // Expects no running mission, as accepting would then open the alert instead. The hero goes
    // back to the origin so that he is not standing in the volume when the giver returns. Tests
    // that need the whole group of bandits pass a longer settle time, such as 10 s.
    EnterGiver(world, g);
    qs->QuestGiverButtons(true);
    MoveHero({0, 0, 0});
    world.RunFor(settle);
  }

 private:
  GameObject& Unit(Scene& scene, std::string name, Transform* root) {
    GameObject& u = scene.Create(name, root);
    u.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    u.AddComponent<MeleeAIController>();
    return u;
  }
  // Pickup, delivery and race points share this shape: a trigger box reaching 2 units to each
  // side, with an objective of its own.
  GameObject& CheckPoint(Scene& scene, std::string name, Transform* parent, Vec3 at) {
    GameObject& cp = scene.Create(name, parent);
    cp.transform().SetPosition(at);
    auto& box = cp.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 4};
    cp.AddComponent<QuestObjective>();
    return cp;
  }
  QuestGiver& Giver(Scene& scene, std::string name, Vec3 at, std::vector<QuestRef> quests) {
    GameObject& g = scene.Create(name);
    g.transform().SetPosition(at);
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 3, 3};
    // The object is already active here and the quests are assigned a line later, so whatever runs
    // while the component is being added sees an empty list.
    auto& giver = g.AddComponent<QuestGiver>();
    giver.quests = std::move(quests);
    return giver;
  }
  Text& Label(Scene& scene, std::string name, Transform* parent) {
    return scene.Create(name, parent).AddComponent<Text>();
  }
  // Runs while the manager is still inactive. The progress panel is left active under it; the
  // other four are switched off once filled, so that no test begins with one open.
  void BuildPanels(Scene& scene, GameObject& manager) {
    Transform* m = &manager.transform();
    GameObject& progress = scene.Create("QuestProgress", m);
    qs->questProgress.panel = progress;
    qs->questProgress.questTypeText = Label(scene, "QuestType", &progress.transform());
    qs->questProgress.questObjectiveText = Label(scene, "QuestObjective", &progress.transform());
    qs->questProgress.remainingTimeText = Label(scene, "RemainingTime", &progress.transform());
    GameObject& failed = scene.Create("QuestFailed", m);
    qs->questFailed.panel = failed;
    qs->questFailed.titleText = Label(scene, "FailTitle", &failed.transform());
    qs->questFailed.descriptionText = Label(scene, "FailDesc", &failed.transform());
    qs->questFailed.acceptButtonText = Label(scene, "FailAccept", &failed.transform());
    qs->questFailed.addTimeButtonText = Label(scene, "FailAddTime", &failed.transform());
    failed.SetActive(false);
    GameObject& offer = scene.Create("QuestGiverPanel", m);
    auto& o = qs->questGiverPanel;
    o.Panel = offer;
    o.QuestTypeText = Label(scene, "OfferType", &offer.transform());
    o.QuestDescriptionText = Label(scene, "OfferDesc", &offer.transform());
    o.RewardText = Label(scene, "OfferReward", &offer.transform());
    o.RewardAmountText = Label(scene, "OfferAmount", &offer.transform());
    o.AcceptText = Label(scene, "OfferAccept", &offer.transform());
    o.DeclineText = Label(scene, "OfferDecline", &offer.transform());
    offer.SetActive(false);
    GameObject& alert = scene.Create("AlertPanel", m);
    qs->alertPanel.panel = alert;
    qs->alertPanel.alertText = Label(scene, "AlertText", &alert.transform());
    qs->alertPanel.AcceptText = Label(scene, "AlertAccept", &alert.transform());
    qs->alertPanel.ReturnText = Label(scene, "AlertCancel", &alert.transform());
    alert.SetActive(false);
    GameObject& complete = scene.Create("QuestComplete", m);
    auto& c = qs->questComplete;
    c.panel = complete;
    c.titleText = Label(scene, "CompleteTitle", &complete.transform());
    c.rewardText = Label(scene, "CompleteReward", &complete.transform());
    // The claim buttons and the accept button are separate objects under one panel, because the
    // manager shows one and hides the other as the claim proceeds.
    GameObject& claims = scene.Create("ClaimButtons", &complete.transform());
    c.ClaimButtons = claims;
    c.ClaimText = Label(scene, "ClaimLabel", &claims.transform());
    c.ClaimBonusText = Label(scene, "ClaimBonusLabel", &claims.transform());
    GameObject& accept = scene.Create("AcceptButton", &complete.transform());
    c.AcceptButton = accept;
    c.AcceptText = Label(scene, "AcceptLabel", &accept.transform());
    // Set here and expected unchanged by the completion test, which shows that the manager leaves
    // this label alone.
    c.AcceptText->text = "OK";
    complete.SetActive(false);
  }
  void BuildMenuPanels(Scene& scene) {
    GameObject& quests = *menu->quests;
    // Switched off before its component is added and not switched on again here; a test opens it
    // through the menu's ShowPanel.
    quests.SetActive(false);
    questPanel = &quests.AddComponent<QuestPanel>();
    // Index i must mean the same bar in all four arrays. Bar 0 belongs to the elimination
    // missions: claiming its chest brings EliminarCompleted from 10 to 0.
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      GameObject& bar = scene.Create("Bar" + n, &quests.transform());
      questPanel->RewardButton[i] = bar.AddComponent<Button>();
      questPanel->QuestText[i] = Label(scene, "BarText" + n, &bar.transform());
      questPanel->QuestProgress[i] =
          scene.Create("Slider" + n, &bar.transform()).AddComponent<Slider>();
      questPanel->FillImage[i] = scene.Create("Fill" + n, &bar.transform()).AddComponent<Image>();
    }
    GameObject& window = scene.Create("RewardPanel", &quests.transform());
    questPanel->RewardPanel = window;
    questPanel->RewardDescriptionText = Label(scene, "RewardDesc", &window.transform());
    questPanel->DinerosText = Label(scene, "RewardDineros", &window.transform());
    questPanel->OrbesText = Label(scene, "RewardOrbes", &window.transform());
    questPanel->ShardsText = Label(scene, "RewardShards", &window.transform());
    GameObject& claims = scene.Create("ChestClaimButtons", &window.transform());
    questPanel->ClaimButtons = claims;
    chestClaim = &scene.Create("ChestClaim", &claims.transform()).AddComponent<Button>();
    chestClaimDouble =
        &scene.Create("ChestClaimDouble", &claims.transform()).AddComponent<Button>();
    questPanel->ClaimRewardText = Label(scene, "ChestClaimLabel", &chestClaim->transform());
    questPanel->ClaimRewardBonusText =
        Label(scene, "ChestClaimBonusLabel", &chestClaimDouble->transform());
    GameObject& accept = scene.Create("ChestAccept", &window.transform());
    chestAccept = &accept.AddComponent<Button>();
    questPanel->AcceptButton = accept;
    questPanel->AcceptRewardText = Label(scene, "ChestAcceptLabel", &accept.transform());
    // Three different amounts, so a mix-up between currencies shows in a test. A doubled chest
    // pays 1000, 20 and 10.
    questPanel->chestReward.Dineros = 500;
    questPanel->chestReward.Orbes = 10;
    questPanel->chestReward.Shards = 5;

    GameObject& daily = *menu->daily;
    daily.SetActive(false);
    tasksPanel = &daily.AddComponent<TasksPanel>();
    // Five task rows, each with its text and its claim object at the same index of taskGraphics.
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i);
      auto& g = tasksPanel->taskGraphics[i];
      GameObject& row = scene.Create("Task" + n, &daily.transform());
      g.panel = row;
      g.taskTMP = Label(scene, "TaskText" + n, &row.transform());
      GameObject& claim = scene.Create("TaskClaim" + n, &row.transform());
      g.claimButtonGo = claim;
      g.claimButtonTMP = Label(scene, "TaskClaimLabel" + n, &claim.transform());
    }
  }
};

}  // namespace gw::test
