/*
 * Tracks how wanted the hero is and keeps matching police forces in the city. A change of the
 * value goes through CheckWantedValue, which raises the level, redraws the stars, rearms the decay
 * timer and, from level 1 on, recomputes the unit limits. Those limits drive three spawn
 * sequences, for cop cars, SWAT cars and helicopters, which add units at intervals until the
 * limits are met. RemoveAllWanted resets the value and level, destroys the listed units and zeroes
 * the limits.
 */
#include "police/global_wanted.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/contracts/rewarded_ads.hpp"
#include "core/contracts/wanted_level.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"
#include "police/move_destination.hpp"

namespace gw {

void GlobalWanted::Awake() {
  instance = this;
  // The hooks hold a Ref instead of a bare this, so after this object is destroyed they do nothing
  // or answer 0.
  WantedLevel::Of(world()).removeAllWanted = [self = Ref<GlobalWanted>(this)] {
    if (self) self->RemoveAllWanted();
  };
  WantedLevel::Of(world()).wantedValue = [self = Ref<GlobalWanted>(this)] {
    return self ? self->wantedValue : 0.f;
  };
}

void GlobalWanted::OnDestroy() {
  // Clears the pointer only if it is still ours; an instance that woke later stays registered.
  if (instance == this) instance = nullptr;
}

void GlobalWanted::Start() {
  Init();
  // Start overwrites both spawn points, so values set before it are lost.
  carSpawn = Vec3{12.83f, 0.05f, -29.75f};
  heliSpawn = Vec3{-11.f, 25.f, 23.f};
}

// Gives each star the previous star's threshold as its lower bound, with 0 for the first:
// thresholds 10 and 20 make spans 0 to 10 and 10 to 20.
void GlobalWanted::Init() {
  minFillAmount.assign(starValue.size(), 0);
  for (std::size_t i = 1; i < starValue.size(); ++i) minFillAmount[i] = starValue[i - 1];
  CheckWantedValue();
}

// Accepts negative amounts too; the result is held within 0 and maxStarValue.
void GlobalWanted::AddWantedValue(int value) {
  Log("Wanted " + std::to_string(value));
  wantedValue += static_cast<float>(value);
  if (wantedValue > static_cast<float>(maxStarValue))
    wantedValue = static_cast<float>(maxStarValue);
  if (wantedValue < 0.f) wantedValue = 0.f;
  CheckWantedValue();
}

void GlobalWanted::CheckWantedValue() {
  // Rebuilds the lower bounds when their count no longer fits, for instance when the value changes
  // before Start has run Init.
  if (minFillAmount.size() != starValue.size()) {
    minFillAmount.assign(starValue.size(), 0);
    for (std::size_t i = 1; i < starValue.size(); ++i) minFillAmount[i] = starValue[i - 1];
  }
  const int levels = static_cast<int>(starValue.size());
  if (wantedLvl < levels && wantedValue <= static_cast<float>(maxStarValue)) {
    for (int i = 0; i < levels; ++i) {
      // The level can only rise here, so decay of the value does not lower it; RemoveAllWanted
      // puts it back to 0.
      if (wantedValue >= static_cast<float>(starValue[i])) wantedLvl = std::max(wantedLvl, i + 1);
      const float span = static_cast<float>(starValue[i] - minFillAmount[i]);
      // Equal thresholds would divide by zero below.
      if (span <= 0.f) continue;
      // With a span from 10 to 20, a value of 17 gives a fill of 0.7, shown as 0.5.
      const float fill = (wantedValue - static_cast<float>(minFillAmount[i])) / span;
      // Whole half stars only: the fill cut down to a multiple of 0.5.
      const float shown = fill - std::fmod(fill, 0.5f);
      if (i < static_cast<int>(stars.size()))
        if (Image* star = stars[i].get()) star->fillAmount = shown;
    }
  }
  const bool wanted = wantedValue > 0.f;
  if (Button* b = removeWantedAdButton.get()) b->interactable = wanted;
  if (GameObject* icon = AdIcon.get()) icon->SetActive(wanted);
  if (!wanted) {
    wantedValue = 0.f;
    CancelInvoke("RemoveWantedValue");
  } else {
    RepeatRemoveWanted();
  }
  if (wantedLvl > 0) SetMaxSpawnedUnits();
}

// Takes off one point; the check then schedules the next removal, so the decay is a chain of
// single calls that ends when the value reaches 0.
void GlobalWanted::RemoveWantedValue() {
  if (wantedValue > 0.f) {
    wantedValue -= 1.f;
    CheckWantedValue();
  }
}

// Cancelling first leaves one pending removal at most. It also means that any wanted gain restarts
// the full decreaseTime wait.
void GlobalWanted::RepeatRemoveWanted() {
  CancelInvoke("RemoveWantedValue");
  Invoke("RemoveWantedValue", static_cast<float>(decreaseTime), [this] { RemoveWantedValue(); });
}

// Sequences are stopped first so that no spawn loop resumes after the lists are emptied. Value and
// level must both be 0 before the check: it then cancels the decay and skips SetMaxSpawnedUnits,
// which would start spawning again.
void GlobalWanted::RemoveAllWanted() {
  StopAllSequences();
  wantedValue = 0.f;
  wantedLvl = 0;
  CheckWantedValue();
  // Units already gone (destroyed by themselves) are skipped.
  for (auto* list : {&spawnedCopCars, &spawnedSwatCars, &spawnedCops, &spawnedHelis, &spawnedSwats})
    for (const Ref<GameObject>& unit : *list)
      if (GameObject* g = unit.get()) scene().Destroy(*g);
  for (auto* list : {&spawnedCopCars, &spawnedSwatCars, &spawnedCops, &spawnedHelis, &spawnedSwats})
    list->clear();
  // Nothing may be spawned until the level rises again.
  maxCopCars = maxCops = maxSwatCars = maxSwats = maxHelis = 0;
}

void GlobalWanted::RemoveAllWantedAnuncio() {
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& ads = RewardedAds::Of(world());
  if (Ask(ads.available, false, RewardType::noWanted)) {
    // Set before show is called, so that a result arriving during that call is not overwritten.
    // With no ad available the flag stays false, and the sequence below ends without clearing
    // anything.
    waitingRewarded = true;
    Call(ads.show, RewardType::noWanted);
  }
  // A new press starts a fresh wait; the earlier one would only repeat it.
  StopSequence(videoWait_);
  videoWait_ = StartSequence(RemovingAllWanted());
}

// Polls once per frame until waitingRewarded is cleared, and only then reads bonusReward, so the
// reward has to be recorded before the wait ends.
Sequence GlobalWanted::RemovingAllWanted() {
  while (waitingRewarded) co_await NextFrame{};
  if (bonusReward) RemoveAllWanted();
}

// Level 3 allows 3 cop cars with 6 cops and 1 SWAT car with 2 officers. Level 5 allows 2 SWAT cars
// with 4 officers and a helicopter, or two helicopters while the value is exactly 30.
void GlobalWanted::SetMaxSpawnedUnits() {
  const int level = wantedLvl;
  maxCopCars = std::min(level, 3);
  maxCops = 2 * maxCopCars;
  maxSwatCars = std::clamp(level - 2, 0, 2);
  maxSwats = 2 * maxSwatCars;
  maxHelis = level >= 5 ? (wantedValue == 30.f ? 2 : 1) : 0;
  CheckSpawnedUnits();
}

void GlobalWanted::CheckSpawnedUnits() {
  CheckSpawnedCops();
  CheckSpawnedSwats();
  CheckSpawnedHeli();
}

// Each kind runs at most one spawn sequence: the running one re-tests its counts
// before every spawn, so a second one would only pile up units.
void GlobalWanted::CheckSpawnedCops() {
  PruneExpired(spawnedCopCars);
  PruneExpired(spawnedCops);
  if (!IsRunning(copRoutine_) && gameObject().activeInHierarchy())
    copRoutine_ = StartSequence(SpawnCopCarsRoutine());
}

void GlobalWanted::CheckSpawnedSwats() {
  PruneExpired(spawnedSwatCars);
  PruneExpired(spawnedSwats);
  if (!IsRunning(swatRoutine_) && gameObject().activeInHierarchy())
    swatRoutine_ = StartSequence(SpawnSwatCarsRoutine());
}

void GlobalWanted::CheckSpawnedHeli() {
  if (!IsRunning(heliRoutine_) && gameObject().activeInHierarchy())
    heliRoutine_ = StartSequence(SpawnHeliRoutine());
}

// Books two officers for a car that has not arrived, the same ratio SetMaxSpawnedUnits uses. Three
// cops on foot and one car under way count as 5, which is under a limit of 6, so another car may
// still come.
int GlobalWanted::OfficerLoad(const std::vector<Ref<GameObject>>& cars,
                              const std::vector<Ref<GameObject>>& officers) const {
  int load = static_cast<int>(officers.size());
  for (const Ref<GameObject>& car : cars)
    if (GameObject* g = car.get())
      if (auto* md = g->GetComponent<MoveDestination>(); md && !md->arrived()) load += 2;
  return load;
}

bool GlobalWanted::CanSpawn(Vec3 pos, float radius) {
  return !Physics::Of(world()).CheckSphere(pos, radius, spawnObstacles.value);
}

// Returns null and lists nothing when the template is gone. The copy is activated explicitly, so
// an inactive template works, and it is listed so that RemoveAllWanted can destroy it.
GameObject* GlobalWanted::SpawnFrom(const Ref<GameObject>& templ, Vec3 pos,
                                    std::vector<Ref<GameObject>>& list) {
  const GameObject* t = templ.get();
  if (!t) return nullptr;
  GameObject& unit = scene().Instantiate(*t, pos, kIdentity);
  unit.SetActive(true);
  list.emplace_back(&unit);
  return &unit;
}

void GlobalWanted::SpawnCopCars(Vec3 pos) {
  SpawnFrom(copCars, pos, spawnedCopCars);
}
void GlobalWanted::SpawnSwatCars(Vec3 pos) {
  SpawnFrom(swatCars, pos, spawnedSwatCars);
}
void GlobalWanted::SpawnHeli(Vec3 pos) {
  SpawnFrom(helis, pos, spawnedHelis);
}

// Ends as soon as either the car limit or the officer limit is reached. A blocked spawn point
// costs one interval and is tried again, and the limits are read afresh after each wait, so a
// level change affects a running loop.
Sequence GlobalWanted::SpawnCopCarsRoutine() {
  while (static_cast<int>(spawnedCopCars.size()) < maxCopCars &&
         OfficerLoad(spawnedCopCars, spawnedCops) < maxCops) {
    if (CanSpawn(carSpawn, 3.f)) SpawnCopCars(carSpawn);
    co_await WaitForSeconds{SpawnIntervalTime};
  }
}

// Works like the cop car loop and shares its spawn point, but with the SWAT limits.
Sequence GlobalWanted::SpawnSwatCarsRoutine() {
  while (static_cast<int>(spawnedSwatCars.size()) < maxSwatCars &&
         OfficerLoad(spawnedSwatCars, spawnedSwats) < maxSwats) {
    if (CanSpawn(carSpawn, 3.f)) SpawnSwatCars(carSpawn);
    co_await WaitForSeconds{SpawnIntervalTime};
  }
}

// Helicopters carry no officer count, so maxHelis alone bounds the loop; their spawn point needs a
// wider free radius, 5 instead of 3.
Sequence GlobalWanted::SpawnHeliRoutine() {
  while (static_cast<int>(spawnedHelis.size()) < maxHelis) {
    if (CanSpawn(heliSpawn, 5.f)) SpawnHeli(heliSpawn);
    co_await WaitForSeconds{SpawnIntervalTime};
  }
}

}  // namespace gw
