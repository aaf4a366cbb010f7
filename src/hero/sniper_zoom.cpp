/*
 * Turns a slider value into the field of view of one camera state; Awake sets the slider's limits
 * and applies the first value, and later changes go through ChangeZoom.
 */
#include "hero/sniper_zoom.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/scene.hpp"
#include "platform/ui/slider.hpp"

namespace gw {

float* SniperZoom::SniperFieldOfView() const {
  ThirdPersonCamera* c = cam.get();
  // Index 2 needs at least three states; on null the callers skip the write but still update
  // curFOV.
  if (!c || c->cameraStates.size() < 3) return nullptr;
  return &c->cameraStates[2].fieldOfView;
}

void SniperZoom::Awake() {
  instance = this;
  slider = GetComponent<Slider>();
  if (!cam) cam = scene().FindObjectOfType<ThirdPersonCamera>();
  minFOV = 10;
  maxFOV = 70;
  if (Slider* s = slider.get()) {
    s->SetMinValue(10);
    s->SetMaxValue(70);
    s->SetWholeNumbers(true);
    s->SetValue(10);
    if (float* fov = SniperFieldOfView()) *fov = s->value();
    ChangeZoom(s->value());
  }
}

void SniperZoom::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SniperZoom::ChangeZoom(float value) {
  // Mirrors the value within the limits: 25 gives 70 + 10 - 25 = 55.
  const float fov = maxFOV + minFOV - value;
  if (float* f = SniperFieldOfView()) *f = fov;
  curFOV = fov;
}

void SniperZoom::ResetZoom() {
  if (float* f = SniperFieldOfView()) *f = maxFOV;
  if (slider) slider->SetValue(minFOV);
  curFOV = maxFOV;
}

}  // namespace gw
