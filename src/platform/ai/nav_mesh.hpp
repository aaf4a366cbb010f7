#pragma once

// The walkable area of a world: a set of rectangles on the ground plane (x, z).
// Navigation agents walk inside it and are "on the mesh" while they stand over one
// of its rectangles. A world without this service is walkable everywhere.
//
//   world.services().Set(std::make_unique<NavMesh>()).AddArea({-50, -50}, {50, 50});

#include <vector>

#include "platform/math.hpp"

namespace gw {

class NavMesh {
 public:
  struct Area {
    Vec2 min;  // (x, z)
    Vec2 max;
  };

  void AddArea(Vec2 min, Vec2 max) {
    areas_.push_back({{std::min(min.x, max.x), std::min(min.y, max.y)},
                      {std::max(min.x, max.x), std::max(min.y, max.y)}});
  }
  void Clear() noexcept { areas_.clear(); }
  [[nodiscard]] const std::vector<Area>& areas() const noexcept { return areas_; }

  // True when the point lies over a walkable rectangle (or none is defined).
  [[nodiscard]] bool Contains(Vec3 p) const noexcept;
  // The nearest walkable point to p at p's height (p itself when walkable).
  [[nodiscard]] Vec3 ClosestPoint(Vec3 p) const noexcept;

 private:
  std::vector<Area> areas_;
};

}  // namespace gw
