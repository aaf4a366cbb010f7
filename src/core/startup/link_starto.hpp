#pragma once

// The first scene (index 0): the consent dialog on the very first run, with the
// licence text and links to the privacy policy and the terms; once consent is
// stored, the advertising service starts and the game scene loads behind a bar that
// fills from 0 to 50 %.

#include <memory>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class SceneLoadOperation;

class LinkStarto : public Behaviour, public PointerClickHandler {
 public:
  // The single instance; a second LinkStarto destroys its whole object when made.
  static inline LinkStarto* instance = nullptr;

  // Which text the reading view shows.
  enum class Textos : int {
    EULA = 0,     // the licence agreement
    Privacy = 1,  // the privacy policy
    Terms = 2,    // the terms and conditions
  };

  Ref<AudioSource> audiosource;
  AudioClip buttonClip;
  Ref<GameObject> firstDialogPanel;
  Ref<GameObject> GDPR_panel, GDPR_button_panel;
  Ref<GameObject> NPA_panel;
  // Consent was found in stored settings.
  bool isAccepted = false;
  // Stored-settings key of the consent (int, 1 = given).
  static inline const std::string _GDPR = "_GDPR";
  // Stored-settings key of the advertising preference (int, 1 = not personalised).
  static inline const std::string _NPA = "NPA";
  // Link index under the last click; −1 for none.
  int index = -1;
  Textos textos = Textos::EULA;
  Ref<Text> eula_TMP;
  Ref<GameObject> privacy_policy_Panel;
  Ref<Text> privacy_policy_TMP;
  Ref<GameObject> terms_cond_Panel;
  Ref<Text> terms_cond_TMP;
  Ref<GameObject> loadingScreenPanel;
  Ref<Text> loadingTMP;
  Ref<Slider> loadingBar;
  // The game scene is being loaded.
  bool isLoading = false;

  void Awake() override;
  // First frame: straight to loading when consent is stored, else the first dialog.
  void Start() override;
  void OnDestroy() override;

  // Back to the first dialog (click sound if audio).
  void ShowFirstDialog(bool audio);
  // Shows the reading view for textos.
  void ShowPanel();
  // Follows a link of the text shown (primary button only, not while loading).
  void OnPointerClick(PointerEventData& eventData) override;
  // Click sound; the first dialog (false) or the advertising-preferences view (true).
  void Continue(bool value);
  // Click sound; consent stored; the game scene loads.
  void AcceptAll();
  // Starts the advertising service, then the scene load unless it is running.
  void LoadGameScene();
  // Plays the click clip when play is true.
  void PlayAudio(bool play);
  // The advertising-preferences switch: stores "NPA" = 0 when personalised
  // advertising is on, 1 when it is off.
  void SetPersonalisedAds(bool personalised);

  // The loading text of a bar value: bar × 100 in "0.#0" with the culture's
  // decimal separator, then "%" and the dots.
  [[nodiscard]] static std::string LoadingText(float bar, std::string_view dots,
                                               std::string_view culture);
  // The dot texts, stepped every dotPeriod seconds of real time.
  static constexpr std::string_view kDots[] = {"", ".", "..", "..."};
  static constexpr float kDotPeriod = 0.25f;

 private:
  Sequence LoadAsyncScene();
};

}  // namespace gw
