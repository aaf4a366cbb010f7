#include "hero/falling_teleport.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world.hpp"

namespace gw {

void FallingTeleport::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // Above the one who fell, not above the volume: a wide catch volume would otherwise
  // put everyone at its centre.
  Transform& root = other.transform().root();
  const Vec3 at = root.position();
  RaycastHit hit;
  if (!Physics::Of(world()).SphereCast(Vec3{at.x, kCastHeight, at.z}, kCastRadius, Vec3{0, -1, 0},
                                       hit, kCastLength, layersToDetect,
                                       QueryTriggerInteraction::Ignore)) {
    ++misses_;
    return;
  }
  root.SetPosition(hit.point + Vec3{0, 1, 0});
  if (auto* body = root.gameObject().GetComponent<Rigidbody>()) body->velocity = Vec3{0, 0, 0};
  ++catches_;
}

}  // namespace gw
