#pragma once

// The settings screen: five values (sound-effect volume, music volume, view distance,
// camera and aim sensitivity), each kept in stored settings under a fixed key,
// applied the moment it changes and restored when the panel first opens (or, at
// start-up, when the player state asks). It also labels the home-teleport button.
//
// Uninitialised until InitAllSettings; then isInit stays true for the scene's life.

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class AudioMixer;
class Button;
class Slider;
class Text;
class ThirdPersonCamera;
class TouchJoystick;

// One slider of the panel with its value and labels.
struct SliderOption {
  Ref<Slider> slider;
  float value = 0.f;
  Ref<Text> nameText;
  Ref<Text> valueText;
};

// A row of buttons (scene data).
struct ButtonOption {
  std::vector<Ref<Button>> button;
};

// The panel's widgets.
struct Options {
  SliderOption fx, bgm, camView, camSens, aimSens;
  Ref<Text> teleportButtonText;
  Ref<Text> LanguageText;
  std::vector<Ref<GameObject>> LanguageSelector;
};

class OptionsPanel : public Behaviour {
 public:
  static inline OptionsPanel* instance = nullptr;

  // 0 until the settings are restored, then 1 (a source of the loading screen).
  float curLoadScene = 0.f;
  Options options;
  // The value label's format.
  std::string percStrFormat = "{0} %";
  std::shared_ptr<AudioMixer> FXmixer, BGMmixer;
  // The camera's touch pad: our kit reads it in the third-person camera.
  Ref<ThirdPersonCamera> camTouch;
  Ref<TouchJoystick> aimJoystick;
  bool isInit = false;
  // Stored-settings keys (also the mixers' parameter names for the volumes).
  std::string _FX = "FX", _BGM = "BGM", _CamView = "CamView", _CamSens = "CamSens01",
              _AimSens = "AimSens01";
  // The joysticks' multipliers, stored as the slider value × 0.1.
  std::string _CamSensFactor = "CamSens", _AimSensFactor = "AimSens";
  // The last view-distance label shown.
  std::string camDistStr;

  // Becomes the single instance and lets the player state and the loading screen
  // reach it.
  void Awake() override;
  // The single instance, or (before its object was first active) the panel the item
  // manager references; null when there is neither.
  [[nodiscard]] static OptionsPanel* Current();
  // Lets the player state start the settings and the loading screen read their
  // progress, also while the panel's object has never been active.
  static void LinkStartup(World& world);
  void OnDestroy() override;
  // Restores the settings the first time, then writes the texts in the current
  // language.
  void OnEnable() override;

  void InitAllSettings();
  void SetTexts();
  void FXSetVolume(float value);
  void BGMSetVolume(float value);
  void SetCameraDistance(float value);
  void SetCamSens(float value);
  void SetAimSens(float value);

  // The attenuation of a volume 0..100: with x = v / 100, x(2 − x) · 80 − 80 dB,
  // clamped to −80..0.
  [[nodiscard]] static float VolumeToDecibels(float value) noexcept;

 private:
  void SetVolume(SliderOption& option, const std::string& key, AudioMixer* mixer, float value);
  void SetSensitivity(SliderOption& option, const std::string& key, const std::string& factorKey,
                      float value);
  [[nodiscard]] std::string Percent(float value) const;
};

}  // namespace gw
