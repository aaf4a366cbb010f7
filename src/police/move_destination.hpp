#pragma once

// A police or special-unit car sent by the wanted manager: it drives on its navigation
// agent towards a point near the hero, and once close enough (or stopped by its agent
// at the end of its path) freezes in place, lets two officers out beside it and
// removes itself five seconds later.
//
// Life: Chasing (Chase every 0.25 s, no rigid body) → Arrived (frozen rigid body,
// speed 0, officers out, chase stopped) → destroyed 5 s later.

#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "police/wanted.hpp"

namespace gw {

class MoveDestination : public Behaviour {
 public:
  struct Rbvalues {
    float masa = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
  };

  // The hero, found on the first chase step and kept for the car's life.
  Ref<GameObject> goal;
  Ref<NavMeshAgent> agent;
  Vec3 lookdir{0.f};
  Ref<Wanted> wanted;
  float distToSpawn = 25.f;
  float distance = 0.f;
  Vec3 NearPlayerPos{0.f};
  bool hasRb = false;
  Ref<Rigidbody> rb;
  Rbvalues rbvalues;

  void Start() override;

  void Chase();
  // Gives the car back a rigid body with its saved settings, frozen on every axis.
  void AdRb();
  // Lets the officers out and stops chasing.
  void SpawnAgent();
  void SpawnCops();

  // True once the car has stopped and let its officers out.
  [[nodiscard]] bool arrived() const noexcept { return arrived_; }

 private:
  bool arrived_ = false;
};

}  // namespace gw
