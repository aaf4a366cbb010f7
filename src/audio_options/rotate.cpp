/*
 * Adds each frame's turn to its own stored angles and writes all three back, overriding outside
 * rotation.
 */
#include "audio_options/rotate.hpp"

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += kDegreesPerSecond * world().time().deltaTime;
  transform().SetEulerAngles(angle);
}

}  // namespace gw
