#pragma once

// The banner with the brand and model of the car the hero gets into: it fades in
// over fadeTime, stays 3 s of game time and fades out over fadeTime ÷ 2. Getting out
// empties it and fades it out (at once when it is already invisible). A new call
// replaces a running banner.

#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class DisplayCar : public Behaviour {
 public:
  static inline DisplayCar* instance = nullptr;
  Ref<CanvasGroup> canvasGroup;
  float fadeTime = 0.5f;
  Ref<Text> marcTMP, modelTMP;
  SequenceHandle displayRoutine;

  void Awake() override;
  void OnDestroy() override;
  void SetCarTexts(std::string_view marca, std::string_view modelo, bool empty);

 private:
  Sequence Display(bool show);
};

}  // namespace gw
