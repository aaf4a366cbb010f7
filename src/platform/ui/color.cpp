/*
 * Converts colours between RGB and hue, saturation and value, and compares them within a
 * tolerance. Hue is one turn split into six sectors, and both conversions use the same numbering,
 * so they must change together.
 */
#include "platform/ui/color.hpp"

#include <algorithm>
#include <cmath>

namespace gw {

Color ColorFromHSV(float hue, float saturation, float value) noexcept {
  float h = hue - std::floor(hue);  // wrap into [0, 1)
  float s = std::clamp(saturation, 0.f, 1.f);
  float v = std::clamp(value, 0.f, 1.f);
  if (s <= 0.f) return {v, v, v, 1.f};
  float scaled = h * 6.f;
  // Rounding can lift a tiny negative hue to exactly 1, making scaled 6; the remainder brings it
  // back to sector 0.
  int sector = static_cast<int>(scaled) % 6;
  float f = scaled - std::floor(scaled);
  float p = v * (1.f - s);
  float q = v * (1.f - s * f);
  float t = v * (1.f - s * (1.f - f));
  // Hue 0.5 with full saturation and value gives scaled 3, f 0, p 0 and q 1, so sector 3 returns
  // cyan (0, 1, 1).
  switch (sector) {
    case 0:
      return {v, t, p, 1.f};
    case 1:
      return {q, v, p, 1.f};
    case 2:
      return {p, v, t, 1.f};
    case 3:
      return {p, q, v, 1.f};
    case 4:
      return {t, p, v, 1.f};
    default:
      return {v, p, q, 1.f};
  }
}

void ColorToHSV(const Color& c, float& hue, float& saturation, float& value) noexcept {
  float mx = std::max({c.r, c.g, c.b});
  float mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  value = mx;
  // Black has no largest channel to divide by, so its saturation is 0.
  saturation = mx > 0.f ? d / mx : 0.f;
  if (d <= 0.f) {
    hue = 0.f;
    return;
  }
  float h;
  if (mx == c.r) {
    h = (c.g - c.b) / d;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, moved to 5.5, hue about
    // 0.917.
    if (h < 0.f) h += 6.f;
  } else if (mx == c.g) {
    h = (c.b - c.r) / d + 2.f;
  } else {
    h = (c.r - c.g) / d + 4.f;
  }
  hue = h / 6.f;
}

bool ApproximatelyEqual(const Color& a, const Color& b, float epsilon) noexcept {
  return std::fabs(a.r - b.r) <= epsilon && std::fabs(a.g - b.g) <= epsilon &&
         std::fabs(a.b - b.b) <= epsilon && std::fabs(a.a - b.a) <= epsilon;
}

}  // namespace gw
