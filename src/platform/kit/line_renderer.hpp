#pragma once

// A drawn line through a few world points (the hero's web lines, the special
// attack's hand line). Headless: it holds what a renderer would draw.

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace gw {

// A colour gradient from start to end colour (RGBA, 0..1).
struct Gradient {
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 1};
  bool operator==(const Gradient&) const = default;
};

class LineRenderer : public Behaviour {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;

  std::vector<Vec3> positions = std::vector<Vec3>(2, Vec3{0, 0, 0});
  Gradient colorGradient;
  float widthMultiplier = 1;
  std::string material;
  bool receiveShadows = true;
  bool allowOcclusionWhenDynamic = true;

  [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count, Vec3{0, 0, 0}); }
  // Index outside 0..count-1 is ignored.
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
  }
  [[nodiscard]] Vec3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vec3{0, 0, 0};
  }
};

}  // namespace gw
