#include "vehicles/display_car.hpp"

#include "platform/world.hpp"

namespace gw {

void DisplayCar::Awake() {
  instance = this;
}

void DisplayCar::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DisplayCar::SetCarTexts(std::string_view marca, std::string_view modelo, bool empty) {
  if (marcTMP) marcTMP->SetText(empty ? std::string_view{} : marca);
  if (modelTMP) modelTMP->SetText(empty ? std::string_view{} : modelo);
  if (displayRoutine) StopSequence(displayRoutine);
  displayRoutine = {};
  if (gameObject().activeInHierarchy()) displayRoutine = StartSequence(Display(!empty));
}

// Shows (fade in over fadeTime, 3 s of game time, fade out over fadeTime ÷ 2) or
// hides (fade out over fadeTime) the banner; each fade step comes at a frame's end.
Sequence DisplayCar::Display(bool show) {
  if (!canvasGroup) co_return;
  if (!show && canvasGroup->alpha == 0.f) co_return;
  float elapsed = 0;
  while (elapsed < fadeTime) {
    co_await WaitForEndOfFrame{};
    if (!canvasGroup) co_return;
    canvasGroup->alpha = show ? elapsed / fadeTime : 1.f - elapsed / fadeTime;
    elapsed += world().time().deltaTime;
  }
  canvasGroup->alpha = show ? 1.f : 0.f;
  if (!show) co_return;
  co_await WaitForSeconds{3.f};
  const float out = fadeTime * 0.5f;
  elapsed = 0;
  while (elapsed < out) {
    co_await WaitForEndOfFrame{};
    if (!canvasGroup) co_return;
    canvasGroup->alpha = 1.f - elapsed / out;
    elapsed += world().time().deltaTime;
  }
  if (canvasGroup) canvasGroup->alpha = 0.f;
}

}  // namespace gw
