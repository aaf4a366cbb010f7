// Consent, links and the first half of the loading bar.
#include "core/startup/link_starto.hpp"

#include <algorithm>
#include <optional>

#include "core/contracts/rewarded_ads.hpp"
#include "platform/game_object.hpp"
#include "platform/io/browser.hpp"
#include "platform/io/number_format.hpp"
#include "platform/io/scene_manager.hpp"
#include "platform/world.hpp"

namespace gw {

namespace {
// Takes the player from consent to the game scene. Start goes straight to LoadGameScene when a
// stored 1 is found; otherwise it shows the first dialog, and AcceptAll later makes the same call.
// Between clicks, textos remembers which document is being read: a click in the licence text sets
// it, ShowPanel picks the panel by it, and the next click picks the label to search by it. Once
// the load sequence runs, isLoading turns away further clicks and a second load.
void Show(const Ref<GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}
bool Shown(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}
}  // namespace

void LinkStarto::Awake() {
  if (instance && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  index = -1;
}

void LinkStarto::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the instance that stays.
  if (instance == this) instance = nullptr;
}

void LinkStarto::Start() {
  // A duplicate rejected in Awake stops here, so it neither shows a dialog nor starts a load of
  // its own.
  if (instance != this) return;
  if (world().settings().HasKey(_GDPR) && world().settings().GetInt(_GDPR, 0) == 1) {
    isAccepted = true;
    LoadGameScene();
  } else {
    ShowFirstDialog(false);
  }
}

void LinkStarto::ShowFirstDialog(bool audio) {
  PlayAudio(audio);
  index = -1;
  Show(firstDialogPanel, true);
  Show(GDPR_panel, false);
  Show(GDPR_button_panel, false);
  Show(NPA_panel, false);
  Show(loadingScreenPanel, false);
  // Makes the next click search the licence text again instead of the document read last.
  textos = Textos::EULA;
}

void LinkStarto::ShowPanel() {
  Show(firstDialogPanel, false);
  Show(GDPR_panel, true);
  Show(GDPR_button_panel, true);
  // At most one of the two documents shows, since both tests read the same value.
  Show(privacy_policy_Panel, textos == Textos::Privacy);
  Show(terms_cond_Panel, textos == Textos::Terms);
}

void LinkStarto::OnPointerClick(PointerEventData& eventData) {
  if (isLoading || eventData.button != PointerButton::Left) return;
  index = -1;
  // The reading view: its links carry web addresses.
  if (Shown(GDPR_panel) && textos != Textos::EULA) {
    // EULA is excluded above, so anything other than Privacy means Terms here.
    const Ref<Text>& label = textos == Textos::Privacy ? privacy_policy_TMP : terms_cond_TMP;
    if (!label) return;
    index = FindIntersectingLink(*label, eventData.position);
    if (index < 0) return;
    const std::optional<std::string> address = FindIntersectingLinkId(*label, eventData.position);
    PlayAudio(true);
    // The browser opens only http and https addresses, never through a shell.
    if (Browser* browser = world().services().Get<Browser>(); browser && address)
      browser->OpenURL(*address);
    return;
  }
  // The licence text: link 1 is the privacy policy, link 0 the terms.
  if (!eula_TMP || !Shown(firstDialogPanel)) return;
  index = FindIntersectingLink(*eula_TMP, eventData.position);
  if (index < 0) return;
  PlayAudio(true);
  if (index == 1)
    textos = Textos::Privacy;
  else if (index == 0)
    textos = Textos::Terms;
  ShowPanel();
}

void LinkStarto::Continue(bool value) {
  PlayAudio(true);
  if (value) {
    Show(firstDialogPanel, false);
    Show(GDPR_panel, false);
    Show(GDPR_button_panel, false);
    Show(NPA_panel, true);
  } else {
    ShowFirstDialog(false);
  }
}

void LinkStarto::AcceptAll() {
  PlayAudio(true);
  world().settings().SetInt(_GDPR, 1);
  LoadGameScene();
}

void LinkStarto::SetPersonalisedAds(bool personalised) {
  // The stored value is the inverse of the switch: personalised true gives 0, false gives 1.
  world().settings().SetInt(_NPA, personalised ? 0 : 1);
}

void LinkStarto::LoadGameScene() {
  Call(RewardedAds::Of(world()).init);
  if (isLoading) return;
  StartSequence(LoadAsyncScene());
}

void LinkStarto::PlayAudio(bool play) {
  if (play && audiosource && buttonClip) audiosource->PlayOneShot(buttonClip);
}

std::string LinkStarto::LoadingText(float bar, std::string_view dots, std::string_view culture) {
  std::string text = FormatNumber(bar * 100.f, "0.#0", culture);
  text += '%';
  text += dots;
  return text;
}

// Runs while the game scene loads in the background: each frame it steps the dots in
// real time and shows half the load's progress; it ends when the load is done (or
// with this scene, which the game scene replaces).
Sequence LinkStarto::LoadAsyncScene() {
  isLoading = true;
  if (loadingBar) {
    loadingBar->SetMinValue(0.f);
    loadingBar->SetMaxValue(1.f);
  }
  Show(loadingScreenPanel, true);
  std::size_t dot = 0;
  float dotTimer = 0.f;
  SceneManager* scenes = SceneManager::Of(world());
  // A missing scene manager and a refused load both leave this null, so the one check below covers
  // both.
  std::shared_ptr<SceneLoadOperation> load = scenes ? scenes->LoadSceneAsync(1) : nullptr;
  if (!load) {
    Log("LinkStarto: the game scene cannot be loaded");
    co_return;
  }
  const std::string culture = world().app().cultureName;
  while (!load->isDone()) {
    dotTimer += world().time().unscaledDeltaTime;
    if (dotTimer >= kDotPeriod) {
      // Wraps after the last text: with four entries, index 3 goes to (3 + 1) % 4 = 0.
      dot = (dot + 1) % std::size(kDots);
      // Dropping the excess time means a long frame moves the dots by one step only.
      dotTimer = 0.f;
    }
    // Progress 0.6 gives a bar of 0.3, shown as 30 percent; the clamp keeps the bar within 0 to
    // 0.5, where the game scene's loading screen takes over.
    const float bar = std::clamp(load->progress(), 0.f, 1.f) * 0.5f;
    if (loadingBar) loadingBar->SetValue(bar);
    if (loadingTMP) loadingTMP->SetText(LoadingText(bar, kDots[dot], culture));
    // Gives control back until the next frame; without it the loop would hold this frame and the
    // bar could not be redrawn.
    co_await NextFrame{};
  }
  Show(loadingScreenPanel, false);
}

}  // namespace gw
