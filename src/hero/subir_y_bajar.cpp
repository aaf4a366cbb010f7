#include "hero/subir_y_bajar.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void SubirYBajar::Start() {
  startPos = transform().localPosition;
}

void SubirYBajar::FixedUpdate() {
  // The game time of this physics step.
  const double t = world().time().fixedTime;
  transform().localPosition =
      startPos + Vec3{0, static_cast<float>(std::abs(std::sin(t)) / 3.0), 0};
}

}  // namespace gw
