#pragma once

// The world-space shape of one collider (box, sphere or capsule) and the geometric
// routines that queries and contacts use on it. Plain value types and free functions:
// no scene access, so the routines are testable and usable from worker code.

#include <limits>

#include "platform/math.hpp"

namespace gw {

// An axis-aligned box in world space.
struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  [[nodiscard]] Vec3 center() const noexcept { return (min + max) * 0.5f; }
  [[nodiscard]] Vec3 extents() const noexcept { return (max - min) * 0.5f; }
  [[nodiscard]] bool Overlaps(const Aabb& o) const noexcept {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  [[nodiscard]] bool Contains(const Aabb& o) const noexcept {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
           max.y >= o.max.y && max.z >= o.max.z;
  }
  [[nodiscard]] float SurfaceArea() const noexcept {
    Vec3 d = max - min;
    return 2.f * (d.x * d.y + d.y * d.z + d.z * d.x);
  }
  [[nodiscard]] static Aabb Union(const Aabb& a, const Aabb& b) noexcept {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
  }
};

enum class ShapeKind : unsigned char {
  Box,      // oriented box: center, rotation, halfExtents
  Sphere,   // center, radius
  Capsule,  // segment p0..p1 (the centres of the end caps) swept by radius
};

// A collider's shape placed in the world (scale already applied).
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  Quat rotation{1, 0, 0, 0};      // box only
  Vec3 halfExtents{0, 0, 0};      // box only
  float radius = 0;               // sphere and capsule
  Vec3 p0{0, 0, 0}, p1{0, 0, 0};  // capsule only

  [[nodiscard]] Aabb bounds() const noexcept;
};

// One ray or swept-sphere hit on a shape.
struct ShapeHit {
  float distance = 0;  // along the unit direction
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

// One contact between two shapes: normal points from b towards a (the way to push a
// out of b); depth > 0 is penetration, depth <= 0 a gap smaller than the margin.
struct ShapeContact {
  Vec3 normal{0, 1, 0};
  float depth = 0;
  Vec3 point{0, 0, 0};
};

namespace geom {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The unit vector of d for a query: false for a zero or invalid d. A d that is already
// unit length is kept as given, so results for unit inputs do not depend on a second
// rounding.
[[nodiscard]] bool QueryDirection(Vec3 d, Vec3& out) noexcept;

// Ray (unit direction) against a shape, up to maxDistance. A ray that starts inside
// the shape does not hit it.
[[nodiscard]] bool RayShape(Vec3 origin, Vec3 dir, float maxDistance, const WorldShape& s,
                            ShapeHit& out) noexcept;
// Sphere of radius r swept along the unit direction. A shape the sphere already
// overlaps at the origin is not hit. point is the contact point on the shape, normal
// the surface normal there, distance how far the sphere centre travelled.
[[nodiscard]] bool SphereCastShape(Vec3 origin, float r, Vec3 dir, float maxDistance,
                                   const WorldShape& s, ShapeHit& out) noexcept;
// Oriented box (centre c, half extents h, rotation rot) swept along the unit
// direction: advances by the gap to the shape until they touch (never further than
// the gap, so it cannot pass through). A shape the box already overlaps is not hit.
[[nodiscard]] bool BoxCastShape(Vec3 c, Vec3 h, Quat rot, Vec3 dir, float maxDistance,
                                const WorldShape& s, ShapeHit& out) noexcept;
// Closest point of the shape (surface or inside) to p.
[[nodiscard]] Vec3 ClosestPoint(const WorldShape& s, Vec3 p) noexcept;
// Whether a sphere overlaps the shape (touching counts).
[[nodiscard]] bool OverlapSphere(const WorldShape& s, Vec3 c, float r) noexcept;
// Whether an oriented box overlaps the shape (touching counts).
[[nodiscard]] bool OverlapBox(const WorldShape& s, Vec3 c, Vec3 halfExtents, Quat rot) noexcept;
// Contact of a against b when they overlap or lie closer than margin.
[[nodiscard]] bool Contact(const WorldShape& a, const WorldShape& b, float margin,
                           ShapeContact& out) noexcept;
// Whether a and b overlap or touch: always the answer of Contact(a, b, 0, c) with a
// depth of at least zero, without working out the contact (what a trigger needs).
[[nodiscard]] bool Overlaps(const WorldShape& a, const WorldShape& b) noexcept;
// Slab test of a ray against a box: entry distance (0 when starting inside) if it is
// at most maxDistance.
[[nodiscard]] bool RayAabb(Vec3 origin, Vec3 invDir, float maxDistance, const Aabb& box,
                           float& tEnter) noexcept;

}  // namespace geom
}  // namespace gw
