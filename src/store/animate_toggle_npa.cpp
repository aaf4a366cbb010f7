/*
 * Shows a toggle's state through handle position, background colour and text style and stores it
 * as a setting, with OnSwitch as the one path for both the first drawing and later changes.
 */
#include "store/animate_toggle_npa.hpp"

#include "core/startup/link_starto.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/world.hpp"

namespace gw {

void AnimateToggleNPA::Awake() {
  toggle = GetComponent<Toggle>();
  // Read before OnSwitch moves the handle: the scene position counts as on, and off is its
  // negation, (30, 0) becoming (-30, 0).
  if (uiHandleRectTransform) handlePosition = uiHandleRectTransform->anchoredPosition();
  if (toggle)
    listener_ = toggle->onValueChanged.AddListener(
        *this, [](AnimateToggleNPA& t, bool on) { t.OnSwitch(on); });
  OnSwitch(toggle ? toggle->isOn() : true);
  playAudio = true;
}

void AnimateToggleNPA::OnDestroy() {
  if (toggle) toggle->onValueChanged.RemoveListener(listener_);
}

void AnimateToggleNPA::OnSwitch(bool on) {
  if (playAudio && LinkStarto::instance) LinkStarto::instance->PlayAudio(true);
  if (uiHandleRectTransform)
    uiHandleRectTransform->SetAnchoredPosition(on ? handlePosition : -handlePosition);
  if (imageBG) imageBG->color = on ? OnColor : OffColor;
  if (text) text->fontStyle = on ? FontStyles::Normal : FontStyles::Strikethrough;
  // The stored value is inverted, and the call from Awake writes it too.
  world().settings().SetInt(LinkStarto::_NPA, on ? 0 : 1);
}

}  // namespace gw
