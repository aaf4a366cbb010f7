#pragma once

// The lock minigame at the city's safes: concentric rings of icons that the player
// turns until every sensor sees the target icon; opening shows a rolled reward
// (money, orbs, shards), claimed as it is or doubled after a rewarded video; accepting
// pays it and runs the safe's cycle (opens 3 s, closes 1 s, hidden 250..299 s of real
// time, back).
//
// Lock panel: closed → (hero at a safe) open with a fresh target, layout and reward
// → (rings turned, released with every sensor on target) open button on → (open)
// reward panel → (claim, or claim ×2 with an earned video) claimed → (accept) paid,
// closed. Entering a safe again before accepting starts over: the reward panel is
// hidden and a pending video wait dropped, so the safe pays what it shows.

#include <optional>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class LockpickSensor;
class Safebox;

class LockpickMinigame : public Behaviour {
 public:
  struct Reward {
    Ref<GameObject> panel;
    Ref<Text> titleTMP, dinerosTMP, orbesTMP, shardsTMP;
    int dineros = 0, orbes = 0, shards = 0;
    Ref<GameObject> claimButtonsPanel;
    Ref<Text> claimTMP, claimx2TMP;
    Ref<GameObject> acceptButtonPanel;
    Ref<Text> acceptTMP;
  };
  // Average amounts (scene values).
  struct LockpickLoot {
    int dineros = 0, orbes = 0, shards = 0;
  };

  static inline LockpickMinigame* instance = nullptr;
  Ref<Safebox> lastSafebox;
  AudioClip openSafeboxClip, closeSafeboxClip;
  Ref<GameObject> panel;
  // The rings; each ring's child images are its icons.
  std::vector<Ref<Image>> circulos;
  std::vector<Sprite> icons;
  // Per ring: start angle (degrees) and radius.
  std::vector<float> Angulo, Radio;
  Ref<Image> selectedItem;
  Sprite selectedIcon;
  std::vector<Ref<LockpickSensor>> sensores;
  Ref<Button> openButton;
  Ref<AudioSource> audioSource;
  AudioClip lockpickingSound, openedSound;
  Reward reward;
  LockpickLoot lockpickLoot;
  bool waitingRewarded = false;
  bool bonusReward = false;
  int testingID = 0;

  void Awake() override;
  void OnDestroy() override;

  void StartMinigame();
  void ShowLockPanel(bool value);
  void SetLockPick();
  [[nodiscard]] std::vector<Image*> SetArray(Image& circle) const;
  void SetGraphics(Image& circle, const std::vector<Image*>& images, float angle, float radius);
  bool isSolved();
  void PlayLockPickingSound();
  void OpenLock();
  void ClaimButton(bool ads);
  void AcceptButton();
  void ShowRewardPanel(bool value, bool claimed);
  void ShowAcceptedReward();
  Sequence DisableSafebox_GO(Ref<Safebox> safebox);
  void Test();
  void StopTest();

  // For the console and tests: the turn (degrees, counter-clockwise, within ±180)
  // that brings an icon showing the target under ring i's sensor, or none when the
  // ring, its sensor or a target icon is missing.
  [[nodiscard]] std::optional<float> SolvingTurn(int ring) const;

 private:
  Sequence ClaimRoutine(bool videoAsked);
  Sequence TestRoutine(int id);
  SequenceHandle claim_;
};

}  // namespace gw
