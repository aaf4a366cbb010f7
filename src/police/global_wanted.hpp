#pragma once

// The wanted manager, one per city scene: the wanted value (0..maxStarValue) and the
// level 0..5 it sets, the five stars and the remove-wanted button, the decay of one
// point every decreaseTime seconds, the caps on police units by level and the spawn
// sequences that send cars and helicopters from two fixed points.
//
// States: Clear (value 0, level 0: nothing pending); Wanted (value > 0: decay pending,
// spawns while the level is at least 1); Level held (value 0, level >= 1: caps stay and
// every refresh restarts the spawns). Only RemoveAllWanted returns to Clear.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace gw {

class GlobalWanted : public Behaviour {
 public:
  static inline GlobalWanted* instance = nullptr;

  int testValue = 2;
  std::vector<Ref<Image>> stars;
  Ref<Button> removeWantedAdButton;
  Ref<GameObject> AdIcon;
  std::vector<int> starValue{2, 5, 9, 14, 20};
  int maxStarValue = 30;
  float wantedValue = 0.f;
  int wantedLvl = 0;
  // Seconds of game time between two decay steps (scene value).
  int decreaseTime = 10;
  std::vector<int> minFillAmount;
  bool waitingRewarded = false;
  bool bonusReward = false;

  // Templates: police car, officer, special-unit car, special-unit officer, helicopter.
  Ref<GameObject> copCars, cops, swatCars, swats, helis;
  // The units of each kind that exist; destroyed units leave empty entries until the
  // next prune.
  std::vector<Ref<GameObject>> spawnedCopCars, spawnedCops, spawnedSwatCars, spawnedSwats,
      spawnedHelis;
  int maxCopCars = 0, maxCops = 0, maxSwatCars = 0, maxSwats = 0, maxHelis = 0;

  Vec3 carSpawn{12.83f, 0.05f, -29.75f};
  Vec3 heliSpawn{-11.f, 25.f, 23.f};
  float SpawnIntervalTime = 2.f;
  LayerMask spawnObstacles;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  void AddWantedValue(int value);
  void CheckWantedValue();
  void RemoveWantedValue();
  void RepeatRemoveWanted();
  void RemoveAllWanted();
  // The remove-wanted button: a rewarded video of kind noWanted clears everything.
  void RemoveAllWantedAnuncio();
  void SetMaxSpawnedUnits();
  void CheckSpawnedUnits();
  void CheckSpawnedCops();
  void CheckSpawnedSwats();
  void CheckSpawnedHeli();
  // True when no collider on spawnObstacles lies within radius of pos.
  [[nodiscard]] bool CanSpawn(Vec3 pos, float radius);
  void SpawnCopCars(Vec3 pos);
  void SpawnSwatCars(Vec3 pos);
  void SpawnHeli(Vec3 pos);
  void TestAddWanted() { AddWantedValue(testValue); }
  void RemoveAllWantedTest() { RemoveAllWanted(); }

  // Officers a kind's cars account for: those on foot plus two for every car still
  // on its way (it lets two out when it arrives).
  [[nodiscard]] int OfficerLoad(const std::vector<Ref<GameObject>>& cars,
                                const std::vector<Ref<GameObject>>& officers) const;
  // Whether a spawn sequence of the kind is running (at most one per kind).
  [[nodiscard]] bool copSpawnRunning() const noexcept { return IsRunning(copRoutine_); }
  [[nodiscard]] bool swatSpawnRunning() const noexcept { return IsRunning(swatRoutine_); }
  [[nodiscard]] bool heliSpawnRunning() const noexcept { return IsRunning(heliRoutine_); }

 private:
  Sequence SpawnCopCarsRoutine();
  Sequence SpawnSwatCarsRoutine();
  Sequence SpawnHeliRoutine();
  Sequence RemovingAllWanted();
  GameObject* SpawnFrom(const Ref<GameObject>& templ, Vec3 pos, std::vector<Ref<GameObject>>& list);

  SequenceHandle copRoutine_, swatRoutine_, heliRoutine_, videoWait_;
};

}  // namespace gw
