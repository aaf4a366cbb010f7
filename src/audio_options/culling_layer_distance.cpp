/*
 * Copies the configured distances into the camera beside it, once.
 */
#include "audio_options/culling_layer_distance.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"

namespace gw {

void CullingLayerDistance::Start() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  auto& perLayer = camera->layerCullDistances;
  perLayer.fill(0.f);
  // The shorter length wins: surplus distances are ignored, uncovered layers keep 0.
  const std::size_t n = std::min(distances.size(), perLayer.size());
  std::copy_n(distances.begin(), n, perLayer.begin());
}

}  // namespace gw
