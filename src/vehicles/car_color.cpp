/*
 * Colours the material of the renderer on the same object once, at start; without a renderer it
 * does nothing.
 */
#include "vehicles/car_color.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/mesh_renderer.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace gw {

void CarColor::Start() {
  material = GetComponent<MeshRenderer>();
  if (!material) return;
  if (pickedCustomColor) {
    material->material.color = customColor;
    // Leaving here means a custom colour draws no numbers from the world's generator.
    return;
  }
  Random& random = world().random();
  const float hue = random.Range(0.f, 1.f);
  const float saturation = random.Range(0.4f, 0.75f);
  material->material.color = ColorFromHSV(hue, saturation, 0.75f);
}

}  // namespace gw
