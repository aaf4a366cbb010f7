#include "platform/physics/collider_shape.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace gw {
namespace {

constexpr float kEps = 1e-7f;

Vec3 Axis(const Quat& q, int i) noexcept {
  Vec3 e{0, 0, 0};
  e[i] = 1.f;
  return q * e;
}

// The columns of q's rotation matrix. For a finite q each equals Axis(q, i) but for
// the sign of zero components: rotating a unit vector forms the same products and
// sums, plus products with zero (which turn into invalid values only for an
// infinite or invalid q).
std::array<Vec3, 3> Columns(const Quat& q) noexcept {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {Vec3{1.f - 2.f * (yy + zz), 2.f * (xy + wz), 2.f * (xz - wy)},
          Vec3{2.f * (xy - wz), 1.f - 2.f * (xx + zz), 2.f * (yz + wx)},
          Vec3{2.f * (xz + wy), 2.f * (yz - wx), 1.f - 2.f * (xx + yy)}};
}

bool IsFinite(const Quat& q) noexcept {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Closest point of segment a..b to p, as the parameter 0..1.
float SegmentParam(Vec3 a, Vec3 b, Vec3 p) noexcept {
  Vec3 ab = b - a;
  float len2 = Dot(ab, ab);
  if (len2 < kEps) return 0.f;
  return Clamp01(Dot(p - a, ab) / len2);
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) noexcept {
  return a + (b - a) * SegmentParam(a, b, p);
}

// Closest points between segments p1..q1 and p2..q2 (Ericson, Real-Time Collision
// Detection, 5.1.9).
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) noexcept {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEps) {
    t = Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= kEps) {
      s = Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.f;
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = Clamp01(-c / a);
      } else if (t > 1.f) {
        t = 1.f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// A point in the box's local frame, and back.
Vec3 ToLocal(const WorldShape& b, Vec3 p) noexcept {
  return glm::inverse(b.rotation) * (p - b.center);
}
Vec3 ToWorld(const WorldShape& b, Vec3 p) noexcept {
  return b.center + b.rotation * p;
}

Vec3 ClampToBox(Vec3 local, Vec3 h) noexcept {
  return glm::clamp(local, -h, h);
}

// Distance from a local point to a box centred at the origin (0 inside).
float BoxDistance(Vec3 local, Vec3 h) noexcept {
  return Magnitude(local - ClampToBox(local, h));
}

// The parameter of segment a..b (local to a box of half extents h) nearest the box.
// The squared distance is piecewise quadratic in the parameter, with pieces bounded
// where the segment crosses a face plane: minimise each piece in closed form.
float SegmentBoxParam(Vec3 a, Vec3 b, Vec3 h) noexcept {
  Vec3 d = b - a;
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.f;
  cuts[n++] = 1.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) continue;
    for (float plane : {-h[i], h[i]}) {
      float t = (plane - a[i]) / d[i];
      if (t > 0.f && t < 1.f) cuts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight: insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  float bestT = 0.f, bestF = geom::kInfinity;
  auto consider = [&](float t) {
    Vec3 p = a + d * t;
    Vec3 q = p - ClampToBox(p, h);
    float f = Dot(q, q);
    if (f < bestF) {
      bestF = f;
      bestT = t;
    }
  };
  for (int k = 0; k + 1 < n; ++k) {
    float lo = cuts[k], hi = cuts[k + 1];
    consider(lo);
    if (hi - lo < 1e-9f) continue;
    // Inside this piece each axis is either within its slab or past one face.
    Vec3 mid = a + d * ((lo + hi) * 0.5f);
    float num = 0.f, den = 0.f;
    for (int i = 0; i < 3; ++i) {
      if (mid[i] > h[i] || mid[i] < -h[i]) {
        float face = mid[i] > h[i] ? h[i] : -h[i];
        num -= d[i] * (a[i] - face);
        den += d[i] * d[i];
      }
    }
    if (den > 0.f) consider(Clamp(num / den, lo, hi));
  }
  consider(cuts[n - 1]);
  return bestT;
}

bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, float& t) noexcept {
  Vec3 m = o - c;
  float cc = Dot(m, m) - r * r;
  if (cc < 0.f) return false;  // starts inside
  float b = Dot(m, d);
  if (b > 0.f) return false;
  float disc = b * b - cc;
  if (disc < 0.f) return false;
  t = std::max(0.f, -b - std::sqrt(disc));
  return t <= maxT;
}

// Ray against the open cylinder between the caps of a capsule.
bool RayCylinder(Vec3 o, Vec3 d, Vec3 p0, Vec3 p1, float r, float maxT, float& t) noexcept {
  Vec3 axis = p1 - p0;
  float len = Magnitude(axis);
  if (len < kEps) return false;
  Vec3 u = axis / len;
  Vec3 m = o - p0;
  Vec3 dp = d - u * Dot(d, u);
  Vec3 mp = m - u * Dot(m, u);
  float a = Dot(dp, dp);
  if (a < kEps) return false;  // parallel to the axis: only the caps can be hit
  float b = Dot(mp, dp);
  float c = Dot(mp, mp) - r * r;
  if (c < 0.f) return false;  // starts inside the infinite cylinder
  if (b > 0.f) return false;
  float disc = b * b - a * c;
  if (disc < 0.f) return false;
  float tc = (-b - std::sqrt(disc)) / a;
  float s = Dot(m + d * tc, u);
  if (s < 0.f || s > len) return false;
  t = std::max(0.f, tc);
  return t <= maxT;
}

bool RayCapsule(Vec3 o, Vec3 d, Vec3 p0, Vec3 p1, float r, float maxT, float& t) noexcept {
  Vec3 q = ClosestOnSegment(p0, p1, o);
  if (SqrMagnitude(o - q) < r * r) return false;  // starts inside
  bool hit = false;
  float best = maxT, ti = 0;
  if (RaySphere(o, d, p0, r, best, ti)) hit = true, best = ti;
  if (RaySphere(o, d, p1, r, best, ti)) hit = true, best = ti;
  if (RayCylinder(o, d, p0, p1, r, best, ti)) hit = true, best = ti;
  t = best;
  return hit;
}

// Slab test against a box centred at the origin; axis and sign of the entry face.
bool RayLocalBox(Vec3 o, Vec3 d, Vec3 h, float maxT, float& t, int& axis, float& sign) noexcept {
  float tEnter = -geom::kInfinity, tExit = geom::kInfinity;
  axis = -1;
  sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float inv = 1.f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    float s = -1.f;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (axis < 0 || tEnter < 0.f) return false;  // starts inside (or no entry face)
  if (tEnter > maxT) return false;
  t = tEnter;
  return true;
}

bool IsIdentity(const Quat& q) noexcept {
  return q.w == 1.f && q.x == 0.f && q.y == 0.f && q.z == 0.f;
}

// OBB against OBB by the separating axis test; fills the axis of least overlap.
bool BoxBoxSat(Vec3 ca, Quat ra, Vec3 ha, Vec3 cb, Quat rb, Vec3 hb, float margin, Vec3& normal,
               float& depth) noexcept {
  Vec3 d = ca - cb;
  float best = geom::kInfinity;
  Vec3 bestAxis{0, 1, 0};
  bool bestIsFace = true;
  // Keeps the unit axis L if it is the one of least overlap; false when it separates
  // the boxes by more than the margin.
  auto pick = [&](Vec3 L, float overlap, float dist, bool face) -> bool {
    if (overlap < -margin) return false;
    // Edge axes only win clearly, so resting faces do not flicker to an edge normal.
    bool better = face ? (bestIsFace ? overlap < best : overlap < best * 1.05f + 1e-4f)
                       : (bestIsFace ? overlap * 1.05f + 1e-4f < best : overlap < best);
    if (better) {
      best = overlap;
      bestAxis = dist < 0.f ? -L : L;
      bestIsFace = face;
    }
    return true;
  };
  // Finite and positive (an invalid one fails both tests).
  auto sized = [](Vec3 h) {
    auto ok = [](float f) { return f > 0.f && f < geom::kInfinity; };
    return ok(h.x) && ok(h.y) && ok(h.z);
  };
  if (sized(ha) && sized(hb) && IsIdentity(ra) && IsIdentity(rb)) {
    // Two unturned boxes (a car on the ground): every axis below is a unit axis, exact
    // as the general case computes it (a cross of two unit axes is the third, or
    // nothing), so each box's reach along it is exactly its half extent there and the
    // overlaps come out as the same sums, without the projections.
    const std::array<Vec3, 3> E{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    auto along = [&](Vec3 L, int k, bool face) {
      float dist = Dot(d, L);
      return pick(L, ha[k] + hb[k] - std::fabs(dist), dist, face);
    };
    // b's face axes are a's again, with the same overlaps: none can win over its equal.
    for (int i = 0; i < 3; ++i)
      if (!along(E[static_cast<std::size_t>(i)], i, true)) return false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (i != j && !along(Cross(E[static_cast<std::size_t>(i)], E[static_cast<std::size_t>(j)]),
                             3 - i - j, false))
          return false;
  } else {
    std::array<Vec3, 3> A{Axis(ra, 0), Axis(ra, 1), Axis(ra, 2)};
    std::array<Vec3, 3> B{Axis(rb, 0), Axis(rb, 1), Axis(rb, 2)};
    auto test = [&](Vec3 L, bool face) -> bool {
      float len2 = Dot(L, L);
      if (len2 < 1e-8f) return true;  // parallel edges: covered by the face axes
      L /= std::sqrt(len2);
      float pa = std::fabs(Dot(A[0], L)) * ha.x + std::fabs(Dot(A[1], L)) * ha.y +
                 std::fabs(Dot(A[2], L)) * ha.z;
      float pb = std::fabs(Dot(B[0], L)) * hb.x + std::fabs(Dot(B[1], L)) * hb.y +
                 std::fabs(Dot(B[2], L)) * hb.z;
      float dist = Dot(d, L);
      return pick(L, pa + pb - std::fabs(dist), dist, face);
    };
    for (int i = 0; i < 3; ++i)
      if (!test(A[i], true)) return false;
    for (int i = 0; i < 3; ++i)
      if (!test(B[i], true)) return false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (!test(Cross(A[i], B[j]), false)) return false;
  }
  normal = bestAxis;
  depth = best;
  return true;
}

// A box's axes as the columns of its rotation matrix, and how far from orthonormal
// they may be: a quaternion of squared length n gives n times a rotation plus
// (1 - n) times the identity, so its columns lie within 2|1 - n| (plus rounding) of
// orthonormal ones.
struct BoxFrame {
  std::array<Vec3, 3> axis;
  float slack = 0;  // bounds |M Mt - I| and 1 - the least singular value
};

bool MakeFrame(Quat q, BoxFrame& f) noexcept {
  if (IsIdentity(q)) {  // most static boxes: the unit axes, as Columns gives them
    f.axis = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    f.slack = 1e-5f;
    return true;
  }
  float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
  float off = std::fabs(1.f - n);
  if (!(off <= 1e-3f)) return false;
  f.slack = 4.f * off + 1e-5f;
  f.axis = Columns(q);
  return true;
}

// A radius r such that the ball of radius r around a point surely lies inside the box
// (r < 0 when that is not certain), from the point's coordinates y along the axes and
// the size of what they may leave over. With x = sum y_i A_i + e, every unit L has
// |x.L| <= sum |y_i||A_i.L| + |e|, and sum |A_i.L| is at least the least singular
// value: so the box's reach along L exceeds |x.L| by min(h_i - |y_i|) (1 - slack) -
// |e|. The slack also covers the rounding of y and of the point.
float DepthAt(Vec3 h, Vec3 y, float slack, float size) noexcept {
  const float room =
      std::min(std::min(h.x - std::fabs(y.x), h.y - std::fabs(y.y)), h.z - std::fabs(y.z));
  return (1.f - slack) * room - slack * size;
}

float SizeOf(Vec3 v) noexcept {
  return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// The same for the point at x from the box centre: |e| is at most slack |x|.
float CertainDepth(const BoxFrame& f, Vec3 h, Vec3 x) noexcept {
  const Vec3 y{Dot(f.axis[0], x), Dot(f.axis[1], x), Dot(f.axis[2], x)};
  return DepthAt(h, y, f.slack, SizeOf(x));
}

// True only when BoxBoxSat with no margin surely finds the boxes overlapping: a point
// is found whose ball of radius r lies inside both, so their reaches along any unit
// axis overlap by at least 2r. That test's rounding (its projections and distances,
// on the same axes: the frames' columns are its axes) is below 8 float steps of the
// sum of the sizes and the distance, so 2r has to pass 16 of them. Clear cases only;
// false leaves the answer to the exact test.
bool BoxesSurelyOverlap(const WorldShape& a, const WorldShape& b) noexcept {
  const Vec3 ha = a.halfExtents, hb = b.halfExtents;
  if (!(ha.x >= 0.f && ha.y >= 0.f && ha.z >= 0.f && hb.x >= 0.f && hb.y >= 0.f && hb.z >= 0.f))
    return false;
  BoxFrame fa, fb;
  if (!MakeFrame(a.rotation, fa) || !MakeFrame(b.rotation, fb)) return false;
  const Vec3 d = b.center - a.center;
  const float scale = SizeOf(ha) + SizeOf(hb) + SizeOf(d);
  if (!(scale < 1e18f)) return false;  // also infinite or invalid values
  const float tol = 4e-6f * scale + 1e-30f;
  // |A_i . B_j| by rows: how far each box reaches along the other's axes.
  const std::array<Vec3, 3>&A = fa.axis, &B = fb.axis;
  // Against an unturned box the products are the other's axis components.
  const bool bAligned = IsIdentity(b.rotation), aAligned = !bAligned && IsIdentity(a.rotation);
  auto row = [&](int i) {
    const Vec3 axis = A[static_cast<std::size_t>(i)];
    if (bAligned) return Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)};
    if (aAligned) return Vec3{std::fabs(B[0][i]), std::fabs(B[1][i]), std::fabs(B[2][i])};
    return Vec3{std::fabs(Dot(axis, B[0])), std::fabs(Dot(axis, B[1])), std::fabs(Dot(axis, B[2]))};
  };
  const Vec3 r0 = row(0), r1 = row(1), r2 = row(2);
  // The common point, in this box's coordinates: along each of its axes, the middle of
  // where this box and the other's reach (its centre at `to` from this one's) overlap.
  // For boxes turned alike that is the middle of their intersection.
  auto sure = [tol](const BoxFrame& fi, Vec3 hi, Vec3 to, Vec3 reach, const BoxFrame& fo, Vec3 ho) {
    const Vec3 at{Dot(fi.axis[0], to), Dot(fi.axis[1], to), Dot(fi.axis[2], to)};
    const Vec3 y = (glm::max(-hi, at - reach) + glm::min(hi, at + reach)) * 0.5f;
    if (!(DepthAt(hi, y, fi.slack, SizeOf(y)) > tol)) return false;
    const Vec3 x = fi.axis[0] * y.x + fi.axis[1] * y.y + fi.axis[2] * y.z;
    return CertainDepth(fo, ho, x - to) > tol;
  };
  return sure(fa, ha, d, Vec3{Dot(r0, hb), Dot(r1, hb), Dot(r2, hb)}, fb, hb) ||
         sure(fb, hb, -d,
              Vec3{r0.x * ha.x + r1.x * ha.y + r2.x * ha.z, r0.y * ha.x + r1.y * ha.y + r2.y * ha.z,
                   r0.z * ha.x + r1.z * ha.y + r2.z * ha.z},
              fa, ha);
}

// Sphere (centre c, radius r) against a box shape; normal from the box to the sphere.
// Without out, only whether there is a contact of depth zero or more.
bool SphereBoxContact(Vec3 c, float r, const WorldShape& box, float margin,
                      ShapeContact* out) noexcept {
  Vec3 l = ToLocal(box, c);
  Vec3 q = ClampToBox(l, box.halfExtents);
  Vec3 diff = l - q;
  float dist2 = Dot(diff, diff);
  if (dist2 > 1e-12f) {
    float dist = std::sqrt(dist2);
    if (dist - r >= margin) return false;
    if (!out) return r - dist >= 0.f;
    out->normal = box.rotation * (diff / dist);
    out->depth = r - dist;
    out->point = ToWorld(box, q);
    return true;
  }
  // Centre inside: leave through the nearest face.
  int axis = 0;
  float least = geom::kInfinity;
  for (int i = 0; i < 3; ++i) {
    float gap = box.halfExtents[i] - std::fabs(l[i]);
    if (gap < least) {
      least = gap;
      axis = i;
    }
  }
  if (!out) return r + least >= 0.f;
  Vec3 n{0, 0, 0};
  n[axis] = l[axis] < 0.f ? -1.f : 1.f;
  out->normal = box.rotation * n;
  out->depth = r + least;
  out->point = c;
  return true;
}

// Capsule segment a..b (world) with radius r against a box shape; without out, as for
// the sphere.
bool CapsuleBoxContact(Vec3 a, Vec3 b, float r, const WorldShape& box, float margin,
                       ShapeContact* out) noexcept {
  Vec3 la = ToLocal(box, a), lb = ToLocal(box, b);
  float t = SegmentBoxParam(la, lb, box.halfExtents);
  Vec3 lq = la + (lb - la) * t;
  if (BoxDistance(lq, box.halfExtents) > 1e-6f)
    return SphereBoxContact(ToWorld(box, lq), r, box, margin, out);
  // The segment passes through the box: push out along the box axis that needs the
  // least travel for the whole segment.
  float least = geom::kInfinity;
  Vec3 n{0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    float lo = std::min(la[i], lb[i]), hi = std::max(la[i], lb[i]);
    float up = box.halfExtents[i] - lo + r;    // travel along +axis
    float down = hi + box.halfExtents[i] + r;  // travel along -axis
    if (up < least) {
      least = up;
      n = Vec3{0, 0, 0};
      n[i] = 1.f;
    }
    if (down < least) {
      least = down;
      n = Vec3{0, 0, 0};
      n[i] = -1.f;
    }
  }
  if (!out) return least >= 0.f;
  out->normal = box.rotation * n;
  out->depth = least;
  out->point = ToWorld(box, lq);
  return true;
}

bool SphereSphereContact(Vec3 ca, float ra, Vec3 cb, float rb, float margin,
                         ShapeContact& out) noexcept {
  Vec3 d = ca - cb;
  float dist = Magnitude(d);
  if (dist - ra - rb >= margin) return false;
  out.normal = dist > 1e-6f ? d / dist : Vec3{0, 1, 0};
  out.depth = ra + rb - dist;
  out.point = cb + out.normal * (rb - std::max(out.depth, 0.f) * 0.5f);
  return true;
}

// A and B as segments (a sphere is a segment of length 0).
void AsSegment(const WorldShape& s, Vec3& p0, Vec3& p1) noexcept {
  if (s.kind == ShapeKind::Capsule) {
    p0 = s.p0;
    p1 = s.p1;
  } else {
    p0 = p1 = s.center;
  }
}

}  // namespace

Aabb WorldShape::bounds() const noexcept {
  switch (kind) {
    case ShapeKind::Box: {
      // The matrix columns give the rotated axes' exact values (the absolute values
      // drop the sign of zeros) at a third of the work.
      const std::array<Vec3, 3> axes =
          IsFinite(rotation)
              ? Columns(rotation)
              : std::array<Vec3, 3>{Axis(rotation, 0), Axis(rotation, 1), Axis(rotation, 2)};
      Vec3 e{0, 0, 0};
      for (std::size_t i = 0; i < 3; ++i) e += glm::abs(axes[i]) * halfExtents[static_cast<int>(i)];
      return {center - e, center + e};
    }
    case ShapeKind::Sphere:
      return {center - Vec3{radius}, center + Vec3{radius}};
    case ShapeKind::Capsule:
      return {glm::min(p0, p1) - Vec3{radius}, glm::max(p0, p1) + Vec3{radius}};
  }
  return {};
}

namespace geom {

bool QueryDirection(Vec3 d, Vec3& out) noexcept {
  float len = Magnitude(d);
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  out = std::fabs(len - 1.f) <= 1e-6f ? d : d / len;
  return true;
}

bool RayAabb(Vec3 origin, Vec3 invDir, float maxDistance, const Aabb& box, float& tEnter) noexcept {
  float t0 = 0.f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::isinf(invDir[i])) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float a = (box.min[i] - origin[i]) * invDir[i];
    float b = (box.max[i] - origin[i]) * invDir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  tEnter = t0;
  return true;
}

bool RayShape(Vec3 origin, Vec3 dir, float maxDistance, const WorldShape& s,
              ShapeHit& out) noexcept {
  float t = 0;
  switch (s.kind) {
    case ShapeKind::Sphere:
      if (!RaySphere(origin, dir, s.center, s.radius, maxDistance, t)) return false;
      out.distance = t;
      out.point = origin + dir * t;
      out.normal = Normalized(out.point - s.center);
      return true;
    case ShapeKind::Capsule: {
      if (!RayCapsule(origin, dir, s.p0, s.p1, s.radius, maxDistance, t)) return false;
      out.distance = t;
      out.point = origin + dir * t;
      out.normal = Normalized(out.point - ClosestOnSegment(s.p0, s.p1, out.point));
      return true;
    }
    case ShapeKind::Box: {
      // Unturned boxes (most buildings) skip the change of frame.
      const bool aligned = s.rotation == Quat{1, 0, 0, 0};
      Quat inv = aligned ? s.rotation : glm::inverse(s.rotation);
      Vec3 lo = aligned ? origin - s.center : inv * (origin - s.center);
      Vec3 ld = aligned ? dir : inv * dir;
      int axis = 0;
      float sign = 0;
      if (!RayLocalBox(lo, ld, s.halfExtents, maxDistance, t, axis, sign)) return false;
      Vec3 n{0, 0, 0};
      n[axis] = sign;
      out.distance = t;
      out.point = origin + dir * t;
      out.normal = aligned ? n : s.rotation * n;
      return true;
    }
  }
  return false;
}

bool SphereCastShape(Vec3 origin, float r, Vec3 dir, float maxDistance, const WorldShape& s,
                     ShapeHit& out) noexcept {
  if (OverlapSphere(s, origin, r)) return false;
  float t = 0;
  Vec3 hitCentre{0, 0, 0};
  switch (s.kind) {
    case ShapeKind::Sphere:
      if (!RaySphere(origin, dir, s.center, s.radius + r, maxDistance, t)) return false;
      break;
    case ShapeKind::Capsule:
      if (!RayCapsule(origin, dir, s.p0, s.p1, s.radius + r, maxDistance, t)) return false;
      break;
    case ShapeKind::Box: {
      // The swept sphere meets the box where the ray meets the box rounded by r: the
      // union of the box grown by r along each axis and the twelve edge capsules.
      Quat inv = glm::inverse(s.rotation);
      Vec3 lo = inv * (origin - s.center), ld = inv * dir;
      Vec3 h = s.halfExtents;
      bool hit = false;
      float best = maxDistance, ti = 0;
      for (int i = 0; i < 3; ++i) {
        Vec3 g = h;
        g[i] += r;
        int axis = 0;
        float sign = 0;
        if (RayLocalBox(lo, ld, g, best, ti, axis, sign)) hit = true, best = ti;
      }
      for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2)
          for (int sk = -1; sk <= 1; sk += 2) {
            Vec3 a{0, 0, 0}, b{0, 0, 0};
            a[i] = -h[i];
            b[i] = h[i];
            a[j] = b[j] = sj * h[j];
            a[k] = b[k] = sk * h[k];
            if (RayCapsule(lo, ld, a, b, r, best, ti)) hit = true, best = ti;
          }
      }
      if (!hit) return false;
      t = best;
      break;
    }
  }
  hitCentre = origin + dir * t;
  Vec3 p = ClosestPoint(s, hitCentre);
  Vec3 n = Normalized(hitCentre - p);
  if (SqrMagnitude(n) < 0.5f) n = -dir;
  out.distance = t;
  out.point = p;
  out.normal = n;
  return true;
}

namespace {
// A lower bound of the gap between a box and a shape (<= 0 when they touch), with the
// direction from the shape towards the box along which it was measured.
float Gap(const WorldShape& box, const WorldShape& s, Vec3& normal) noexcept {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 q = ClosestPoint(box, s.center);
      Vec3 d = q - s.center;
      float m = Magnitude(d);
      normal = m > 1e-6f ? d / m : Vec3{0, 1, 0};
      return m - s.radius;
    }
    case ShapeKind::Capsule: {
      Vec3 la = ToLocal(box, s.p0), lb = ToLocal(box, s.p1);
      float t = SegmentBoxParam(la, lb, box.halfExtents);
      Vec3 lq = la + (lb - la) * t;
      Vec3 d = ClampToBox(lq, box.halfExtents) - lq;
      float m = Magnitude(d);
      normal = m > 1e-6f ? box.rotation * (d / m) : Vec3{0, 1, 0};
      return m - s.radius;
    }
    case ShapeKind::Box: {
      // The widest gap along the separating axes of two boxes.
      std::array<Vec3, 3> A{Axis(box.rotation, 0), Axis(box.rotation, 1), Axis(box.rotation, 2)};
      std::array<Vec3, 3> B{Axis(s.rotation, 0), Axis(s.rotation, 1), Axis(s.rotation, 2)};
      Vec3 d = box.center - s.center;
      float best = -kInfinity;
      auto test = [&](Vec3 L) {
        float len2 = Dot(L, L);
        if (len2 < 1e-8f) return;
        L /= std::sqrt(len2);
        float pa = std::fabs(Dot(A[0], L)) * box.halfExtents.x +
                   std::fabs(Dot(A[1], L)) * box.halfExtents.y +
                   std::fabs(Dot(A[2], L)) * box.halfExtents.z;
        float pb = std::fabs(Dot(B[0], L)) * s.halfExtents.x +
                   std::fabs(Dot(B[1], L)) * s.halfExtents.y +
                   std::fabs(Dot(B[2], L)) * s.halfExtents.z;
        float dist = Dot(d, L);
        float gap = std::fabs(dist) - pa - pb;
        if (gap > best) {
          best = gap;
          normal = dist < 0.f ? -L : L;
        }
      };
      for (int i = 0; i < 3; ++i) test(A[i]);
      for (int i = 0; i < 3; ++i) test(B[i]);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Cross(A[i], B[j]));
      return best;
    }
  }
  return 0.f;
}
}  // namespace

bool BoxCastShape(Vec3 c, Vec3 h, Quat rot, Vec3 dir, float maxDistance, const WorldShape& s,
                  ShapeHit& out) noexcept {
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = c;
  box.rotation = rot;
  box.halfExtents = h;
  Vec3 n{0, 1, 0};
  float gap = Gap(box, s, n);
  if (gap <= 0.f) return false;  // already touching
  // The gap is convex along the sweep, so a step of the gap, or of the secant through
  // the last two samples (which meets zero before the gap does), never passes the
  // first touch; once the gap grows again the box is passing by.
  float t = 0.f, step = gap;
  for (int i = 0; i < 64; ++i) {
    float next = t + step;
    if (!(next <= maxDistance)) return false;
    box.center = c + dir * next;
    Vec3 nn = n;
    float g = Gap(box, s, nn);
    if (g <= 0.f) {
      // Rounding carried it a hair too far: settle between the two samples.
      float lo = t, hi = next;
      for (int k = 0; k < 24; ++k) {
        float mid = (lo + hi) * 0.5f;
        box.center = c + dir * mid;
        Vec3 m = n;
        if (Gap(box, s, m) > 0.f) {
          lo = mid;
          n = m;
        } else {
          hi = mid;
        }
      }
      t = lo;
      gap = 0.f;
      break;
    }
    if (!(g < gap)) return false;
    float slope = (gap - g) / (next - t);
    t = next;
    gap = g;
    n = nn;
    if (gap <= 1e-6f) break;
    step = std::max(gap, gap / slope);
    if (step <= 1e-6f * (1.f + t)) break;
  }
  if (gap > 1e-4f) return false;  // an extreme graze that never closes in
  box.center = c + dir * t;
  out.distance = t;
  out.normal = n;
  out.point = ClosestPoint(s, ClosestPoint(box, ClosestPoint(s, box.center)));
  return true;
}

Vec3 ClosestPoint(const WorldShape& s, Vec3 p) noexcept {
  switch (s.kind) {
    case ShapeKind::Box:
      return ToWorld(s, ClampToBox(ToLocal(s, p), s.halfExtents));
    case ShapeKind::Sphere: {
      Vec3 d = p - s.center;
      float m = Magnitude(d);
      return m <= s.radius ? p : s.center + d / m * s.radius;
    }
    case ShapeKind::Capsule: {
      Vec3 q = ClosestOnSegment(s.p0, s.p1, p);
      Vec3 d = p - q;
      float m = Magnitude(d);
      return m <= s.radius ? p : q + d / m * s.radius;
    }
  }
  return p;
}

bool OverlapSphere(const WorldShape& s, Vec3 c, float r) noexcept {
  Vec3 q = ClosestPoint(s, c);
  return SqrMagnitude(q - c) <= r * r;
}

bool OverlapBox(const WorldShape& s, Vec3 c, Vec3 halfExtents, Quat rot) noexcept {
  WorldShape box;
  box.kind = ShapeKind::Box;
  box.center = c;
  box.rotation = rot;
  box.halfExtents = halfExtents;
  switch (s.kind) {
    case ShapeKind::Box: {
      Vec3 n;
      float depth;
      return BoxBoxSat(s.center, s.rotation, s.halfExtents, c, rot, halfExtents, 0.f, n, depth);
    }
    case ShapeKind::Sphere:
      return OverlapSphere(box, s.center, s.radius);
    case ShapeKind::Capsule: {
      Vec3 la = ToLocal(box, s.p0), lb = ToLocal(box, s.p1);
      float t = SegmentBoxParam(la, lb, halfExtents);
      return BoxDistance(la + (lb - la) * t, halfExtents) <= s.radius;
    }
  }
  return false;
}

bool Contact(const WorldShape& a, const WorldShape& b, float margin, ShapeContact& out) noexcept {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
    Vec3 n;
    float depth;
    if (!BoxBoxSat(a.center, a.rotation, a.halfExtents, b.center, b.rotation, b.halfExtents, margin,
                   n, depth))
      return false;
    out.normal = n;
    out.depth = depth;
    out.point = (ClosestPoint(b, a.center) + ClosestPoint(a, b.center)) * 0.5f;
    return true;
  }
  if (a.kind == ShapeKind::Box) {
    // Solve b against a, then turn the normal round.
    if (!Contact(b, a, margin, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  if (b.kind == ShapeKind::Box) {
    if (a.kind == ShapeKind::Sphere) return SphereBoxContact(a.center, a.radius, b, margin, &out);
    return CapsuleBoxContact(a.p0, a.p1, a.radius, b, margin, &out);
  }
  // Spheres and capsules: closest points of their segments.
  Vec3 a0, a1, b0, b1, ca, cb;
  AsSegment(a, a0, a1);
  AsSegment(b, b0, b1);
  ClosestSegmentSegment(a0, a1, b0, b1, ca, cb);
  return SphereSphereContact(ca, a.radius, cb, b.radius, margin, out);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) noexcept {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
    if (BoxesSurelyOverlap(a, b)) return true;
    Vec3 n;
    float depth;
    return BoxBoxSat(a.center, a.rotation, a.halfExtents, b.center, b.rotation, b.halfExtents, 0.f,
                     n, depth) &&
           depth >= 0.f;
  }
  if (a.kind == ShapeKind::Box || b.kind == ShapeKind::Box) {
    // The contact solves the round shape against the box either way round.
    const WorldShape& box = a.kind == ShapeKind::Box ? a : b;
    const WorldShape& round = a.kind == ShapeKind::Box ? b : a;
    if (round.kind == ShapeKind::Sphere)
      return SphereBoxContact(round.center, round.radius, box, 0.f, nullptr);
    return CapsuleBoxContact(round.p0, round.p1, round.radius, box, 0.f, nullptr);
  }
  ShapeContact c;
  return Contact(a, b, 0.f, c) && c.depth >= 0.f;
}

}  // namespace geom
}  // namespace gw
