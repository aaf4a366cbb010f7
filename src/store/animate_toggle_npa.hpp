#pragma once

// The switch for personalised advertising in the consent dialog: moves its handle,
// colours its background, strikes its label through when off, and stores "NPA"
// (0 when personalised advertising is on, 1 when off). It never reads "NPA": when it
// is made it stores the value of its own starting state.

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class Image;
class RectTransform;
class Text;
class Toggle;

class AnimateToggleNPA : public Behaviour {
 public:
  Ref<RectTransform> uiHandleRectTransform;
  Ref<Toggle> toggle;
  // The handle's position when on (its negation when off).
  Vec2 handlePosition{0, 0};
  Ref<Image> imageBG;
  Ref<Text> text;
  Color OnColor = Color::white();
  Color OffColor = Color::white();
  // The click sound plays on switches after the first (silent) one.
  bool playAudio = false;

  void Awake() override;
  void OnDestroy() override;

  void OnSwitch(bool on);

 private:
  ListenerId listener_{};
};

}  // namespace gw
