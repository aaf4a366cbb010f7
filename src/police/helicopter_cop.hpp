#pragma once

// The police helicopter sent at wanted level 5: flies towards a point Altitude above
// the hero, steering around buildings with a few sphere and ray casts; within MinDist
// of that point it hovers, turns to the hero and fires one volley of its machine gun
// and missile launchers. Shot down (Dead), it removes this component at the next
// physics step and leaves the wreck to the physics.
//
// Life: Chasing (moving, re-planning every 1 s) ↔ Attacking (hovering, turning every
// 0.25 s, one volley 2 s after it arrives) → Dead.

#include <vector>

#include "platform/ai/look_at.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/behaviour.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class HelicopterCop : public Behaviour {
 public:
  float MinDist = 30.f;
  // The hero (found once, kept for the helicopter's life).
  Ref<GameObject> player;
  Vec3 dirToLook{0.f};
  float Altitude = 10.f;
  std::vector<Ref<LookAt>> LookAtTarget;
  Ref<ShooterWeapon> metralleta;
  float metralletaFreq = 0.25f;
  std::vector<Ref<ShooterWeapon>> lanzamisiles;
  float misilesFreq = 10.f;
  float Misiles = 0.f;
  float MisilesInterval = 0.f;
  LayerMask Obstacles;
  bool isDead = false;
  bool isChasing = false;
  bool isAttacking = false;
  float Speed = 15.f;
  float frontDetectionDist = 20.f;
  float angledetectionDist = 30.f;
  float lateralDetectionDist = 7.f;
  float frontSphereRad = 3.f;
  bool leftCol = false, rightCol = false, upCol = false, frontCol = false;
  RaycastHit frontHit, leftHit, rightHit, upHit;
  Vec3 newDir{0.f};
  bool attackMode = false;

  void Start() override;
  void FixedUpdate() override;

  // The helicopter has been shot down.
  void Dead() { isDead = true; }
  void ChasePlayer();
  void AttackPlayer();
  void LookAtPlayer();
  Sequence Attacking();

 private:
  [[nodiscard]] Vec3 HoverPoint() const;
};

}  // namespace gw
