#pragma once

// Gives its camera a far distance per layer on the first frame: objects of a layer
// further away than its distance are not drawn (0: the camera's far clip).

#include <vector>

#include "platform/behaviour.hpp"

namespace gw {

class CullingLayerDistance : public Behaviour {
 public:
  // One distance per layer from layer 0; layers past the end keep 0.
  std::vector<float> distances;

  void Start() override;
};

}  // namespace gw
