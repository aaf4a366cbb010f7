#include "platform/math.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace gw {

namespace {
float Wrap360(float deg) noexcept {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Vec3 EulerAngles(Quat q) noexcept {
  // Inverse of Euler(): the matrix is Ry * Rx * Rz. glm matrices are column-major,
  // so element (row r, column c) is m[c][r].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int r, int c) { return m[c][r]; };
  float sinX = Clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sinX) * kRad2Deg;
  float y, z;
  if (std::fabs(sinX) > 0.99999f) {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    y = std::atan2(-at(2, 0), at(0, 0)) * kRad2Deg;
    z = 0.f;
  } else {
    y = std::atan2(at(0, 2), at(2, 2)) * kRad2Deg;
    z = std::atan2(at(1, 0), at(1, 1)) * kRad2Deg;
  }
  return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) noexcept {
  Vec3 f = Normalized(forward);
  if (SqrMagnitude(f) == 0.f) return kIdentity;
  Vec3 r = Cross(up, f);
  if (SqrMagnitude(r) < 1e-10f) {
    // Forward parallel to up: pick any right vector perpendicular to forward.
    r = Cross(Vec3{0, 0, 1}, f);
    if (SqrMagnitude(r) < 1e-10f) r = Cross(Vec3{1, 0, 0}, f);
  }
  r = Normalized(r);
  Vec3 u = Cross(f, r);
  glm::mat3 m{r, u, f};
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace gw
