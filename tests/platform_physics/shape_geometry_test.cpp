// The shape routines against slow references: a ray or swept sphere marched in small
// steps with a plain containment / overlap test, and contacts checked by moving the
// shapes apart by the reported depth. Seeded random shapes of every kind.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/physics/collider_shape.hpp"

namespace gw {
namespace {

class ShapeGeometry : public ::testing::Test {
 protected:
  std::mt19937 rng{4242u};
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  Vec3 Dir() {
    for (;;) {
      Vec3 v{U(-1, 1), U(-1, 1), U(-1, 1)};
      if (SqrMagnitude(v) > 0.01f && SqrMagnitude(v) <= 1.f) return v / Magnitude(v);
    }
  }
  WorldShape Random(int kind) {
    WorldShape s;
    s.center = {U(-1, 1), U(-1, 1), U(-1, 1)};
    if (kind == 0) {
      s.kind = ShapeKind::Box;
      s.rotation = Euler(U(0, 360), U(0, 360), U(0, 360));
      s.halfExtents = {U(0.2f, 3), U(0.2f, 3), U(0.2f, 3)};
    } else if (kind == 1) {
      s.kind = ShapeKind::Sphere;
      s.radius = U(0.2f, 3);
    } else {
      s.kind = ShapeKind::Capsule;
      s.radius = U(0.2f, 1.5f);
      Vec3 half = Dir() * U(0, 2.5f);
      s.p0 = s.center - half;
      s.p1 = s.center + half;
    }
    return s;
  }
  static bool Inside(const WorldShape& s, Vec3 p) {
    return Distance(geom::ClosestPoint(s, p), p) < 1e-5f;
  }

  // First t in [0, maxT] where pred holds, marched in steps and refined by bisection;
  // negative when it never holds at a sample.
  template <class Pred>
  static float March(Pred&& pred, float maxT) {
    const float step = 0.004f;
    if (pred(0.f)) return 0.f;
    for (float t = step; t <= maxT; t += step) {
      if (!pred(t)) continue;
      float lo = t - step, hi = t;
      for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) * 0.5f;
        (pred(mid) ? hi : lo) = mid;
      }
      return hi;
    }
    return -1.f;
  }
};

TEST_F(ShapeGeometry, RaysAndSweepsMeetTheSurfaceWhereMarchingDoes) {
  int compared = 0, grazing = 0;
  for (int i = 0; i < 900; ++i) {
    WorldShape s = Random(i % 3);
    // From 8 units out towards a point near the shape.
    Vec3 o = s.center + Dir() * 8.f;
    Vec3 d = Normalized(s.center + Vec3{U(-3, 3), U(-3, 3), U(-3, 3)} - o);
    float radius = i % 2 ? 0.f : U(0.1f, 1.5f);
    auto pred = [&](float t) {
      Vec3 p = o + d * t;
      return radius > 0 ? geom::OverlapSphere(s, p, radius) : Inside(s, p);
    };
    if (pred(0.f)) continue;  // starting inside or overlapping: not hit by definition
    float ref = March(pred, 20.f);
    ShapeHit h;
    bool hit = radius > 0 ? geom::SphereCastShape(o, radius, d, 20.f, s, h)
                          : geom::RayShape(o, d, 20.f, s, h);
    if (ref >= 0.f) {
      ++compared;
      ASSERT_TRUE(hit) << i;
      EXPECT_NEAR(h.distance, ref, 2e-3f) << i << " kind " << int(s.kind) << " r " << radius;
      // The contact point lies on the surface, the normal points out of the shape.
      EXPECT_LT(Distance(geom::ClosestPoint(s, h.point), h.point), 1e-3f) << i;
      EXPECT_NEAR(Magnitude(h.normal), 1.f, 1e-3f) << i;
      EXPECT_FALSE(Inside(s, h.point + h.normal * 0.01f)) << i;
    } else if (hit) {
      ++grazing;  // a chord thinner than the marching step
      EXPECT_LT(Distance(geom::ClosestPoint(s, h.point), h.point), 1e-3f) << i;
    }
  }
  EXPECT_GT(compared, 300);
  EXPECT_LT(grazing, 10);
}

TEST_F(ShapeGeometry, BoxSweepsStopWhereMarchingFindsTheFirstOverlap) {
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    WorldShape s = Random(i % 3);
    Vec3 h{U(0.1f, 1.5f), U(0.1f, 1.5f), U(0.1f, 1.5f)};
    Quat rot = Euler(U(0, 360), U(0, 360), U(0, 360));
    Vec3 o = s.center + Dir() * 8.f;
    Vec3 d = Normalized(s.center + Vec3{U(-3, 3), U(-3, 3), U(-3, 3)} - o);
    auto pred = [&](float t) { return geom::OverlapBox(s, o + d * t, h, rot); };
    if (pred(0.f)) continue;
    float ref = March(pred, 20.f);
    ShapeHit hit;
    bool got = geom::BoxCastShape(o, h, rot, d, 20.f, s, hit);
    if (ref < 0.f) continue;  // grazing sweeps may go either way within the step
    ++compared;
    ASSERT_TRUE(got) << i;
    // The same tolerance as the other sweeps: marching itself is only that exact.
    EXPECT_NEAR(hit.distance, ref, 2e-3f) << i << " kind " << int(s.kind);
    // Never reported beyond the first touch, and touching there.
    EXPECT_TRUE(geom::OverlapBox(s, o + d * (hit.distance + 2e-3f), h, rot)) << i;
    EXPECT_LT(Distance(geom::ClosestPoint(s, hit.point), hit.point), 1e-3f) << i;
  }
  EXPECT_GT(compared, 200);
}

TEST_F(ShapeGeometry, ContactsSeparateByTheirDepthAndNoLess) {
  int checked = 0;
  for (int i = 0; i < 900; ++i) {
    WorldShape b = Random(i % 3);
    // a: a sphere or capsule (their overlap with anything has an independent test).
    WorldShape a = Random(1 + (i / 3) % 2);
    a.center = b.center + Dir() * U(0, 3);
    if (a.kind == ShapeKind::Capsule) {
      Vec3 half = (a.p1 - a.p0) * 0.5f;
      a.p0 = a.center - half;
      a.p1 = a.center + half;
    }
    auto overlaps = [&](const WorldShape& x) {
      if (x.kind == ShapeKind::Sphere) return geom::OverlapSphere(b, x.center, x.radius);
      // Capsule against b: sample spheres along the segment.
      for (int k = 0; k <= 64; ++k)
        if (geom::OverlapSphere(b, x.p0 + (x.p1 - x.p0) * (float(k) / 64), x.radius)) return true;
      return false;
    };
    auto moved = [&](float by, Vec3 n) {
      WorldShape x = a;
      x.center += n * by;
      x.p0 += n * by;
      x.p1 += n * by;
      return x;
    };
    ShapeContact c;
    bool touching = geom::Contact(a, b, 0.f, c);
    if (!touching) {
      EXPECT_FALSE(overlaps(moved(-1e-3f, Vec3{0, 0, 0}))) << i;
      continue;
    }
    if (c.depth < 0.02f) continue;
    ++checked;
    EXPECT_NEAR(Magnitude(c.normal), 1.f, 1e-3f) << i;
    EXPECT_FALSE(overlaps(moved(c.depth + 2e-3f, c.normal)))
        << i << " kinds " << int(a.kind) << int(b.kind);
    // The depth is the least travel, except for a capsule whose axis passes through a
    // box: there it is the least travel along the box's axes (an upper bound).
    bool deepInBox =
        a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Box && c.depth >= a.radius;
    if (!deepInBox) {
      EXPECT_TRUE(overlaps(moved(c.depth - 1e-2f, c.normal)))
          << i << " kinds " << int(a.kind) << int(b.kind);
    }
  }
  EXPECT_GT(checked, 300);
}

TEST_F(ShapeGeometry, BoxBoxContactsSeparateByTheirDepth) {
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    WorldShape a = Random(0), b = Random(0);
    a.center = b.center + Dir() * U(0, 3);
    ShapeContact c;
    if (!geom::Contact(a, b, 0.f, c) || c.depth < 0.02f) continue;
    ++checked;
    WorldShape x = a;
    x.center += c.normal * (c.depth + 2e-3f);
    EXPECT_FALSE(geom::OverlapBox(x, b.center, b.halfExtents, b.rotation)) << i;
    // No corner of one inside the other.
    for (int k = 0; k < 8; ++k) {
      Vec3 corner{k & 1 ? 1.f : -1.f, k & 2 ? 1.f : -1.f, k & 4 ? 1.f : -1.f};
      EXPECT_FALSE(Inside(b, x.center + x.rotation * (corner * x.halfExtents * 0.999f))) << i;
      EXPECT_FALSE(Inside(x, b.center + b.rotation * (corner * b.halfExtents * 0.999f))) << i;
    }
    // Face normals are preferred to an edge axis unless that one is 5 % shorter, so the
    // least travel is at least depth / 1.05; anything shorter leaves them overlapping.
    x.center = a.center + c.normal * (c.depth / 1.05f - 2e-3f);
    EXPECT_TRUE(geom::OverlapBox(x, b.center, b.halfExtents, b.rotation)) << i;
  }
  EXPECT_GT(checked, 100);
}

// The separating-axis test written out for any two boxes: every axis normalised and
// both boxes projected on it, the axis of least overlap kept (an edge axis only when
// clearly less), so that unturned boxes can be checked against it to the bit.
bool PlainBoxSat(const WorldShape& a, const WorldShape& b, float margin, Vec3& normal,
                 float& depth) {
  Vec3 axes[15];
  Vec3 A[3], B[3];
  for (int i = 0; i < 3; ++i) {
    Vec3 unit{0, 0, 0};
    unit[i] = 1.f;
    A[i] = a.rotation * unit;
    B[i] = b.rotation * unit;
    axes[i] = A[i];
    axes[3 + i] = B[i];
  }
  for (int i = 0; i < 9; ++i) axes[6 + i] = Cross(A[i / 3], B[i % 3]);
  depth = geom::kInfinity;
  normal = {0, 1, 0};
  bool onFace = true;
  for (int n = 0; n < 15; ++n) {
    Vec3 L = axes[n];
    if (Dot(L, L) < 1e-8f) continue;
    L /= std::sqrt(Dot(L, L));
    float reachA = 0, reachB = 0;
    for (int i = 0; i < 3; ++i) {
      reachA += std::fabs(Dot(A[i], L)) * a.halfExtents[i];
      reachB += std::fabs(Dot(B[i], L)) * b.halfExtents[i];
    }
    float dist = Dot(a.center - b.center, L);
    float overlap = reachA + reachB - std::fabs(dist);
    if (overlap < -margin) return false;
    bool face = n < 6;
    float slack = depth * 1.05f + 1e-4f;
    if (face ? (onFace ? overlap < depth : overlap < slack)
             : (onFace ? overlap * 1.05f + 1e-4f < depth : overlap < depth)) {
      depth = overlap;
      normal = dist < 0.f ? -L : L;
      onFace = face;
    }
  }
  return true;
}

TEST_F(ShapeGeometry, BoxContactsMatchThePlainSeparatingAxisTestToTheBit) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  int touching = 0;
  for (int i = 0; i < 4000; ++i) {
    WorldShape a = Random(0), b = Random(0);
    // Mostly unturned; some turned ones show the plain test is the general one.
    if (i % 8 != 7) a.rotation = b.rotation = Quat{1, 0, 0, 0};
    if (i % 7 == 0) a.rotation = Quat{1, -0.f, 0, -0.f};
    // Near, touching along an axis, or resting on a wide ground far out.
    b.center = a.center + Dir() * U(0, 5);
    if (i % 3 == 1) b.center[i % 3] = a.center[i % 3] + a.halfExtents[i % 3] + b.halfExtents[i % 3];
    if (i % 5 == 2) {
      a.center = {U(-290, 290), U(0.5f, 1.f), U(-290, 290)};
      b.center = {0, -0.5f, 0};
      b.halfExtents = {300, 0.5f, 300};
    }
    // Invalid sizes take the same way through as in the plain test.
    if (i % 13 == 0) a.halfExtents[i % 3] = std::numeric_limits<float>::quiet_NaN();
    if (i % 17 == 0) b.halfExtents[i % 3] = geom::kInfinity;
    const float margin = i % 4 == 0 ? 0.f : i % 4 == 1 ? 0.01f : 0.3f;
    Vec3 wantNormal;
    float wantDepth;
    bool want = PlainBoxSat(a, b, margin, wantNormal, wantDepth);
    ShapeContact c;
    ASSERT_EQ(geom::Contact(a, b, margin, c), want) << i;
    if (!want) continue;
    touching += wantDepth <= 0.f;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(bits(c.normal[k]), bits(wantNormal[k])) << i << " " << k;
    ASSERT_EQ(bits(c.depth), bits(wantDepth)) << i;
  }
  EXPECT_GT(touching, 50);
}

// Bounds of a box are the reach of its rotated axes, to the bit (queries and pairs
// depend on them), also for rotations that are not quite unit length.
TEST_F(ShapeGeometry, BoxBoundsAreTheReachOfTheRotatedAxes) {
  for (int i = 0; i < 2000; ++i) {
    WorldShape s = Random(0);
    if (i % 3 == 1) s.rotation = Euler(0, U(0, 360), 0);
    if (i % 3 == 2) s.rotation *= 1.f + U(-1e-3f, 1e-3f);
    if (i % 50 == 0) s.rotation = Quat{1, 0, 0, 0};
    Vec3 e{0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      Vec3 unit{0, 0, 0};
      unit[k] = 1.f;
      e += glm::abs(s.rotation * unit) * s.halfExtents[k];
    }
    Aabb box = s.bounds();
    ASSERT_EQ(box.min, s.center - e) << i;
    ASSERT_EQ(box.max, s.center + e) << i;
  }
}

// The overlap answer for triggers decides clear cases on its own: it must agree with
// the contact's answer everywhere, above all where boxes touch or nearly do.
TEST_F(ShapeGeometry, OverlapsAgreesWithTheContactOnRandomAndTouchingShapes) {
  auto contact = [](const WorldShape& a, const WorldShape& b) {
    ShapeContact c;
    return geom::Contact(a, b, 0.f, c) && c.depth >= 0.f;
  };
  auto box = [](Vec3 c, Quat r, Vec3 h) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.rotation = r;
    s.halfExtents = h;
    return s;
  };
  const float nudges[] = {0.f, 1e-7f, -1e-7f, 1e-6f, -1e-6f, 1e-4f, -1e-4f, 1e-2f, -1e-2f};
  int yes = 0, no = 0, cases = 0;
  auto check = [&](const WorldShape& a, const WorldShape& b, int i) {
    bool want = contact(a, b);
    EXPECT_EQ(geom::Overlaps(a, b), want) << i;
    EXPECT_EQ(geom::Overlaps(b, a), contact(b, a)) << i;
    (want ? yes : no) += 1;
    ++cases;
  };
  for (int i = 0; i < 3000; ++i) {
    WorldShape a = Random(0), b = Random(0);
    Vec3 ha = a.halfExtents, hb = b.halfExtents;
    Quat ra = a.rotation;
    float nudge = 1.f + nudges[i % 9];
    switch (i % 6) {
      case 0:  // anywhere near
        b.center = a.center + Dir() * U(0, 6);
        break;
      case 1: {  // face on face, same turn, slid along the face
        int k = i % 3;
        b.rotation = ra;
        Vec3 off{U(-1, 1) * (ha.x + hb.x), U(-1, 1) * (ha.y + hb.y), U(-1, 1) * (ha.z + hb.z)};
        off[k] = (ha[k] + hb[k]) * nudge * (i % 2 ? 1.f : -1.f);
        b.center = a.center + ra * off;
        break;
      }
      case 2: {  // a corner of b on a face of a
        int k = i % 3;
        Vec3 axis = ra * Vec3{k == 0 ? 1.f : 0.f, k == 1 ? 1.f : 0.f, k == 2 ? 1.f : 0.f};
        float reach = 0;
        for (int j = 0; j < 3; ++j) {
          Vec3 e{0, 0, 0};
          e[j] = 1.f;
          reach += std::fabs(Dot(b.rotation * e, axis)) * hb[j];
        }
        b.center = a.center + axis * ((ha[k] + reach) * nudge);
        break;
      }
      case 3: {  // a small turned box across the top of a wide flat ground, far out
        a = box({0, -0.5f, 0}, Quat{1, 0, 0, 0}, {300, 0.5f, 300});
        b = box({U(-299, 299), U(-1.5f, 1.5f), U(-299, 299)}, Euler(0, U(0, 360), 0),
                {0.4f, 1, 0.4f});
        if (i % 12 == 3) b.center.y = 1.f * nudge - 1.f;  // resting on the top, or nearly
        break;
      }
      case 4: {  // quaternions not quite unit, flat and zero-sized boxes
        float n = 1.f + (i % 4 == 0 ? 1e-4f : i % 4 == 1 ? 2e-3f : -5e-4f);
        a.rotation = Quat{ra.w * n, ra.x * n, ra.y * n, ra.z * n};
        if (i % 5 == 0) b.halfExtents.y = 0;
        if (i % 7 == 0) b.halfExtents = Vec3{0, 0, 0};
        b.center = a.center + Dir() * U(0, 4);
        break;
      }
      default: {  // the same pair turned about a common point: rounding moves the touch
        b.rotation = ra;
        b.center = a.center + ra * Vec3{(ha.x + hb.x) * nudge, 0, 0};
        Quat turn = Euler(U(0, 360), U(0, 360), U(0, 360));
        a.rotation = turn * a.rotation;
        b.rotation = turn * b.rotation;
        b.center = a.center + turn * (b.center - a.center);
        break;
      }
    }
    check(a, b, i);
  }
  for (int i = 0; i < 600; ++i) check(Random(i % 3), Random((i / 3) % 3), i);
  // Spheres and capsules reaching a face of a box, or nearly.
  for (int i = 0; i < 1200; ++i) {
    WorldShape b = Random(0), round = Random(1 + i % 2);
    int k = i % 3;
    Vec3 axis = b.rotation * Vec3{k == 0 ? 1.f : 0.f, k == 1 ? 1.f : 0.f, k == 2 ? 1.f : 0.f};
    Vec3 at = b.center + axis * ((b.halfExtents[k] + round.radius) * (1.f + nudges[i % 9]));
    Vec3 half = (round.p1 - round.p0) * 0.5f;
    if (round.kind == ShapeKind::Capsule && Dot(half, axis) < 0.f) half = -half;
    round.center = at + half;  // a capsule's lower end cap on the face
    round.p0 = at;
    round.p1 = at + half * 2.f;
    if (round.kind == ShapeKind::Sphere) round.center = at;
    check(round, b, i);
  }
  EXPECT_GT(yes, 1500);
  EXPECT_GT(no, 1500);
  EXPECT_EQ(cases, 4800);
}

}  // namespace
}  // namespace gw
