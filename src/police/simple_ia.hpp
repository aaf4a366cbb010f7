#pragma once

// A pedestrian: wanders along the ordered waypoints of its area, choosing at every
// waypoint at random whether to walk on or turn back (never past either end).
//
// Life: Choosing a target ↔ Walking (until within waypointDist) → Dying (5 s, after
// Destroy) → gone. A dead walker never walks again; every walker releases its slot in
// its spawner exactly once (at death, or when it is removed).

#include <vector>

#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/waypoint_area.hpp"
#include "platform/animator/animator.hpp"
#include "platform/behaviour.hpp"

namespace gw {

class SpawnerSimpleIA;

class SimpleIA : public Behaviour {
 public:
  Ref<Animator> anim;
  Ref<SpawnerSimpleIA> spawnerSimpleIA;
  int spawnerID = 0;
  Ref<WaypointArea> waypoint;
  std::vector<Waypoint> points;
  int destPoint = 0;
  Ref<NavMeshAgent> agent;
  bool inverse = false;
  float waypointDist = 0.f;
  float normalSpeed = 1.f;
  SequenceHandle going;
  bool isGoing = false;

  void Initiate();
  void GetPoints();
  void GoToNextPoint();
  // The walker dies: stops, releases its slot and disappears after 5 s.
  void Destroy();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  [[nodiscard]] bool isDead() const noexcept { return dead_; }

 private:
  // Waits until the agent is on the mesh, then picks the next waypoint.
  Sequence ChooseTarget();
  void PickTarget();
  void ReleaseSlot();

  bool initiated_ = false;
  bool needsTarget_ = false;  // a target is being chosen and not yet set
  bool dead_ = false;
  bool slotReleased_ = false;
};

}  // namespace gw
