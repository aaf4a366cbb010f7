/*
 * Runs the settings panel against real sliders, mixers, stored settings and the hero's camera and
 * joystick. MakePanel builds the panel inactive, wires it and activates it, and the activation
 * restores the stored values or the defaults. A test that needs stored values must therefore write
 * them before calling it. Afterwards the setters are called directly or through a slider, and each
 * result is read where it lands: label, mixer, camera, settings or input axis.
 */
#include "audio_options/options_panel.hpp"

#include <memory>
#include <string>

#include "core/contracts/game_options.hpp"
#include "hero/hero_scene.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/ui/slider.hpp"
#include "text/translate.hpp"

namespace gw::test {
namespace {

// The hero's world (its camera is the main camera) with the settings panel, its
// five sliders and the two mixers.
class OptionsTest : public HeroScene {
 protected:
  void SetUp() override { Build(); }
  // The language is static and outlives the test, so it is put back here or Spanish would leak
  // into later tests.
  ~OptionsTest() override { Translate::ID = kEnglish; }

  // A slider bound to its setter, as the scene binds it.
  SliderOption MakeOption(GameObject& host, const std::string& name,
                          void (OptionsPanel::*setter)(float)) {
    SliderOption o;
    Slider& slider = scene().Create(name + "Slider", &host.transform()).AddComponent<Slider>();
    // The listener is bound to the panel, so the panel member has to be set before this is called.
    slider.onValueChanged.AddListener(
        *panel, [setter](OptionsPanel& target, float v) { (target.*setter)(v); });
    o.slider = slider;
    o.nameText = scene().Create(name + "Name", &host.transform()).AddComponent<Text>();
    o.valueText = scene().Create(name + "Value", &host.transform()).AddComponent<Text>();
    return o;
  }
  OptionsPanel& MakePanel() {
    GameObject& g = scene().Create("OptionsPanel");
    // Kept inactive so that the panel does not read its settings before sliders, texts and mixers
    // are linked.
    g.SetActive(false);
    auto& p = g.AddComponent<OptionsPanel>();
    // Set before the options are made, because MakeOption dereferences it.
    panel = &p;
    p.options.fx = MakeOption(g, "FX", &OptionsPanel::FXSetVolume);
    p.options.bgm = MakeOption(g, "BGM", &OptionsPanel::BGMSetVolume);
    p.options.camView = MakeOption(g, "CamView", &OptionsPanel::SetCameraDistance);
    p.options.camSens = MakeOption(g, "CamSens", &OptionsPanel::SetCamSens);
    p.options.aimSens = MakeOption(g, "AimSens", &OptionsPanel::SetAimSens);
    p.options.teleportButtonText =
        scene().Create("TeleportText", &g.transform()).AddComponent<Text>();
    fx = AudioMixer::Create("FXMixer");
    // Both parameters start at 0 dB, so the default levels of −3.2 and −24.2 can only come from
    // the panel.
    fx->ExposeParameter("FX", 0.f);
    bgm = AudioMixer::Create("BGMMixer");
    bgm->ExposeParameter("BGM", 0.f);
    p.FXmixer = fx;
    p.BGMmixer = bgm;
    g.SetActive(true);
    return p;
  }
  float Db(const std::shared_ptr<AudioMixer>& m, const char* name) {
    // Starts at 1 dB, a level no test expects, so a failed read cannot pass for a result.
    float v = 1.f;
    EXPECT_TRUE(m->GetFloat(name, v));
    return v;
  }
  float FarClip() { return Camera::main(scene())->farClipPlane; }

  OptionsPanel* panel = nullptr;
  std::shared_ptr<AudioMixer> fx, bgm;
};

TEST_F(OptionsTest, EmptySettingsGiveTheDefaults) {
  OptionsPanel& p = MakePanel();
  Options& o = p.options;
  EXPECT_TRUE(p.isInit);
  EXPECT_EQ(p.curLoadScene, 1.f);
  EXPECT_EQ(*GameOptions::Of(world).curLoadScene(), 1.f);
  EXPECT_EQ(o.fx.value, 80.f);
  EXPECT_EQ(o.fx.valueText->text, "80 %");
  // x (2 − x) · 80 − 80 at x = 0.8 is −3.2 dB.
  EXPECT_NEAR(Db(fx, "FX"), -3.2f, 1e-4f);
  EXPECT_EQ(o.bgm.value, 45.f);
  EXPECT_EQ(o.bgm.valueText->text, "45 %");
  // The same curve at x = 0.45: 0.45 × 1.55 × 80 − 80 = −24.2.
  EXPECT_NEAR(Db(bgm, "BGM"), -24.2f, 1e-4f);
  EXPECT_EQ(o.camView.valueText->text, "Average");
  // The default view 2 times 250.
  EXPECT_EQ(FarClip(), 500.f);
  EXPECT_EQ(o.camSens.valueText->text, "100 %");
  EXPECT_EQ(o.aimSens.valueText->text, "100 %");
  EXPECT_EQ(o.fx.nameText->text, "Sound Effects");
  EXPECT_EQ(o.aimSens.nameText->text, "Aim Sensitivity");
  EXPECT_EQ(o.teleportButtonText->text, "Return to Home");
  // MakePanel never links the joystick, so this shows that the panel found the hero's own.
  EXPECT_EQ(p.aimJoystick.get(), rig.cameraJoystick.get());
  // The sliders are set to the restored values and ranges.
  EXPECT_EQ(o.fx.slider->value(), 80.f);
  EXPECT_EQ(o.camView.slider->maxValue(), 4.f);
  EXPECT_TRUE(o.camView.slider->wholeNumbers());
  EXPECT_FALSE(o.camSens.slider->wholeNumbers());
  // Restored values are stored back under their keys.
  EXPECT_EQ(world.settings().GetFloat("CamSens", 0.f), 1.f);
}

TEST_F(OptionsTest, VolumesViewsAndStoredValues) {
  OptionsPanel& p = MakePanel();
  struct Volume {
    float v;
    const char* label;
    float db;
  };
  // The ends of the curve: x = 0 gives −80 dB and x = 1 gives 1 × 1 × 80 − 80 = 0 dB. Zero also
  // has a word of its own for a label instead of a percentage.
  for (const Volume& r :
       {Volume{0, "Muted", -80.f}, Volume{100, "100 %", 0.f}, Volume{45, "45 %", -24.2f}}) {
    SCOPED_TRACE(r.v);
    p.FXSetVolume(r.v);
    p.BGMSetVolume(r.v);
    EXPECT_EQ(p.options.fx.valueText->text, r.label);
    EXPECT_EQ(p.options.bgm.valueText->text, r.label);
    EXPECT_NEAR(Db(fx, "FX"), r.db, 1e-4f);
    EXPECT_NEAR(Db(bgm, "BGM"), r.db, 1e-4f);
    EXPECT_EQ(world.settings().GetFloat("FX", -1.f), r.v);
  }
  struct View {
    float v;
    const char* label;
  };
  // The default 2 comes last, so every step is a real change from the view before it.
  for (const View& r : {View{1, "Near"}, View{3, "Far"}, View{4, "Very Far"}, View{2, "Average"}}) {
    p.SetCameraDistance(r.v);
    EXPECT_EQ(p.options.camView.valueText->text, r.label);
    EXPECT_EQ(FarClip(), r.v * 250.f);
    EXPECT_EQ(world.settings().GetFloat("CamView", -1.f), r.v);
  }
  // The slider counts in tenths: 20 becomes a factor of 2 and reads 200 %, 5 becomes 0.5 and reads
  // 50 %. For the camera the raw position is stored too, under "CamSens01", beside the factor
  // under "CamSens".
  p.SetCamSens(20);
  p.SetAimSens(5);
  EXPECT_EQ(p.options.camSens.valueText->text, "200 %");
  EXPECT_EQ(p.options.aimSens.valueText->text, "50 %");
  EXPECT_EQ(world.settings().GetFloat("CamSens01", -1.f), 20.f);
  EXPECT_FLOAT_EQ(world.settings().GetFloat("CamSens", -1.f), 2.f);
  EXPECT_FLOAT_EQ(world.settings().GetFloat("AimSens", -1.f), 0.5f);
}

TEST_F(OptionsTest, AStoredViewOutsideTheRowsKeepsAnEmptyLabel) {
  // The labels cover views 1 to 4. A stored 7 is not clamped for the camera, 7 × 250 = 1750, but
  // finds no label.
  world.settings().SetFloat("CamView", 7.f);
  // A stored zero is a real value and must show as muted, not be taken as absent and replaced by
  // the default 80.
  world.settings().SetFloat("FX", 0.f);
  OptionsPanel& p = MakePanel();
  EXPECT_EQ(FarClip(), 1750.f);
  EXPECT_EQ(p.options.camView.valueText->text, "");
  // Moving the slider applies and stores at once.
  p.options.camView.slider->SetValue(3);
  EXPECT_EQ(FarClip(), 750.f);
  EXPECT_EQ(p.options.camView.valueText->text, "Far");
  EXPECT_EQ(p.options.fx.valueText->text, "Muted");
  EXPECT_NEAR(Db(fx, "FX"), -80.f, 1e-4f);
}

TEST_F(OptionsTest, ALanguageChangeShowsOnTheNextOpening) {
  OptionsPanel& p = MakePanel();
  p.gameObject().SetActive(false);
  Translate::ID = kSpanish;
  // The names are written when the panel opens, so changing the language alone leaves the old text
  // in place.
  EXPECT_EQ(p.options.fx.nameText->text, "Sound Effects");
  p.gameObject().SetActive(true);
  EXPECT_EQ(p.options.fx.nameText->text, Translate::_fxStr[kSpanish]);
}

// Sensitivity 20 turns the camera twice as far as 10 for the same drag.
TEST_F(OptionsTest, TheCameraSensitivityReachesTheJoystick) {
  OptionsPanel& p = MakePanel();
  TouchJoystick& stick = *rig.cameraJoystick;
  // Sets the sensitivity, drags to half the stick's range to the right and returns the axis value.
  // Half the range keeps the drag short of the edge, and the release at the end lets the next call
  // start from rest.
  auto turn = [&](float sens) {
    p.SetCamSens(sens);
    const Vec2 at{stick.m_StartPos.x + stick.RangeForScreen() * 0.5f, stick.m_StartPos.y};
    stick.OnPointerDown(at);
    stick.OnDrag(at);
    const float v = world.input().GetAxis(stick.horizontalAxisName);
    stick.OnPointerUp(at);
    return v;
  };
  const float at10 = turn(10);
  // Without this check two readings of 0 would satisfy the doubling below.
  EXPECT_NE(at10, 0.f);
  EXPECT_FLOAT_EQ(turn(20), 2.f * at10);
}

}  // namespace
}  // namespace gw::test
