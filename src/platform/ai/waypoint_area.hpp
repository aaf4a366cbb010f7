#pragma once

// A waypoint area of the character kit: an ordered list of waypoints, each with a
// position in world space. Walkers of the area walk from one waypoint to the next.

#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace gw {

struct Waypoint {
  Vec3 position{0.f};
};

class WaypointArea : public Component {
 public:
  std::vector<Waypoint> waypoints;

  [[nodiscard]] int count() const noexcept { return static_cast<int>(waypoints.size()); }
};

}  // namespace gw
