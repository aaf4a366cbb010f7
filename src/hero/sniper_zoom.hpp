#pragma once

// The sniper zoom slider: its value 10..70 (whole numbers) narrows the sniper camera
// state's field of view the other way round (slider 10 gives 70 degrees, 70 gives 10),
// so pushing the slider up zooms in. It starts at slider 10, field of view 70.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Slider;
class ThirdPersonCamera;

class SniperZoom : public Behaviour {
 public:
  static inline SniperZoom* instance = nullptr;

  float curFOV = 0;
  // The kit camera whose state 2 (the sniper's) this zooms.
  Ref<ThirdPersonCamera> cam;
  Ref<Slider> slider;
  float minFOV = 10;
  float maxFOV = 70;

  void Awake() override;
  void OnDestroy() override;

  // Bound to the slider.
  void ChangeZoom(float value);
  void ResetZoom();

 private:
  // The sniper state's field of view, or null without the state.
  [[nodiscard]] float* SniperFieldOfView() const;
};

}  // namespace gw
