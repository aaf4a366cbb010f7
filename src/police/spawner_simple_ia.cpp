/*
 * Fills areas with walkers, one attempt per frame, and keeps the count that tells when an area is
 * full. Start runs FirstSpawn, which takes the areas in turn and waits for isSpawning to drop
 * before moving on; later RemoveSpawn lowers the count and refills the area that lost a walker.
 * Both go through CheckSpawns, which replaces the filling held in checkRoutine, and Filling calls
 * Instantiate until curSpawns reaches the cap.
 */
#include "police/spawner_simple_ia.hpp"

#include "platform/physics/physics.hpp"
#include "platform/world.hpp"
#include "police/people_trigger.hpp"
#include "police/simple_ia.hpp"

namespace gw {

void SpawnerSimpleIA::Start() {
  // Grows the table but never shrinks it, so FirstSpawn can index spawner with a waypoints index.
  if (spawner.size() < waypoints.size()) spawner.resize(waypoints.size());
  StartSequence(FirstSpawn());
}

void SpawnerSimpleIA::OnApplicationQuit() {
  stopped_ = true;
  StopAllSequences();
}

void SpawnerSimpleIA::OnDestroy() {
  stopped_ = true;
}

int SpawnerSimpleIA::totalSpawns() const noexcept {
  int n = 0;
  for (const customSpawner& s : spawner) n += s.curSpawns;
  return n;
}

Sequence SpawnerSimpleIA::FirstSpawn() {
  curLoadedStatus = 0.f;
  isFirstSpawn = true;
  const int areas = static_cast<int>(waypoints.size());
  // With 4 areas each step adds 0.25; the final assignment of 1 covers rounding and an empty list.
  const float step = areas > 0 ? 1.f / static_cast<float>(areas) : 1.f;
  for (int i = 0; i < areas; ++i) {
    customSpawner& s = spawner[i];
    s.waypointArea = waypoints[i];
    WaypointArea* area = waypoints[i].get();
    if (s.maxSpawns == 0 && area) s.maxSpawns = 2 * area->count();
    PeopleTrigger* box =
        i < static_cast<int>(peopleTrigger.size()) ? peopleTrigger[i].get() : nullptr;
    if (box) box->SetWaypoint(area ? &area->gameObject() : nullptr);
    CheckSpawns(i);
    while (spawner[i].isSpawning) co_await NextFrame{};
    if (WaypointArea* a = waypoints[i].get()) a->gameObject().SetActive(false);
    // The hero may already stand in the box of an area that trigger shows again.
    if (i < static_cast<int>(peopleTrigger.size()))
      if (PeopleTrigger* b = peopleTrigger[i].get()) b->SyncArea();
    curLoadedStatus += step;
  }
  isFirstSpawn = false;
  for (const Ref<PeopleTrigger>& t : peopleTrigger)
    if (PeopleTrigger* b = t.get()) b->Activate();
  curLoadedStatus = 1.f;
}

void SpawnerSimpleIA::CheckSpawns(int spawnerID) {
  if (stopped_ || !enabledNow_ || !ValidArea(spawnerID)) return;
  if (IsRunning(checkRoutine)) {
    StopSequence(checkRoutine);
    // A stopped filling no longer runs: its area must not look busy for ever.
    if (ValidArea(fillingArea_)) spawner[fillingArea_].isSpawning = false;
  }
  fillingArea_ = spawnerID;
  checkRoutine = StartSequence(Filling(spawnerID));
}

Sequence SpawnerSimpleIA::Filling(int i) {
  spawner[i].isSpawning = true;
  // The first filling deals the waypoints out in turn: with 3 waypoints and a cap of 6, walkers
  // start at 0, 1, 2, 0, 1, 2.
  if (isFirstSpawn) firstSpawnPoint = 0;
  for (;;) {
    customSpawner& s = spawner[i];
    WaypointArea* area = s.waypointArea.get();
    if (s.curSpawns >= s.maxSpawns || !area || area->count() == 0 || prefabIA.empty()) {
      s.isSpawning = false;
      co_return;
    }
    // May create nothing (blocked place, empty prefab slot); curSpawns then stays as it was and
    // the loop tries again next frame.
    Instantiate(i);
    firstSpawnPoint += 1;
    if (firstSpawnPoint >= area->count()) firstSpawnPoint = 0;
    co_await NextFrame{};
  }
}

void SpawnerSimpleIA::Instantiate(int spawnID) {
  if (!ValidArea(spawnID) || prefabIA.empty()) return;
  customSpawner& s = spawner[spawnID];
  WaypointArea* area = s.waypointArea.get();
  if (!area || area->count() == 0) return;
  const GameObject* templ =
      prefabIA[world().random().Range(0, static_cast<int>(prefabIA.size()))].get();
  int index = 0;
  if (isFirstSpawn) {
    index = firstSpawnPoint % area->count();
  } else {
    index = RandomDestination ? world().random().Range(0, area->count()) : 0;
    if (Physics::Of(world()).CheckSphere(area->waypoints[index].position, 1.f,
                                         obstaclesLayer.value))
      return;
  }
  if (!templ) return;
  // The walker becomes a child of the area, so hiding the area hides it too.
  GameObject& walker =
      scene().Instantiate(*templ, area->waypoints[index].position, kIdentity, &area->transform());
  walker.SetActive(true);
  if (SimpleIA* ia = walker.GetComponent<SimpleIA>()) {
    // These fields are filled in before Initiate runs on the walker.
    ia->destPoint = index;
    ia->spawnerSimpleIA = this;
    ia->spawnerID = spawnID;
    ia->waypoint = area;
    ia->Initiate();
  }
  s.curSpawns += 1;
}

void SpawnerSimpleIA::RemoveSpawn(int spawnID) {
  if (!ValidArea(spawnID)) return;
  customSpawner& s = spawner[spawnID];
  if (s.curSpawns > 0) s.curSpawns -= 1;
  CheckSpawns(spawnID);
}

}  // namespace gw
