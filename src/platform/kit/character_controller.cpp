#include "platform/kit/character_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void CharacterController::SimpleMove(Vec3 v) {
  const float dt = world().time().deltaTime;
  Transform& t = transform();
  Vec3 p = t.position() + Vec3{v.x, 0, v.z} * dt;
  // The ray starts a little above the feet so that standing on the ground finds it.
  RaycastHit hit;
  const float lift = 0.5f;
  const bool ground = Physics::Of(world()).Raycast(p + vec3::up * lift, -vec3::up, hit,
                                                   lift + groundDistance + (-fallSpeed_ * dt),
                                                   groundLayers, QueryTriggerInteraction::Ignore);
  if (ground) {
    p.y = hit.point.y;
    fallSpeed_ = 0;
    grounded_ = true;
  } else {
    fallSpeed_ += gravity * dt;
    p.y += fallSpeed_ * dt;
    grounded_ = false;
  }
  velocity_ = dt > 0 ? (p - t.position()) / dt : Vec3{0, 0, 0};
  t.SetPosition(p);
}

}  // namespace gw
