#pragma once

// An RGBA colour with float channels in 0..1, as the interface toolkit uses them.

namespace gw {

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr Color() noexcept = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) noexcept
      : r(red), g(green), b(blue), a(alpha) {}

  bool operator==(const Color&) const = default;

  static constexpr Color white() noexcept { return {1, 1, 1, 1}; }
  static constexpr Color black() noexcept { return {0, 0, 0, 1}; }
  static constexpr Color clear() noexcept { return {0, 0, 0, 0}; }
  static constexpr Color red() noexcept { return {1, 0, 0, 1}; }
  static constexpr Color green() noexcept { return {0, 1, 0, 1}; }
  static constexpr Color blue() noexcept { return {0, 0, 1, 1}; }
  static constexpr Color yellow() noexcept { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() noexcept { return {0.5f, 0.5f, 0.5f, 1}; }
};

// The colour of hue, saturation and value (each 0..1, hue wrapping), alpha 1.
[[nodiscard]] Color ColorFromHSV(float hue, float saturation, float value) noexcept;
// Hue, saturation and value (each 0..1) of a colour; alpha is ignored.
void ColorToHSV(const Color& c, float& hue, float& saturation, float& value) noexcept;
// True when every channel differs by at most epsilon.
[[nodiscard]] bool ApproximatelyEqual(const Color& a, const Color& b,
                                      float epsilon = 1e-4f) noexcept;

}  // namespace gw
