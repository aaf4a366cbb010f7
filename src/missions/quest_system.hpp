#pragma once

// The mission manager: runs one mission at a time. Starting one places its objects
// below a copy of its placement group, starts the kind's music, shows the progress
// panel and counts down the kind's time limit; objectives report here as they are
// reached; the last one opens the completion panel (claim once or doubled, then
// accept: paid, saved, cleared). When the time runs out the failure panel offers
// more time for a rewarded video or ends the mission. The offer panel of the quest
// givers and the alert panel (a new mission would replace the running one) are
// driven from here too.
//
// Life of a mission: none → running (placed, counting down) → completed (completion
// panel, game paused; cleared after the reward) or timed out (failure panel, game
// paused) → running again with half the time, or none. ClearQuest from any state
// returns to none and stops every sequence of the manager first, so nothing of an
// earlier mission (countdown, placement, video wait) survives it.

#include <string>
#include <vector>

#include "missions/quest.hpp"
#include "missions/quest_panels.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class QuestGiver;
class PlayerInventory;

class QuestSystem : public Behaviour {
 public:
  // The single instance; set when created, cleared when destroyed.
  static inline QuestSystem* instance = nullptr;

  // Time limit of the running mission, and per kind (seconds).
  int curQuestTime = 0;
  int EliminarTime = 90, RecogerTime = 120, TransporteTime = 180, CarreraTime = 160;
  // Guards placed at the contraband pickup point.
  std::vector<Ref<GameObject>> bandidosTrasladar;
  // Plays the manager's sounds (found on the object when empty).
  Ref<AudioSource> audioSource;
  AudioClip openPanelClip, closePanelClip, buttonClip, alertQuestClip, questCompletedClip,
      questFailedClip, lastSecondsClip;
  // Objective reached: one clip per kind, or a single clip for all.
  std::vector<AudioClip> objectiveClip;
  // The giver whose mission runs, and the one whose offer panel is open.
  Ref<QuestGiver> lastQuestGiver;
  Ref<QuestGiver> curQuestGiver;
  // The world map's overview camera (kept at the scene root).
  Ref<GameObject> MapCompleteCamera;
  QuestRef curQuest;
  QuestRef newQuest;
  QuestColor questColor;
  int curObjectives = 0;
  // The placed copy of curQuest->spawnPoints and its direct children.
  Ref<GameObject> spawnPoint;
  std::vector<Ref<GameObject>> spawns;
  // The checkpoints of a contraband mission or race, in order.
  std::vector<Ref<GameObject>> CheckPoints;
  // 1, or 2 after a doubled claim.
  int rewardMultiplier = 1;
  // Completed missions of one kind that earn a chest reward.
  int MaxQuestForReward = 10;
  QuestGiverPanel questGiverPanel;
  QuestComplete questComplete;
  AlertPanel alertPanel;
  QuestProgress questProgress;
  QuestFailed questFailed;
  // Offsets of the guards around the pickup point.
  std::vector<Vec3> banditTransZoneRandom = {{0, 0, 0},        {0.5f, 0, 0},      {0.5f, 0, 0.5f},
                                             {0.5f, 0, -0.5f}, {0, 0, 0.5f},      {0, 0, -0.5f},
                                             {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0}};
  // The add-time video is showing / it rewarded (written by the ads service).
  bool waitingRewardedAddTime = false, bonusRewardAddTime = false;
  // The last progress text.
  std::string progresStr;
  // The double-reward video is showing / it rewarded (written by the ads service).
  bool waitingRewarded = false, bonusReward = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Mission flow.
  void StartQuest(const QuestRef& quest);
  void ClearQuest();
  void ObjectiveCount();
  void ShowQuestProgress(bool value);
  void InstantiateQuest();
  Sequence InstantiateObjectives();
  Sequence InstantiateItemsRecoger();
  Sequence InstantiateItemsContraband();
  Sequence InstantiateCheckPoints();
  Sequence Temporizador(int tiempo);
  void CheckTime(int time);
  void TimeOver(int time);
  // The failure panel: "Add more time" with true, Accept with false.
  void AddTimeButton(bool ads);
  Sequence ShowingAddTimeRewarded(bool videoAsked);
  void AddMoreTimeToQuest(bool value);
  void PauseQuestMusic(QuestType type);
  void Pause(bool pause);
  void PlaySound(const AudioClip& clip, float volume);

  // Offer, alert, completion and reward.
  void PrepareQuestPanel(const QuestRef& quest, const std::string& questTypeStr,
                         const std::string& questDescriptionStr);
  // The offer panel: Accept with true, Decline with false.
  void QuestGiverButtons(bool value);
  void ShowAlertPanel();
  // The alert panel: Accept with true, Cancel with false.
  void AlertPanelButtons(bool value);
  void ShowQuestCompletePanel(bool value, const QuestRef& CompletedQuest);
  Sequence ShowingQuestCompletedPanel(bool value, QuestRef CompletedQuest);
  // The completion panel: "Claim" with false, "Claim x2!" with true.
  void ClaimRewardBonus(bool Ads);
  Sequence ShowingAcceptReward(bool videoAsked);
  void ShowClaimedReward(bool Bonus);
  void AcceptReward();
  void RewardQuest();

  // Shows the giver of the last mission again, ready to choose anew; nothing when
  // there is none or it is gone.
  void ResetLastQuestGiver();
  // A mission ended from outside (the hero rests in the hospital, the console's
  // `quest end`): the giver comes back with a fresh choice, then the mission clears.
  void EndQuestAndFreeGiver();

  // Whether a mission runs.
  [[nodiscard]] bool questRunning() const noexcept { return curQuest != nullptr; }
  // The seconds the countdown last showed (-1 without a countdown).
  [[nodiscard]] int remainingTime() const noexcept { return shownTime_; }
  // The active checkpoint, which alone counts (null when none).
  [[nodiscard]] GameObject* activeCheckPoint() const noexcept;
  // The checkpoint count of the running mission once it is known, else the asset's.
  [[nodiscard]] int objectivesNeeded() const noexcept;

 private:
  void StartCountdown(int seconds);
  // Takes the placement group's children as the checkpoints, each deactivated, and
  // sets the count to reach from them; false when there are none.
  bool TakeCheckPoints();
  // A uniform choice among a non-empty list.
  [[nodiscard]] const Ref<GameObject>& RandomOf(const std::vector<Ref<GameObject>>& list);
  void StopRewardWait(SequenceHandle& wait);
  [[nodiscard]] std::string ObjectiveName(const Quest& quest) const;
  SequenceHandle timer_, placement_, addTimeWait_, claimWait_, completion_;
  int shownTime_ = -1;
};

}  // namespace gw
