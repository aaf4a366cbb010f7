/*
 * Tests and clamps points on x and z alone, with the y of an area's corners holding world z.
 */
#include "platform/ai/nav_mesh.hpp"

#include <limits>

namespace gw {

bool NavMesh::Contains(Vec3 p) const noexcept {
  if (areas_.empty()) return true;
  for (const Area& a : areas_)
    if (p.x >= a.min.x && p.x <= a.max.x && p.z >= a.min.y && p.z <= a.max.y) return true;
  return false;
}

Vec3 NavMesh::ClosestPoint(Vec3 p) const noexcept {
  if (areas_.empty()) return p;
  Vec3 best = p;
  float bestSq = std::numeric_limits<float>::max();
  for (const Area& a : areas_) {
    // Clamping each axis gives the rectangle's nearest point: x 12 against 0..10 becomes 10, a
    // squared distance of 4.
    Vec3 q{Clamp(p.x, a.min.x, a.max.x), p.y, Clamp(p.z, a.min.y, a.max.y)};
    float dx = q.x - p.x, dz = q.z - p.z;
    float sq = dx * dx + dz * dz;
    if (sq < bestSq) {
      bestSq = sq;
      best = q;
      if (sq == 0.f) break;
    }
  }
  return best;
}

}  // namespace gw
