#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace gw {

float Slider::normalizedValue() const noexcept {
  if (min_ == max_) return 0.f;
  float n = (value_ - min_) / (max_ - min_);
  return std::clamp(n, 0.f, 1.f);
}

float Slider::ClampRound(float v) const noexcept {
  if (std::isnan(v)) v = min_;  // a bad computation must not poison the value
  // Below min gives min, else above max gives max (a reversed range, met while a
  // range is being set up one end at a time, resolves to min for low values).
  if (v < min_) {
    v = min_;
  } else if (v > max_) {
    v = max_;
  }
  if (whole_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float next = ClampRound(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (min_ == v) return;
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (max_ == v) return;
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  if (whole_ == v) return;
  whole_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetNormalizedValue(float fraction) {
  Set(min_ + (max_ - min_) * std::clamp(fraction, 0.f, 1.f), true);
}

}  // namespace gw
