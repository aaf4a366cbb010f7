#pragma once

// Vectors and rotations in the engine's conventions: Y is up, Z is forward, X is
// right; Euler angles are in degrees and applied in the order Z, X, Y (roll, pitch,
// yaw), like the mainstream engine the game was designed on.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline const Quat kIdentity{1, 0, 0, 0};

[[nodiscard]] inline float Magnitude(Vec3 v) noexcept {
  return glm::length(v);
}
[[nodiscard]] inline float SqrMagnitude(Vec3 v) noexcept {
  return glm::dot(v, v);
}
[[nodiscard]] inline float Distance(Vec3 a, Vec3 b) noexcept {
  return glm::length(a - b);
}
[[nodiscard]] inline float Dot(Vec3 a, Vec3 b) noexcept {
  return glm::dot(a, b);
}
[[nodiscard]] inline Vec3 Cross(Vec3 a, Vec3 b) noexcept {
  return glm::cross(a, b);
}

// The unit vector of v, or zero for a vector too short to have a direction.
[[nodiscard]] inline Vec3 Normalized(Vec3 v) noexcept {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : Vec3{0, 0, 0};
}

[[nodiscard]] inline float Clamp(float v, float lo, float hi) noexcept {
  return std::min(std::max(v, lo), hi);
}
[[nodiscard]] inline float Clamp01(float v) noexcept {
  return Clamp(v, 0.f, 1.f);
}
[[nodiscard]] inline float Lerp(float a, float b, float t) noexcept {
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline Vec3 Lerp(Vec3 a, Vec3 b, float t) noexcept {
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) noexcept {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
[[nodiscard]] inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) noexcept {
  Vec3 d = target - current;
  float m = glm::length(d);
  if (m <= maxDistance || m == 0.f) return target;
  return current + d / m * maxDistance;
}
// The component of v along a plane with the given normal.
[[nodiscard]] inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) noexcept {
  float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / sq);
}
// Angle in degrees between two directions (0..180).
[[nodiscard]] inline float Angle(Vec3 a, Vec3 b) noexcept {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.f;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * kRad2Deg;
}

// Rotation from Euler angles in degrees (applied Z, then X, then Y).
[[nodiscard]] inline Quat Euler(Vec3 degrees) noexcept {
  Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3{1, 0, 0});
  Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3{0, 1, 0});
  Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3{0, 0, 1});
  return qy * qx * qz;
}
[[nodiscard]] inline Quat Euler(float x, float y, float z) noexcept {
  return Euler(Vec3{x, y, z});
}

// Euler angles in degrees, each in [0, 360), of a rotation built as Euler() builds it.
[[nodiscard]] Vec3 EulerAngles(Quat q) noexcept;

// A rotation looking along forward with the given up direction.
[[nodiscard]] Quat LookRotation(Vec3 forward, Vec3 up = vec3::up) noexcept;

[[nodiscard]] inline Quat AngleAxis(float degrees, Vec3 axis) noexcept {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}
[[nodiscard]] inline Quat Slerp(Quat a, Quat b, float t) noexcept {
  return glm::slerp(a, b, Clamp01(t));
}

}  // namespace gw
