#pragma once

// A bobbing motion for floating props: each physics step the object rises from where
// it started to 1/3 unit above it and back, once every π seconds of game time.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

class SubirYBajar : public Behaviour {
 public:
  // The local position on the first frame.
  Vec3 startPos{0, 0, 0};

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace gw
