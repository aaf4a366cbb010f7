/*
 * Restores five stored settings and passes each through a setter that writes its value label,
 * stores the value and hands it on to a mixer, the camera or a stored multiplier. The first enable
 * or a call through the startup link runs this restore, which also fills the sliders, starts the
 * music and marks loading as finished. The fixed names are translated again on every enable, so a
 * changed language shows the next time the panel opens.
 */
#include "audio_options/options_panel.hpp"

#include <algorithm>

#include "audio_options/music_manager.hpp"
#include "core/contracts/game_options.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/scene.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Labels are optional: an unset one is skipped, so callers pass them unchecked.
void SetLabel(const Ref<Text>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The range and the restored value, in an order that sets the value without telling
// the slider's listeners (a new minimum above the old value would clamp it and call
// them with the minimum).
void ConfigureSlider(SliderOption& option, float min, float max, bool whole) {
  // The slider is filled from option.value, so the caller must put the restored value there first.
  Slider* slider = option.slider.get();
  if (!slider) return;
  slider->SetMaxValue(max);
  slider->SetWholeNumbers(whole);
  slider->SetValueWithoutNotify(option.value);
  slider->SetMinValue(min);
}

}  // namespace

OptionsPanel* OptionsPanel::Current() {
  if (instance) return instance;
  ItemManager* items = ItemManager::instance;
  return items ? items->optionsPanel.get() : nullptr;
}

void OptionsPanel::LinkStartup(World& world) {
  GameOptions& options = GameOptions::Of(world);
  // The lambdas capture no panel and look it up on each call, so they stay usable after it is
  // destroyed. The progress pointer they return is valid only while that panel lives.
  options.initAllSettings = [] {
    if (OptionsPanel* p = Current()) p->InitAllSettings();
  };
  options.curLoadScene = []() -> const float* {
    OptionsPanel* p = Current();
    return p ? &p->curLoadScene : nullptr;
  };
}

void OptionsPanel::Awake() {
  instance = this;
  LinkStartup(world());
}

void OptionsPanel::OnDestroy() {
  // A newer panel may already have taken over instance; its registration must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void OptionsPanel::OnEnable() {
  if (!isInit) InitAllSettings();
  SetTexts();
}

// Does not test isInit itself: a direct second call reads everything again and restarts the
// playlist.
void OptionsPanel::InitAllSettings() {
  Settings& s = world().settings();
  // The second argument is the default for a missing key; the setter below then stores it.
  options.fx.value = s.GetFloat(_FX, 80.f);
  FXSetVolume(options.fx.value);
  ConfigureSlider(options.fx, 0.f, 100.f, true);

  options.bgm.value = s.GetFloat(_BGM, 45.f);
  BGMSetVolume(options.bgm.value);
  ConfigureSlider(options.bgm, 0.f, 100.f, true);

  options.camView.value = s.GetFloat(_CamView, 2.f);
  SetCameraDistance(options.camView.value);
  ConfigureSlider(options.camView, 1.f, 4.f, true);

  options.camSens.value = s.GetFloat(_CamSens, 10.f);
  camTouch = scene().FindObjectOfType<ThirdPersonCamera>();
  ConfigureSlider(options.camSens, 1.f, 20.f, false);
  SetCamSens(options.camSens.value);

  options.aimSens.value = s.GetFloat(_AimSens, 10.f);
  // Cleared first, so a missing holder or one without children leaves no joystick from an earlier
  // call.
  aimJoystick = Ref<TouchJoystick>();
  if (GameObject* holder = scene().Find("MoverCameraJoystick"))
    if (!holder->transform().children().empty())
      aimJoystick = holder->transform().children().front()->GetComponent<TouchJoystick>();
  ConfigureSlider(options.aimSens, 1.f, 20.f, false);
  SetAimSens(options.aimSens.value);

  // Set only after all five values are applied, because the loading screen reads it as progress.
  curLoadScene = 1.f;
  SetTexts();
  if (MusicManager::instance) MusicManager::instance->Init();
  isInit = true;
}

void OptionsPanel::SetTexts() {
  SetLabel(options.fx.nameText, Translate::Text(Translate::_fxStr));
  SetLabel(options.bgm.nameText, Translate::Text(Translate::_bgmStr));
  SetLabel(options.camView.nameText, Translate::Text(Translate::_camviewStr));
  SetLabel(options.camSens.nameText, Translate::Text(Translate::_camsensStr));
  SetLabel(options.aimSens.nameText, Translate::Text(Translate::_aimsensStr));
  SetLabel(options.teleportButtonText, Translate::Text(Translate::_teleportButton));
}

float OptionsPanel::VolumeToDecibels(float value) noexcept {
  const float x = value / 100.f;
  return std::clamp(x * (2.f - x) * 80.f - 80.f, -80.f, 0.f);
}

// Only the first {0} is replaced, by the value without decimals; a format lacking it is returned
// unchanged.
std::string OptionsPanel::Percent(float value) const {
  std::string text = percStrFormat;
  const std::string number = FormatNumber(value, "F0", world().app().cultureName);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
  return text;
}

// Zero shows the muted text instead of a percentage. Without a mixer the label and the stored
// value still change.
void OptionsPanel::SetVolume(SliderOption& option, const std::string& key, AudioMixer* mixer,
                             float value) {
  SetLabel(option.valueText, value != 0.f ? Percent(value) : Translate::Text(Translate::_muted));
  world().settings().SetFloat(key, value);
  if (mixer) mixer->SetFloat(key, VolumeToDecibels(value));
}

void OptionsPanel::FXSetVolume(float value) {
  SetVolume(options.fx, _FX, FXmixer.get(), value);
}

void OptionsPanel::BGMSetVolume(float value) {
  SetVolume(options.bgm, _BGM, BGMmixer.get(), value);
}

void OptionsPanel::SetCameraDistance(float value) {
  // The slider's 1 to 4 become a far plane of 250 to 1000 units.
  if (Camera* cam = Camera::main(scene())) cam->farClipPlane = value * 250.f;
  const TextEntry* label = value == 1.f   ? &Translate::_camDistNear
                           : value == 2.f ? &Translate::_camDistAvg
                           : value == 3.f ? &Translate::_camDistLong
                           : value == 4.f ? &Translate::_camDistHighest
                                          : nullptr;
  // A value other than exactly 1, 2, 3 or 4 keeps the previous label text, while the distance
  // still changes.
  if (label) camDistStr = Translate::Text(*label);
  SetLabel(options.camView.valueText, camDistStr);
  world().settings().SetFloat(_CamView, value);
}

void OptionsPanel::SetSensitivity(SliderOption& option, const std::string& key,
                                  const std::string& factorKey, float value) {
  // A slider value of 10 reads as 100 %, and the maximum of 20 as 200 %.
  SetLabel(option.valueText, Percent(value * 0.1f * 100.f));
  world().settings().SetFloat(key, value);
  // The joysticks read their multiplier from here: 10 on the slider is today's 1.
  world().settings().SetFloat(factorKey, value * 0.1f);
}

void OptionsPanel::SetCamSens(float value) {
  SetSensitivity(options.camSens, _CamSens, _CamSensFactor, value);
}

void OptionsPanel::SetAimSens(float value) {
  SetSensitivity(options.aimSens, _AimSens, _AimSensFactor, value);
}

}  // namespace gw
