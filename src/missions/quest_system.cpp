/*
 * Runs one mission at a time, from the giver's offer to the paid reward. StartQuest clears the
 * previous mission, places the new one through a delayed sequence and starts the countdown.
 * Objectives report to ObjectiveCount, whose counter curObjectives is also the index of the active
 * checkpoint. The last objective leads to the completion panel, the end of the countdown to the
 * failure panel, and both pause the game until the player decides. ClearQuest is the common way
 * out: it stops the sequences and drops the placed objects, so whatever still needs curQuest has
 * to run before it.
 */
#include "missions/quest_system.hpp"

#include <algorithm>
#include <climits>

#include "core/contracts/missions.hpp"
#include "core/contracts/music.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/save_game.hpp"
#include "menu/menu_manager.hpp"
#include "missions/mission_ui.hpp"
#include "missions/quest_giver.hpp"
#include "missions/quest_objective.hpp"
#include "platform/kit/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "text/translate.hpp"

namespace gw {

using missions::Amount;
using missions::SetShown;
using missions::SetText;

namespace {

// Eliminar leaves the switch for the final return, which also gives a value outside the four kinds
// a text.
const TextEntry& KindText(QuestType type) {
  switch (type) {
    case QuestType::Recoger:
      return Translate::_recogerQuest;
    case QuestType::Transporte:
      return Translate::_transporteQuest;
    case QuestType::Carrera:
      return Translate::_carreraQuest;
    case QuestType::Eliminar:
      break;
  }
  return Translate::_eliminarQuest;
}

std::string Str(std::string_view s) {
  return std::string(s);
}

// The sprite that shows an item's or a guard's kind colour: under the first child of
// its first child.
void ColourSprite(GameObject& placed, const Color& color) {
  // Both levels are tested before GetChild is used; an object without that nesting keeps its own
  // colours.
  Transform& t = placed.transform();
  if (t.childCount() == 0 || t.GetChild(0).childCount() == 0) return;
  if (auto* sprite =
          t.GetChild(0).GetChild(0).gameObject().GetComponentInChildren<SpriteRenderer>(true))
    sprite->color = color;
}

}  // namespace

void QuestSystem::Awake() {
  // A second manager removes itself and returns before it can replace instance or the abandon
  // handler.
  if (instance && instance != this) {
    scene().Destroy(*this);
    return;
  }
  instance = this;
  transform().SetParent(nullptr);
  // The hero's rest in hospital abandons the mission: the giver comes back first.
  Missions::Of(world()).abandonMission = [self = Ref<QuestSystem>(this)] {
    // The handler is held outside this object, so it may be called after the manager is gone; the
    // Ref is tested for that.
    if (!self) return;
    self->ResetLastQuestGiver();
    self->ClearQuest();
  };
}

void QuestSystem::Start() {
  // Keeps a duplicate, already marked for destruction in Awake, from touching the camera or the
  // progress panel.
  if (instance != this) return;
  if (MapCompleteCamera) {
    MapCompleteCamera->transform().SetParent(nullptr);
    MapCompleteCamera->SetActive(true);
  }
  ShowQuestProgress(questRunning());
}

void QuestSystem::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the first manager's
  // pointer.
  if (instance == this) instance = nullptr;
}

void QuestSystem::PlaySound(const AudioClip& clip, float volume) {
  // The source is looked up on first use and kept. All mission sounds share it, so a new clip
  // takes the place of the previous one, and the volume is set anew on each call.
  if (!audioSource)
    if (auto* found = GetComponent<AudioSource>()) audioSource = found;
  if (!audioSource) return;
  AudioSource& source = *audioSource;
  source.volume = volume;
  if (!clip) {
    Log("No clip detected for " + source.gameObject().name);
    return;
  }
  source.clip = clip;
  source.Play();
}

// ---- Mission flow -------------------------------------------------------------

void QuestSystem::StartQuest(const QuestRef& quest) {
  PlaySound(buttonClip, 1.f);
  // Stored before ClearQuest sets curQuest to null, so the mission to start is not lost even if
  // the caller passed curQuest itself.
  newQuest = quest;
  ClearQuest();
  if (!newQuest) return;
  curQuest = newQuest;
  ShowQuestProgress(true);
  InstantiateQuest();
}

void QuestSystem::ClearQuest() {
  ShowQuestProgress(false);
  // The placement sequences walk through spawns and CheckPoints, so they are stopped before those
  // lists are emptied.
  StopAllSequences();
  // Needs the kind of the old mission, so it must come before curQuest is set to null.
  if (curQuest) PauseQuestMusic(curQuest->questType);
  curObjectives = 0;
  curQuest = nullptr;
  spawns.clear();
  CheckPoints.clear();
  shownTime_ = -1;
  // Enemies, items, guards and the shown contraband are all placed somewhere under this group, so
  // destroying it removes them too.
  if (spawnPoint) scene().Destroy(*spawnPoint);
  spawnPoint = nullptr;
  ShowQuestCompletePanel(false, nullptr);
}

void QuestSystem::InstantiateQuest() {
  Quest& q = *curQuest;
  // Without a group, spawns stays empty and the placement sequences end without placing anything.
  if (q.spawnPoints) {
    GameObject& placed = scene().Instantiate(*q.spawnPoints, Vec3{0, 0, 0}, kIdentity);
    placed.SetActive(true);
    spawnPoint = placed;
    // The children are listed before anything is placed, so enemies added later under the same
    // group are not taken for spawn points.
    for (GameObject* child : placed.transform().children()) spawns.emplace_back(child);
  }
  // The countdown starts right after this switch, while each placement sequence first waits 1.25
  // s; that wait is therefore part of the player's time.
  switch (q.questType) {
    case QuestType::Eliminar:
      placement_ = StartSequence(InstantiateObjectives());
      curQuestTime = EliminarTime;
      break;
    case QuestType::Recoger:
      placement_ = StartSequence(InstantiateItemsRecoger());
      curQuestTime = RecogerTime;
      break;
    case QuestType::Transporte:
      placement_ = StartSequence(InstantiateItemsContraband());
      curQuestTime = TransporteTime;
      break;
    case QuestType::Carrera:
      placement_ = StartSequence(InstantiateCheckPoints());
      curQuestTime = CarreraTime;
      break;
  }
  Call(Music::Of(world()).questMusic, q.questType, true);
  // The placement group is known now: a race shows its real checkpoint count from
  // the start.
  ShowQuestProgress(true);
  StartCountdown(curQuestTime);
}

// Enemies appear one by one, 2 s of real time apart, after the first wait.
Sequence QuestSystem::InstantiateObjectives() {
  // Real-time waits run on while the game is paused. With five enemies, the last one appears about
  // 9.25 s after the start: 1.25 s plus four waits of 2 s.
  co_await WaitForSecondsRealtime{1.25f};
  if (!curQuest || !spawnPoint || spawns.empty() || curQuest->ObjectivesPrefab.empty()) co_return;
  const int count = curQuest->ObjectivesNeeded;
  for (int n = 0; n < count; ++n) {
    // Tested again on each turn, because the mission may have ended during the wait before it.
    if (!curQuest || !spawnPoint) co_return;
    const auto& prefabs = curQuest->ObjectivesPrefab;
    // Template and point are drawn independently on each turn, so both can repeat; the random
    // shift of up to 3 units in x and z spreads out enemies that share a point.
    const Ref<GameObject>& tmpl = RandomOf(prefabs);
    const Ref<GameObject>& point = RandomOf(spawns);
    const float x = world().random().Range(0.f, 3.f);
    const float z = world().random().Range(0.f, 3.f);
    if (tmpl && point) {
      GameObject& enemy = scene().Instantiate(*tmpl, point->transform().position() + Vec3{x, 0, z},
                                              kIdentity, &spawnPoint->transform());
      enemy.SetActive(true);
    }
    // There is no wait after the last enemy.
    if (n + 1 < count) co_await WaitForSecondsRealtime{2.f};
  }
}

Sequence QuestSystem::InstantiateItemsRecoger() {
  co_await WaitForSecondsRealtime{1.25f};
  if (!curQuest || curQuest->ObjectivesPrefab.empty()) co_return;
  const auto& prefabs = curQuest->ObjectivesPrefab;
  // Places one item per spawn point, whatever ObjectivesNeeded says: with 8 points and 5 needed, 3
  // items are spare. ObjectiveCount ignores the spare ones once the mission is complete.
  for (const Ref<GameObject>& point : spawns) {
    const Ref<GameObject>& tmpl = RandomOf(prefabs);
    if (!tmpl || !point) continue;
    GameObject& item =
        scene().Instantiate(*tmpl, point->transform().position(), kIdentity, &point->transform());
    item.SetActive(true);
    ColourSprite(item, questColor.Recoger);
  }
}

// Turns the group's children into checkpoints, in child order, and switches them all off; the
// caller then activates the first. Returns false when there is none.
bool QuestSystem::TakeCheckPoints() {
  for (const Ref<GameObject>& child : spawns) {
    if (!child) continue;
    child->SetActive(false);
    CheckPoints.push_back(child);
  }
  // The count in the mission data is overwritten with the number of checkpoints found, because
  // ObjectiveCount tests completion against it. Six children make six objectives, whatever number
  // was set before.
  curQuest->ObjectivesNeeded = static_cast<int>(CheckPoints.size());
  ShowQuestProgress(true);
  return !CheckPoints.empty();
}

const Ref<GameObject>& QuestSystem::RandomOf(const std::vector<Ref<GameObject>>& list) {
  // The list must not be empty, as there would be no valid index to draw; the callers test this
  // first.
  return list[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(list.size())))];
}

Sequence QuestSystem::InstantiateItemsContraband() {
  co_await WaitForSecondsRealtime{1.25f};
  if (!curQuest || !spawnPoint) co_return;
  if (!TakeCheckPoints()) co_return;
  GameObject& pickup = *CheckPoints.front();
  // The guards and the shown contraband hang under this handler, a child of the pickup's first
  // child. Without it they are left out, but the pickup point is still activated below.
  Transform* handler = pickup.transform().childCount() > 0
                           ? pickup.transform().GetChild(0).Find("ItemHandler")
                           : nullptr;
  if (!handler) {
    Log("No ItemHandler under " + pickup.name);
  } else {
    const std::size_t offsets = banditTransZoneRandom.size();
    for (std::size_t i = 0; i < bandidosTrasladar.size(); ++i) {
      if (!bandidosTrasladar[i]) continue;
      // Offsets 1, 2, ..., 8, then from 0 again: the first guard never stands on the
      // contraband itself.
      const Vec3 offset = offsets ? banditTransZoneRandom[(i + 1) % offsets] : Vec3{0, 0, 0};
      GameObject& guard = scene().Instantiate(
          *bandidosTrasladar[i], pickup.transform().position() + offset, kIdentity, handler);
      guard.SetActive(true);
      // Guards take the colour of the transport kind, not that of the elimination kind.
      ColourSprite(guard, questColor.Transporte);
    }
    // One random template supplies the look of the contraband; the other templates are not used
    // for this mission.
    const auto& prefabs = curQuest->ObjectivesPrefab;
    if (!prefabs.empty()) {
      if (const Ref<GameObject>& tmpl = RandomOf(prefabs)) {
        GameObject& shown = scene().Instantiate(*tmpl, handler->position(), kIdentity, handler);
        shown.SetActive(true);
        // The contraband is only shown: the pickup point's own volume counts.
        for (Collider* c : shown.GetComponents<Collider>()) scene().Destroy(*c);
      }
    }
  }
  co_await NextFrame{};
  // Tested again after the frame's wait, since the list may have been emptied meanwhile.
  if (!CheckPoints.empty() && CheckPoints.front()) CheckPoints.front()->SetActive(true);
}

Sequence QuestSystem::InstantiateCheckPoints() {
  co_await WaitForSecondsRealtime{1.25f};
  if (!curQuest || !spawnPoint) co_return;
  if (!TakeCheckPoints()) co_return;
  // Only the first checkpoint is switched on here; ObjectiveCount switches on each following one
  // when its predecessor is reached.
  CheckPoints.front()->SetActive(true);
  Transform& last = CheckPoints.back()->transform();
  // The last checkpoint is still inactive itself, so this second child becomes visible only when
  // its turn comes.
  if (last.childCount() > 1) last.GetChild(1).gameObject().SetActive(true);
}

// The number of objectives reached is the index of the next one: after two, CheckPoints[2] is
// active. Gives null before placement, after the last checkpoint and for kinds that fill no
// CheckPoints, which makes QuestObjective ignore trigger entries.
GameObject* QuestSystem::activeCheckPoint() const noexcept {
  if (!curQuest || curObjectives < 0 ||
      static_cast<std::size_t>(curObjectives) >= CheckPoints.size())
    return nullptr;
  return CheckPoints[static_cast<std::size_t>(curObjectives)].get();
}

// The number to display. Before placement, checkpoint missions use the number of spawn points,
// because ObjectivesNeeded is corrected only in TakeCheckPoints; other kinds use ObjectivesNeeded
// directly.
int QuestSystem::objectivesNeeded() const noexcept {
  if (!curQuest) return 0;
  if (HasCheckPoints(curQuest->questType)) {
    if (!CheckPoints.empty()) return static_cast<int>(CheckPoints.size());
    if (!spawns.empty()) return static_cast<int>(spawns.size());
  }
  return curQuest->ObjectivesNeeded;
}

void QuestSystem::ObjectiveCount() {
  // A mission already complete counts nothing more: an extra item picked up while
  // the completion panel opens would otherwise record the completion twice.
  if (!curQuest || curObjectives >= curQuest->ObjectivesNeeded) return;
  const int kind = static_cast<int>(curQuest->questType);
  // A list of several clips is indexed by kind, while a single clip serves all kinds. With three
  // clips, kind 3 gets an empty clip, which PlaySound logs instead of playing.
  if (objectiveClip.size() > 1)
    PlaySound(
        static_cast<std::size_t>(kind) < objectiveClip.size() ? objectiveClip[kind] : AudioClip(),
        1.f);
  else
    PlaySound(objectiveClip.empty() ? AudioClip() : objectiveClip.front(), 1.f);
  // Raised before activeCheckPoint is asked below, so that it returns the next checkpoint and not
  // the one just reached.
  ++curObjectives;
  if (curObjectives >= curQuest->ObjectivesNeeded) {
    ShowQuestProgress(false);
    // Also stops the countdown, so a completed mission can no longer fail. curQuest stays set
    // until RewardQuest, which needs its reward.
    ShowQuestCompletePanel(true, curQuest);
    return;
  }
  ShowQuestProgress(true);
  if (HasCheckPoints(curQuest->questType))
    if (GameObject* next = activeCheckPoint()) next->SetActive(true);
}

std::string QuestSystem::ObjectiveName(const Quest& quest) const {
  // The name comes from the first template only, even though placement may mix several. A missing
  // template or component gives an empty name.
  if (quest.ObjectivesPrefab.empty() || !quest.ObjectivesPrefab.front()) return {};
  const auto* objective = quest.ObjectivesPrefab.front()->GetComponent<QuestObjective>();
  return objective ? objective->NameInLanguage() : std::string();
}

void QuestSystem::ShowQuestProgress(bool value) {
  // The texts are rebuilt only when the panel is shown for a mission; hiding it leaves them as
  // they are.
  if (value && curQuest) {
    const Quest& q = *curQuest;
    SetText(questProgress.questTypeText, Translate::Text(KindText(q.questType)));
    if (questProgress.questTypeText)
      questProgress.questTypeText->color = questColor.Of(q.questType);
    switch (q.questType) {
      case QuestType::Eliminar:
      case QuestType::Recoger:
        progresStr = std::to_string(curObjectives) + "/" + std::to_string(objectivesNeeded()) +
                     " " + ObjectiveName(q);
        break;
      case QuestType::Carrera:
        progresStr = std::to_string(curObjectives) + "/" + std::to_string(objectivesNeeded()) +
                     " " + Str(Translate::Text(Translate::_checkPoints));
        break;
      case QuestType::Transporte:
        // The first checkpoint is the pickup, so the task reads "take" at 0 objectives and
        // "deliver" from 1 on.
        progresStr = Str(Translate::Text(curObjectives <= 0 ? Translate::_questTransTake
                                                            : Translate::_questTransDeliver));
        break;
    }
    SetText(questProgress.questObjectiveText, progresStr);
  }
  SetShown(questProgress.panel, value);
}

void QuestSystem::StartCountdown(int seconds) {
  // Ends the earlier countdown first; two running together would both write the time and both
  // reach TimeOver.
  StopSequence(timer_);
  timer_ = StartSequence(Temporizador(seconds));
}

// Counts down in game time, so it stands still while the game is paused: one tick
// per second from the limit + 1 down to 0, then the time is over.
Sequence QuestSystem::Temporizador(int tiempo) {
  // With a limit of 60, the ticks show 61 down to 0. That makes 62 ticks of one second each, and
  // TimeOver is then called with -1.
  int t = tiempo + 1;
  while (t >= 0) {
    CheckTime(t);
    t -= 1;
    co_await WaitForSeconds{1.f};
  }
  TimeOver(t);
}

void QuestSystem::CheckTime(int time) {
  shownTime_ = time;
  const std::string& culture = world().app().cultureName;
  std::string label;
  // 65 seconds are shown as "1:05", 59 as "59", and 0 leaves the text blank.
  if (time >= 60)
    label = FormatNumber(time / 60, "##", culture) + ":" + FormatNumber(time % 60, "00", culture);
  else if (time > 0)
    label = std::to_string(time);
  SetText(questProgress.remainingTimeText, label);
  // The warning grows louder towards the end: volume 0.25 at 9 and 8 seconds, 0.3 at 7, 0.9 at 1
  // and full at 0.
  if (time < 10) PlaySound(lastSecondsClip, std::max(0.25f, 1.f - static_cast<float>(time) / 10.f));
}

void QuestSystem::TimeOver(int time) {
  (void)time;
  shownTime_ = 0;
  // The mission is not cleared here: it stays paused behind the panel until AddTimeButton leads to
  // a decision.
  Pause(true);
  PlaySound(questFailedClip, 1.f);
  SetText(questFailed.titleText, Translate::Text(Translate::_questFailTitle));
  SetText(questFailed.descriptionText, Translate::Text(Translate::_questFailDesc));
  SetText(questFailed.acceptButtonText, Translate::Text(Translate::_accept));
  SetText(questFailed.addTimeButtonText, Translate::Text(Translate::_addTime));
  SetShown(questFailed.panel, true);
}

void QuestSystem::StopRewardWait(SequenceHandle& wait) {
  StopSequence(wait);
  wait = {};
}

void QuestSystem::AddTimeButton(bool ads) {
  // One pending video at a time: a new press ends the earlier wait without a boost.
  StopRewardWait(addTimeWait_);
  // Reset before show is called, so that an answer given during the call is not overwritten and an
  // old one is not taken for the new video's.
  waitingRewardedAddTime = false;
  bonusRewardAddTime = false;
  const RewardedAds& service = RewardedAds::Of(world());
  const bool videoAsked = ads && service.canShow(RewardType::addTimeQuest);
  if (videoAsked) {
    waitingRewardedAddTime = true;
    service.show(RewardType::addTimeQuest);
  }
  PlaySound(buttonClip, 1.f);
  addTimeWait_ = StartSequence(ShowingAddTimeRewarded(videoAsked));
}

// Waits for the add-time video. The failure panel goes and the game resumes only
// when the wait ends with a decision: more time when the video was earned, the
// mission failed when no video was asked for (Accept, or no ads service). A closed
// or failed video leaves the panel up and the game paused, both buttons usable, so
// a running mission is never left without a countdown.
Sequence QuestSystem::ShowingAddTimeRewarded(bool videoAsked) {
  while (waitingRewardedAddTime) co_await NextFrame{};
  // Read and cleared at once, so one earned video grants extra time only once.
  const bool earned = bonusRewardAddTime;
  bonusRewardAddTime = false;
  if (videoAsked && !earned) co_return;
  SetShown(questFailed.panel, false);
  Pause(false);
  if (!curQuest) co_return;  // cleared meanwhile: nothing to add time to
  AddMoreTimeToQuest(earned);
}

void QuestSystem::AddMoreTimeToQuest(bool value) {
  if (value) {
    // Half of the original limit, not of the time left. curQuestTime does not change, so a limit
    // of 90 gives 45 more seconds at each extension.
    if (curQuest) StartCountdown(RoundToInt(static_cast<float>(curQuestTime) * 0.5f));
    return;
  }
  ResetLastQuestGiver();
  ShowQuestProgress(false);
  ClearQuest();
}

void QuestSystem::PauseQuestMusic(QuestType type) {
  Call(Music::Of(world()).questMusic, type, false);
}

void QuestSystem::Pause(bool pause) {
  // Pauses do not nest: a single Pause(false) resumes the game after any number of Pause(true)
  // calls. A scale of 0 halts the countdown, but not the real-time waits.
  world().SetTimeScale(pause ? 0.f : 1.f);
  Call(Music::Of(world()).pauseSpecialMusicOnPauseGame, pause);
}

// ---- Offer, alert, completion and reward ------------------------------------------

void QuestSystem::PrepareQuestPanel(const QuestRef& quest, const std::string& questTypeStr,
                                    const std::string& questDescriptionStr) {
  if (!quest) return;
  const Quest& q = *quest;
  std::string type = questTypeStr;
  std::string description = questDescriptionStr;
  // Texts passed by the caller win; an empty one is replaced by the standard text of the kind. For
  // elimination and collection, that text ends with the number needed and the objective's name.
  if (type.empty()) type = Str(Translate::Text(KindText(q.questType)));
  if (description.empty()) {
    switch (q.questType) {
      case QuestType::Eliminar:
        description = Str(Translate::Text(Translate::_eliminarDesc)) + " " +
                      std::to_string(q.ObjectivesNeeded) + " " + ObjectiveName(q);
        break;
      case QuestType::Recoger:
        description = Str(Translate::Text(Translate::_recogerDesc)) + " " +
                      std::to_string(q.ObjectivesNeeded) + " " + ObjectiveName(q);
        break;
      case QuestType::Transporte:
        description = Str(Translate::Text(Translate::_transporteDesc));
        break;
      case QuestType::Carrera:
        description = Str(Translate::Text(Translate::_carreraDesc));
        break;
    }
  }
  Log("(Quest):" + q.name);
  SetText(questGiverPanel.QuestTypeText, type);
  if (questGiverPanel.QuestTypeText)
    questGiverPanel.QuestTypeText->color = questColor.Of(q.questType);
  SetText(questGiverPanel.QuestDescriptionText, description);
  SetText(questGiverPanel.RewardText, Translate::Text(Translate::_reward));
  SetText(questGiverPanel.RewardAmountText, Amount(world(), q.reward));
  SetText(questGiverPanel.AcceptText, Translate::Text(Translate::_accept));
  SetText(questGiverPanel.DeclineText, Translate::Text(Translate::_decline));
}

void QuestSystem::QuestGiverButtons(bool value) {
  QuestGiver* giver = curQuestGiver.get();
  if (!giver) return;
  // A refusal goes straight to the giver. An acceptance does so only when no mission is running;
  // otherwise the alert asks first, and AlertPanelButtons passes the answer on.
  if (!value) {
    giver->AcceptQuestButton(false);
    return;
  }
  if (questRunning())
    ShowAlertPanel();
  else
    giver->AcceptQuestButton(true);
}

void QuestSystem::ShowAlertPanel() {
  PlaySound(alertQuestClip, 1.f);
  SetText(alertPanel.alertText, Translate::Text(Translate::_alertQuest));
  SetText(alertPanel.AcceptText, Translate::Text(Translate::_accept));
  SetText(alertPanel.ReturnText, Translate::Text(Translate::_cancel));
  SetShown(alertPanel.panel, true);
  Pause(true);
}

void QuestSystem::AlertPanelButtons(bool value) {
  // Falls back to the last giver when no current one is set, so the answer still reaches a giver.
  QuestGiver* giver = curQuestGiver ? curQuestGiver.get() : lastQuestGiver.get();
  if (giver) giver->AcceptQuestButton(value);
  SetShown(alertPanel.panel, false);
  Pause(false);
}

void QuestSystem::ShowQuestCompletePanel(bool value, const QuestRef& CompletedQuest) {
  // Must come before StartSequence, or it would stop the completion sequence it has just started.
  StopAllSequences();
  if (value && CompletedQuest)
    completion_ = StartSequence(ShowingQuestCompletedPanel(true, CompletedQuest));
  else
    SetShown(questComplete.panel, false);
}

// One second after the last objective: the completion is written into the player
// state (before any claim, so it stays even if the reward is never accepted), then
// the panel offers the reward with the game paused.
Sequence QuestSystem::ShowingQuestCompletedPanel(bool value, QuestRef CompletedQuest) {
  PlaySound(questCompletedClip, 1.f);
  co_await WaitForSecondsRealtime{1.f};
  // The sequence holds its own QuestRef, taken by value, so the mission stays reachable after the
  // wait without going through curQuest.
  const Quest& q = *CompletedQuest;
  SetText(questComplete.titleText, Translate::Text(Translate::_misionComplete));
  if (questComplete.titleText) questComplete.titleText->color = questColor.Of(q.questType);
  if (PlayerInventory* p = PlayerInventory::Current()) {
    // The day may have changed since the last check: start today's tasks first, so
    // that this completion is not wiped by the next daily reset.
    p->CheckFreeAdsReward();
    const int kind = static_cast<int>(q.questType);
    // Task flags are numbered one above the kinds, while the counters use the kind itself: kind 0
    // sets flag 1 and raises counter 0.
    missions::TaskFlag(p->tasks, kind + 1) = true;
    int& counter = missions::CompletedCounter(*p, kind);
    // Stops at the largest int, as raising it further would overflow, which is undefined for
    // signed numbers.
    if (counter < INT_MAX) ++counter;
  }
  // Back to single, so a doubled reward from an earlier mission does not carry over.
  rewardMultiplier = 1;
  SetText(questComplete.rewardText, Amount(world(), q.reward));
  SetText(questComplete.ClaimText, Translate::Text(Translate::_claim));
  SetText(questComplete.ClaimBonusText, Translate::Text(Translate::_claimDoble));
  SetShown(questComplete.ClaimButtons, true);
  SetShown(questComplete.AcceptButton, false);
  Pause(true);
  if (value) SetShown(questComplete.panel, true);
}

void QuestSystem::ClaimRewardBonus(bool Ads) {
  PlaySound(buttonClip, 1.f);
  StopRewardWait(claimWait_);
  // Cleared before the request for the same reason as in AddTimeButton.
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& service = RewardedAds::Of(world());
  const bool videoAsked = Ads && service.canShow(RewardType::dobleQuest);
  if (videoAsked) {
    waitingRewarded = true;
    service.show(RewardType::dobleQuest);
  }
  claimWait_ = StartSequence(ShowingAcceptReward(videoAsked));
}

// Waits for the double-reward video: earned shows the doubled reward, no video
// (Claim, or no ads service) the single one; a closed or failed video pays nothing
// and leaves the claim buttons as they were.
Sequence QuestSystem::ShowingAcceptReward(bool videoAsked) {
  while (waitingRewarded) co_await NextFrame{};
  const bool earned = bonusReward;
  bonusReward = false;
  if (earned)
    ShowClaimedReward(true);
  else if (!videoAsked)
    ShowClaimedReward(false);
}

void QuestSystem::ShowClaimedReward(bool Bonus) {
  // Remembered for RewardQuest, which pays with this multiplier; nothing is paid at this point.
  rewardMultiplier = Bonus ? 2 : 1;
  const int reward = curQuest ? curQuest->reward : 0;
  // Widened before multiplying: a reward of 1,500,000,000 doubled is 3,000,000,000, more than a
  // 32-bit int can hold.
  SetText(questComplete.rewardText,
          Amount(world(), static_cast<long long>(reward) * rewardMultiplier));
  SetText(questComplete.titleText, Translate::Text(Translate::_yourReward));
  SetShown(questComplete.ClaimButtons, false);
  SetShown(questComplete.AcceptButton, true);
}

void QuestSystem::AcceptReward() {
  // The giver returns before RewardQuest, whose last step clears the mission.
  ResetLastQuestGiver();
  Pause(false);
  RewardQuest();
}

void QuestSystem::RewardQuest() {
  PlaySound(buttonClip, 1.f);
  // Pays before ClearQuest drops the mission. A second call then finds no curQuest and pays
  // nothing.
  if (curQuest)
    if (PlayerInventory* p = PlayerInventory::Current())
      p->AddDineros(static_cast<std::int64_t>(curQuest->reward) * rewardMultiplier);
  if (MenuManager::instance) MenuManager::instance->CheckMoney(true, false, false);
  // Requested after the payment, so the save can include the new money.
  SaveGame::Request();
  ClearQuest();
}

void QuestSystem::ResetLastQuestGiver() {
  QuestGiver* giver = lastQuestGiver.get();
  // The giver may have been destroyed since the mission began; the stale reference is then dropped
  // and the rest of the cleanup goes on.
  if (!giver) {
    lastQuestGiver = nullptr;
    return;
  }
  giver->gameObject().SetActive(true);
  giver->ReactivateQuestGiver();
}

// Ends the mission without reward or save, in the same order as the abandon handler set in Awake.
void QuestSystem::EndQuestAndFreeGiver() {
  ResetLastQuestGiver();
  ClearQuest();
}

}  // namespace gw
