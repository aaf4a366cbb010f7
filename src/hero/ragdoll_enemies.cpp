/*
 * Sweeps a sphere around the object on activation and again on each physics step, so bodies that
 * come into range later fall too.
 */
#include "hero/ragdoll_enemies.hpp"

#include "platform/ai/ragdoll.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace gw {

void RagdollEnemies::OnEnable() {
  knockedOver = 0;
  KnockOver();
}

void RagdollEnemies::FixedUpdate() {
  KnockOver();
}

void RagdollEnemies::KnockOver() {
  const auto hits = Physics::Of(world()).OverlapSphere(
      transform().position(), radius, enemyLayers.value, QueryTriggerInteraction::Ignore);
  for (Collider* c : hits) {
    Ragdoll* body = c->GetComponentInParent<Ragdoll>();
    // A body whose ragdoll is already on is skipped, so repeated sweeps do not count it again.
    if (body && !body->isActive()) {
      body->ActivateRagdoll();
      ++knockedOver;
    }
  }
}

}  // namespace gw
