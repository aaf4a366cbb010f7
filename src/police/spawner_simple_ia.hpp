#pragma once

// A pedestrian spawner: owns waypoint areas, fills each with walkers up to its cap
// while the city loads (curLoadedStatus rising 0..1, read by the loading screen),
// hides the areas, and from then on refills an area whenever one of its walkers is
// gone. Its boxes (PeopleTrigger) show an area only while the hero is inside.
//
// Life: First filling (areas filled one by one) → Running (released slots refill their
// area, one filling at a time) → stopped when the application quits.

#include <vector>

#include "platform/ai/waypoint_area.hpp"
#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace gw {

class PeopleTrigger;

class SpawnerSimpleIA : public Behaviour {
 public:
  struct customSpawner {
    int curSpawns = 0;
    // Cap; 0 in the scene means twice the number of waypoints of the area.
    int maxSpawns = 0;
    Ref<WaypointArea> waypointArea;
    bool isSpawning = false;
  };

  // Loading progress 0..1 of this spawner (1 once every area is filled).
  float curLoadedStatus = 0.f;
  std::vector<Ref<PeopleTrigger>> peopleTrigger;
  bool isFirstSpawn = false;
  int firstSpawnPoint = 0;
  std::vector<Ref<WaypointArea>> waypoints;
  std::vector<Ref<GameObject>> prefabIA;
  bool RandomDestination = false;
  std::vector<customSpawner> spawner;
  LayerMask obstaclesLayer;
  SequenceHandle checkRoutine;

  void Start() override;
  void OnEnable() override { enabledNow_ = true; }
  void OnDisable() override { enabledNow_ = false; }
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Tries to create one walker in area spawnID.
  void Instantiate(int spawnID);
  // Restarts the filling sequence for an area (stopping any other filling).
  void CheckSpawns(int spawnerID);
  // A walker of that area is gone: releases its slot and refills.
  void RemoveSpawn(int spawnID);

  // Walkers counted as present over every area.
  [[nodiscard]] int totalSpawns() const noexcept;

 private:
  Sequence FirstSpawn();
  Sequence Filling(int i);
  [[nodiscard]] bool ValidArea(int i) const noexcept {
    return i >= 0 && i < static_cast<int>(spawner.size());
  }

  int fillingArea_ = -1;  // area of the filling held in checkRoutine
  bool stopped_ = false;  // quitting or destroyed: refills are ignored
  // Active and enabled (also false while the scene is torn down, before OnDestroy).
  bool enabledNow_ = false;
};

}  // namespace gw
