#pragma once

// A slider: a value between minValue and maxValue, rounded to whole numbers when
// wholeNumbers is set. Every way of setting the value (and a change of range or of
// wholeNumbers) clamps and rounds it; onValueChanged(value) runs only when the value
// really changes, and never from SetValueWithoutNotify. A reversed range (min > max)
// is kept as given; a value below min then reads min, one above max reads max.

#include "platform/game_object.hpp"
#include "platform/ui/event.hpp"
#include "platform/ui/selectable.hpp"

namespace gw {

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;
  // The fill area and the handle (scene objects under the slider), as the scene sets them.
  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;

  [[nodiscard]] float minValue() const noexcept { return min_; }
  [[nodiscard]] float maxValue() const noexcept { return max_; }
  [[nodiscard]] bool wholeNumbers() const noexcept { return whole_; }
  [[nodiscard]] float value() const noexcept { return value_; }
  // The value as a fraction of the range (0 when the range is empty).
  [[nodiscard]] float normalizedValue() const noexcept;

  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float fraction);

 private:
  void Set(float v, bool notify);
  [[nodiscard]] float ClampRound(float v) const noexcept;

  float min_ = 0.f;
  float max_ = 1.f;
  bool whole_ = false;
  float value_ = 0.f;
};

}  // namespace gw
