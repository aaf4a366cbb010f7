// The city's settings and music: the two mixers ("FX" for the interface sound bank,
// "BGM" for the music), the music manager on two sources with its playlist and the
// mission clips, and the settings screen inside the main menu's "OptionsPanel" with
// its five sliders and the home-teleport label. `show options` and `show music`.
#include <cstdio>
#include <memory>
#include <string>

#include "audio_options/music_manager.hpp"
#include "audio_options/options_panel.hpp"
#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/camera.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// Builds the city's sound and settings objects as the city part "options" and prints their state
// for two show topics. BuildOptions makes the two mixers, routes the sound bank into one, hands
// the other to BuildMusic, then fills the options panel that the menu already holds. Both builders
// add their component while its object is inactive and give it its fields before the object is
// switched on. The show functions get nothing from the builders: they look up the live panel and
// music manager themselves and print a short notice when there is none.
std::string Fixed(float v, int decimals = 1) {
  // snprintf stops at 31 characters plus the terminator, so a huge value is cut short instead of
  // overrunning the buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

// One string names both the exposed parameter and the group, so "FX" works for FindMatchingGroups
// here and for GetFloat in ShowOptions. The parameter starts at 0.
std::shared_ptr<AudioMixer> MakeMixer(const char* name, const char* parameter) {
  auto mixer = AudioMixer::Create(name);
  mixer->ExposeParameter(parameter, 0.f);
  mixer->AddGroup(parameter, parameter);
  return mixer;
}

// Anything but an array gives an empty list, and entries that are not objects are skipped. An
// entry {"name": "Night"} becomes a clip "Night" of 60 seconds, and an empty object becomes "clip"
// with the same length.
std::vector<AudioClip> ReadClips(const nlohmann::json& data) {
  std::vector<AudioClip> clips;
  if (data.is_array())
    for (const auto& c : data)
      if (c.is_object())
        clips.emplace_back(c.value("name", std::string("clip")), c.value("seconds", 60.f));
  return clips;
}

void BuildMusic(CityContext& city, const std::shared_ptr<AudioMixer>& bgm) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();
  GameObject& host = scene.Create("MusicManager");
  // Makes one child object of the host with its own source, so that the two layers can hold
  // different clips and volumes. The group name must be the one BuildOptions gave MakeMixer,
  // because front() needs a non-empty result.
  auto layer = [&](const char* name) -> AudioSource& {
    GameObject& g = scene.Create(name, &host.transform());
    auto& source = g.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.outputAudioMixerGroup = bgm->FindMatchingGroups("BGM").front();
    return source;
  };
  AudioSource& background = layer("BGMSource");
  AudioSource& special = layer("SpecialSource");
  // The host goes inactive before the manager is added, so that MusicManager does not wake with
  // empty sources and clips. The sources above were added while it was still active, which is why
  // they have playOnAwake off.
  host.SetActive(false);
  auto& music = host.AddComponent<MusicManager>();
  music.BGMaudioSource = background;
  music.SpecialAudioSource = special;
  music.BGMclips = ReadClips(data.value("bgm", nlohmann::json()));
  // The built-in playlist steps in when "bgm" is missing, is not an array, or holds no object, so
  // the manager does not start with an empty playlist.
  if (music.BGMclips.empty())
    music.BGMclips = {AudioClip("CityTheme1", 120.f), AudioClip("CityTheme2", 140.f),
                      AudioClip("CityTheme3", 100.f)};
  music.eliminarClip = AudioClip("EliminarTheme", 90.f);
  music.recogerClip = AudioClip("RecogerTheme", 90.f);
  music.trasladarClip = AudioClip("TrasladarTheme", 90.f);
  music.carreraClip = AudioClip("CarreraTheme", 90.f);
  host.SetActive(true);
}

// Lays out one setting as name, slider and value label at the same height, and returns handles to
// all three. Both labels start empty.
SliderOption MakeRow(Scene& scene, GameObject& panel, const std::string& name, float y,
                     OptionsPanel& options, void (OptionsPanel::*setter)(float)) {
  Transform* p = &panel.transform();
  SliderOption o;
  o.nameText = MakeLabel(scene, name + "Name", p, "", {-250, y}, {400, 80});
  Slider& slider = MakeSlider(scene, name + "Slider", p, {150, y});
  slider.interactable = true;  // a setting the player drags (the builder's are bars)
  o.slider = slider;
  o.valueText = MakeLabel(scene, name + "Value", p, "", {400, y}, {200, 80});
  // The panel is the listener's target and comes back as op, so the lambda needs to capture just
  // the member pointer. Dragging the "FX" slider to 0.5 therefore ends in FXSetVolume(0.5).
  slider.onValueChanged.AddListener(options,
                                    [setter](OptionsPanel& op, float v) { (op.*setter)(v); });
  return o;
}

void BuildOptions(CityContext& city) {
  Scene& scene = city.scene();
  auto fx = MakeMixer("FXMixer", "FX");
  auto bgm = MakeMixer("BGMMixer", "BGM");
  // The argument true includes inactive objects in the search. The menu search below depends on
  // it, since the interface part leaves the menu window inactive.
  if (auto* bank = scene.FindObjectOfType<InventarioAudio>(true))
    if (bank->audioSource)
      bank->audioSource->outputAudioMixerGroup = fx->FindMatchingGroups("FX").front();
  // Music comes before the panel check, so a city without a menu still gets its music.
  BuildMusic(city, bgm);

  auto* menu = scene.FindObjectOfType<MenuManager>(true);
  GameObject* panel = menu ? menu->options.get() : nullptr;
  if (!panel) return;
  // The panel is built inactive, so that it restores the settings when it first opens
  // (or when the player state starts them).
  const bool wasActive = panel->activeSelf();
  panel->SetActive(false);
  auto& options = panel->AddComponent<OptionsPanel>();
  options.FXmixer = fx;
  options.BGMmixer = bgm;
  // This has to be a reference: the rows are stored in the component itself, and a copy would lose
  // them at the end of the function.
  Options& o = options.options;
  // The rows sit 120 units apart, from 400 down to -80. The setter passed here decides which
  // setting a slider changes, so name, field and setter must stay matched.
  o.fx = MakeRow(scene, *panel, "FX", 400, options, &OptionsPanel::FXSetVolume);
  o.bgm = MakeRow(scene, *panel, "BGM", 280, options, &OptionsPanel::BGMSetVolume);
  o.camView = MakeRow(scene, *panel, "CamView", 160, options, &OptionsPanel::SetCameraDistance);
  o.camSens = MakeRow(scene, *panel, "CamSens", 40, options, &OptionsPanel::SetCamSens);
  o.aimSens = MakeRow(scene, *panel, "AimSens", -80, options, &OptionsPanel::SetAimSens);
  Button& teleport = MakeButton(scene, "TeleportButton", &panel->transform(), "", {0, -300});
  // ButtonLabel can return null, but MakeButton gives each button a text child, so the result can
  // be dereferenced here.
  o.teleportButtonText = *ButtonLabel(teleport);
  if (ItemManager* items = ItemManager::instance) items->optionsPanel = options;
  OptionsPanel::LinkStartup(scene.world());
  // Puts back the state found earlier instead of plain true, so a panel that was hidden stays
  // hidden.
  panel->SetActive(wasActive);
}

void ShowOptions(GameSession& s, Output& out) {
  OptionsPanel* p = OptionsPanel::Current();
  if (!p) {
    out.Line("no settings screen");
    return;
  }
  out.Line(std::string("restored: ") + (p->isInit ? "yes" : "no"));
  // Prints one line per setting. With value 0.5, label "50" and a level of -6, the FX line reads:
  // FX: 0.5 "50" -6.0 dB. A missing slider falls back to the stored value, a missing label to
  // empty quotes.
  auto row = [&out](const char* name, const SliderOption& o, const std::string& extra) {
    // The slider holds the value set last (the option's value is the one restored).
    const float value = o.slider ? o.slider->value() : o.value;
    out.Line(std::string(name) + ": " + Fixed(value, 1) + " \"" +
             (o.valueText ? o.valueText->text : std::string()) + "\"" + extra);
  };
  // Both mixer rows share this variable. It is read only after GetFloat has returned true, so the
  // FX level cannot turn up in the BGM row.
  float db = 0.f;
  row("FX", p->options.fx,
      p->FXmixer && p->FXmixer->GetFloat("FX", db) ? " " + Fixed(db) + " dB" : "");
  row("BGM", p->options.bgm,
      p->BGMmixer && p->BGMmixer->GetFloat("BGM", db) ? " " + Fixed(db) + " dB" : "");
  Camera* cam = Camera::main(s.world().scene());
  row("CamView", p->options.camView,
      cam ? " far clip " + Fixed(cam->farClipPlane, 0) : std::string());
  row("CamSens", p->options.camSens, "");
  row("AimSens", p->options.aimSens, "");
  if (p->options.teleportButtonText) out.Line("teleport: " + p->options.teleportButtonText->text);
}

void ShowMusic(Output& out) {
  MusicManager* m = MusicManager::instance;
  if (!m) {
    out.Line("no music");
    return;
  }
  std::string clips;
  // The separator is added only once something is in the string, so two clips print as "CityTheme1
  // CityTheme2" with no leading space.
  for (const AudioClip& c : m->BGMclips) clips += (clips.empty() ? "" : " ") + c.name();
  out.Line("clips: " + clips);
  // The line is taken by value because it is extended in place. A missing source prints nothing
  // and a source without a clip shows "-", as in "special: - volume 1.00 silent".
  auto layer = [&out](std::string line, const Ref<AudioSource>& s) {
    if (!s) return;
    line += ": ";
    line += s->clip ? s->clip.name() : std::string("-");
    line += " volume ";
    line += Fixed(s->volume, 2);
    line += s->isPlaying() ? " playing" : " silent";
    out.Line(line);
  };
  layer("background", m->BGMaudioSource);
  layer("special", m->SpecialAudioSource);
  out.Line(m->playlistRunning() ? "playlist: running" : "playlist: stopped");
}

// The initialiser does the registering before the city is built; the bool is just something to
// initialise. The default order, 100, puts this part after "interface" at 10, whose menu and sound
// bank it looks for.
const bool kOptionsCityPart = RegisterCityPart("options", BuildOptions, kCityOrderDefault);

// The options topic keeps a reference to the session, so the session must outlive the topic. The
// music topic needs no session.
const bool kOptionsCityCommands = RegisterCommands([](Console&, GameSession& s) {
  s.AddShowTopic("options", "the settings: values, labels, dB, far clip",
                 [&s](Output& o) { ShowOptions(s, o); });
  s.AddShowTopic("music", "the music: clips, volumes, playing", [](Output& o) { ShowMusic(o); });
});

}  // namespace
}  // namespace gw::app
