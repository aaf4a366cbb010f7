// The session's world and the consent scene.
#include "session/scene_builders.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <unordered_set>

#include "city/ui_builder.hpp"
#include "core/startup/link_starto.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/io/browser.hpp"
#include "platform/io/scene_manager.hpp"
#include "platform/io/sqlite_settings.hpp"
#include "platform/io/system_clock.hpp"
#include "platform/services/folder_game_services.hpp"
#include "platform/services/simulated_ads.hpp"
#include "platform/services/simulated_review.hpp"
#include "platform/ui/canvas_group.hpp"
#include "session/game_session.hpp"
#include "store/admob_manager.hpp"
#include "store/animate_toggle_npa.hpp"
#include "store/policy_menu.hpp"
#include "text/translate.hpp"

namespace gw::app {

namespace {

// The browser of the app: says what it opens, and hands it to the desktop's browser
// only at the terminal (a script never starts programs).
class ConsoleBrowser final : public Browser {
 public:
  // The stream is held by pointer, so it must outlive the browser and the world that owns it.
  ConsoleBrowser(std::ostream& out, bool launch) : out_(&out), launch_(launch) {}

 protected:
  bool Launch(const std::string& url) override {
    *out_ << "Browser: " << url << '\n';
    // Without launching the call still reports success, so the caller goes on as if the page had
    // opened.
    if (!launch_) return true;
    return system_.OpenURL(url);
  }

 private:
  std::ostream* out_;
  bool launch_;
  SystemBrowser system_;
};

}  // namespace

// Fills the options first, builds the world from them, then registers the services on it. A data
// folder, settings file or cloud folder that cannot be made ends in DataFolderError, and no world
// is returned.
std::unique_ptr<World> MakeWorld(GameSession& session) {
  const SessionOptions& o = session.options();
  std::error_code ec;
  // The error code form does not throw, and its return value is false for a folder that already
  // exists, so failure is read from ec alone.
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec)
    throw DataFolderError("cannot create data folder " + o.dataDir.string() + ": " + ec.message());
  WorldOptions wo;
  wo.seed = o.seed;
  std::string error;
  auto settings = SqliteSettings::Open((o.dataDir / "settings.db").string(), &error);
  if (!settings)
    throw DataFolderError("cannot open " + (o.dataDir / "settings.db").string() + ": " + error);
  wo.settings = std::move(settings);
  // The local clock starts at --now (or the system's time) and then moves with the
  // world's real time, so a script replays the same way.
  auto clock = o.now ? std::make_unique<SystemClock>(*o.now) : std::make_unique<SystemClock>();
  // Ownership of the clock goes to the options and on to the world, but the clock must follow the
  // world's time, which exists only once the world is built. This plain pointer bridges the gap.
  SystemClock* clockPtr = clock.get();
  if (o.utcOffsetMinutes) clock->SetUtcOffsetMinutes(*o.utcOffsetMinutes);
  wo.clock = std::move(clock);
  auto world = std::make_unique<World>(std::move(wo));
  // From here on the clock moves with this world's time; it could not be joined earlier because
  // the world takes its clock at construction.
  clockPtr->FollowWorld(world->time());
  world->app().systemLanguage = o.language;
  world->app().cultureName = o.culture;
#ifdef GRALLWICK_VERSION
  world->app().version = GRALLWICK_VERSION;
#endif
  // An offline session gets no cloud folder and no GameServices registered here.
  if (!o.offline) {
    const auto cloud = o.dataDir / "cloud";
    std::filesystem::create_directories(cloud, ec);
    if (ec) throw DataFolderError("cannot create " + cloud.string() + ": " + ec.message());
    // The log callback keeps the address of the world itself, not of the local unique_ptr, which
    // is gone after the return. Moving the pointer out to the caller leaves the world where it is.
    World* w = world.get();
    world->services().Set<GameServices>(std::make_unique<FolderGameServices>(
        cloud, [w](const std::string& line) { w->log().Write(line); }));
  }
  // The advertising platform, simulated: --ads sets how every video answers, and a
  // video that shows holds the application's focus until it closes.
  auto ads = std::make_unique<SimulatedAds>();
  // Close and Fail map to their own answers and all other settings give Reward. That includes
  // None, for which the line below also sets noFill.
  ads->defaultAnswer = o.ads == AdsAnswer::Close  ? AdAnswer::Close
                       : o.ads == AdsAnswer::Fail ? AdAnswer::Fail
                                                  : AdAnswer::Reward;
  ads->noFill = o.ads == AdsAnswer::None;
  World* w = world.get();
  ads->onFocus = [w](bool hasFocus) { w->SetFocus(hasFocus); };
  world->services().Set<AdsService>(std::move(ads));
  // The store's in-app review, simulated: --review sets how its two calls answer.
  auto review = std::make_unique<SimulatedReview>();
  review->answer = o.review;
  world->services().Set<ReviewService>(std::move(review));
  // liveProgress doubles as the launch switch: when it is off, addresses are only printed.
  world->services().Set<Browser>(std::make_unique<ConsoleBrowser>(session.out(), o.liveProgress));
  SceneManager& scenes = SceneManager::Install(*world);
  // Both builders hold the session by reference, so it must outlive the scene manager that calls
  // them.
  scenes.RegisterScene(0, [&session](World&) { session.BuildScene(0); });
  scenes.RegisterScene(1, [&session](World&) { session.BuildScene(1); });
  return world;
}

// Builds the tree under an inactive canvas, hands the pieces to LinkStarto, hides the panels, and
// only then activates the canvas. The panels are registered with the session last, so that
// commands can find them and say what they ask for.
void BuildConsentScene(GameSession& session) {
  World& world = session.world();
  Scene& scene = world.scene();

  // The text tables choose the language before anything shows; kept for the game.
  GameObject& translate = scene.Create("Translate");
  translate.AddComponent<Translate>();
  translate.dontDestroyOnLoad = true;

  // The rewarded-video service, started by the consent and kept for the game; its
  // account identifiers are data of the app.
  if (!AdmobManager::instance) {
    GameObject& admobHost = scene.Create("AdmobManager");
    // Adding the component to an inactive host delays its waking until both identifiers are filled
    // in. The guard above keeps a second build of this scene from making another manager.
    admobHost.SetActive(false);
    auto& admob = admobHost.AddComponent<AdmobManager>();
    // A city without an "ads" object, or with an identifier missing from it, gives empty strings
    // instead of an error.
    const nlohmann::json& ads = session.cityData().value("ads", nlohmann::json::object());
    admob.idApp = ads.value("idApp", std::string());
    admob.idRewarded = ads.value("idRewarded", std::string());
    admobHost.SetActive(true);
  }

  GameObject& canvas = MakeElement(scene, "ConsentCanvas", nullptr);
  Transform* root = &canvas.transform();
  auto& audio = canvas.AddComponent<AudioSource>();
  audio.playOnAwake = false;
  // Build the panels before the component wakes, so its handles are set when it does.
  canvas.SetActive(false);

  GameObject& first = MakePanel(scene, "FirstDialog", root);
  MakeLabel(scene, "ConsentTitle", &first.transform(), "Welcome to Grallwick", {0, 700});
  Text& eula = MakeLabel(scene, "LicenceText", &first.transform(),
                         "To play, please accept our <link=\"terms\">Terms and Conditions</link> "
                         "and our <link=\"privacy\">Privacy Policy</link>. We use advertising "
                         "identifiers to show rewarded videos.",
                         {0, 300}, {900, 400});
  Button& accept = MakeButton(scene, "AcceptButton", &first.transform(), "Accept", {0, -300});
  Button& prefs =
      MakeButton(scene, "AdPreferencesButton", &first.transform(), "Ad preferences", {0, -450});

  // The privacy and terms panels are children of this one, so hiding it hides both, whatever their
  // own active flags say.
  GameObject& reading = MakePanel(scene, "GDPRPanel", root);
  GameObject& privacy = MakePanel(scene, "PrivacyPanel", &reading.transform());
  Text& privacyText =
      MakeLabel(scene, "PrivacyText", &privacy.transform(),
                "Grallwick keeps your progress on this device and in your game-services account. "
                "Read the full policy at "
                "<link=\"https://grallwick.example/privacy\">grallwick.example/privacy</link>.",
                {0, 200}, {900, 600});
  GameObject& terms = MakePanel(scene, "TermsPanel", &reading.transform());
  Text& termsText =
      MakeLabel(scene, "TermsText", &terms.transform(),
                "Grallwick is provided as it is. Read the full terms at "
                "<link=\"https://grallwick.example/terms\">grallwick.example/terms</link>.",
                {0, 200}, {900, 600});
  // The row with the back button hangs on the canvas root, beside the reading panel and not inside
  // it. It therefore has to be hidden, shown and registered separately.
  GameObject& readingButtons = MakeElement(scene, "GDPRButtons", root, {0, -700}, {1080, 200});
  Button& back = MakeButton(scene, "BackButton", &readingButtons.transform(), "Back");

  GameObject& npa = MakePanel(scene, "NPAPanel", root);
  MakeLabel(scene, "NPAText", &npa.transform(),
            "Personalised advertising uses your advertising identifier.", {0, 300}, {900, 200});
  Toggle& personalised =
      MakeToggle(scene, "PersonalisedAdsToggle", &npa.transform(), "Personalised ads", {0, 0});
  // The stored value has the opposite sense to the toggle: 0, also the default when nothing is
  // stored, switches personalised ads on, and 1 switches them off. Setting it without notification
  // keeps this initial state from looking like a player's change.
  personalised.SetIsOnWithoutNotify(world.settings().GetInt(LinkStarto::_NPA, 0) == 0);
  Text* personalisedLabel = personalised.gameObject().GetComponentInChildren<Text>();
  Button& npaAccept = MakeButton(scene, "NPAAcceptButton", &npa.transform(), "Accept", {0, -300});
  Button& npaBack = MakeButton(scene, "NPABackButton", &npa.transform(), "Back", {0, -450});

  GameObject& loading = MakePanel(scene, "LoadingPanel", root);
  Slider& bar = MakeSlider(scene, "LoadingBar", &loading.transform(), {0, -600});
  Text& loadingText = MakeLabel(scene, "LoadingText", &loading.transform(), "", {0, -500});

  // The policy screen and the privacy policy's text carry their markers.
  reading.AddComponent<PolicyMenu>();
  privacyText.gameObject().AddComponent<PrivacyPolicyContent>();

  // The texts with links take touches (plain labels let them through).
  for (Text* t : {&eula, &privacyText, &termsText}) t->raycastTarget = true;

  // The canvas is still inactive, so all the handles below are in place before LinkStarto wakes. A
  // handle assigned after the canvas is activated would come too late for its start-up code.
  auto& link = canvas.AddComponent<LinkStarto>();
  link.audiosource = audio;
  link.buttonClip = AudioClip("Click", 0.1f);
  link.firstDialogPanel = first;
  link.GDPR_panel = reading;
  link.GDPR_button_panel = readingButtons;
  link.NPA_panel = npa;
  link.eula_TMP = eula;
  link.privacy_policy_Panel = privacy;
  link.privacy_policy_TMP = privacyText;
  link.terms_cond_Panel = terms;
  link.terms_cond_TMP = termsText;
  link.loadingScreenPanel = loading;
  link.loadingTMP = loadingText;
  link.loadingBar = bar;

  // Both accept buttons lead to AcceptAll, so the player can agree from the first dialog or from
  // the ad preferences.
  accept.onClick.AddListener(link, [](LinkStarto& l) { l.AcceptAll(); });
  npaAccept.onClick.AddListener(link, [](LinkStarto& l) { l.AcceptAll(); });
  prefs.onClick.AddListener(link, [](LinkStarto& l) { l.Continue(true); });
  npaBack.onClick.AddListener(link, [](LinkStarto& l) { l.Continue(false); });
  back.onClick.AddListener(link, [](LinkStarto& l) { l.ShowFirstDialog(true); });
  // The switch stores "NPA" itself (its starting state once, then every change).
  personalised.gameObject().SetActive(false);
  // The toggle is inactive while its switch component is added, and the handles follow before it
  // is turned on again. Even then the switch does not wake at once, since the canvas above it is
  // still inactive.
  auto& npaSwitch = personalised.gameObject().AddComponent<AnimateToggleNPA>();
  npaSwitch.imageBG = personalised.gameObject().GetComponent<Image>();
  npaSwitch.text = personalisedLabel;
  GameObject& handle =
      MakeElement(scene, "PersonalisedAdsHandle", &personalised.transform(), {40, 0}, {60, 60});
  npaSwitch.uiHandleRectTransform = handle.GetComponent<RectTransform>();
  npaSwitch.OnColor = Color{0.3f, 0.8f, 0.4f, 1.f};
  npaSwitch.OffColor = Color{0.5f, 0.5f, 0.5f, 1.f};
  personalised.gameObject().SetActive(true);

  // Everything hidden until the first frame decides (dialog or loading).
  for (GameObject* panel : {&first, &reading, &readingButtons, &npa, &loading})
    panel->SetActive(false);
  // Activating the canvas wakes LinkStarto with the panels already hidden, so no dialog flashes up
  // before it decides. The toggle's switch sits under the hidden NPAPanel and has to wait until
  // that panel is shown.
  canvas.SetActive(true);

  // The returned function owns its copy of the text, so it can be called long after this builder
  // has ended.
  auto demand = [](std::string text) { return [text] { return text; }; };
  // The dialogs share one layer and each covers the screen, which shuts off controls on lower
  // layers. The busy text names the button that leads on, so a refused command can tell the player
  // what to tap.
  session.AddPanel("FirstDialog", first,
                   PanelOptions(kLayerStartup)
                       .Covering()
                       .Screen("FirstDialog")
                       .Busy(demand("the consent dialog is open: tap AcceptButton")));
  session.AddPanel("GDPRPanel", reading,
                   PanelOptions(kLayerStartup)
                       .Covering()
                       .Screen("GDPRPanel")
                       .Busy(demand("the consent dialog's reading view is open: tap BackButton")));
  // This row covers nothing and demands nothing. Being on the same layer as GDPRPanel, it is not
  // hidden by that panel's cover, so BackButton stays within reach.
  session.AddPanel("GDPRButtons", readingButtons, PanelOptions(kLayerStartup));
  session.AddPanel("NPAPanel", npa,
                   PanelOptions(kLayerStartup)
                       .Covering()
                       .Screen("NPAPanel")
                       .Busy(demand("the ad preferences are open: tap NPAAcceptButton")));
  // The callback can run after the slider is gone. It tests its handle each time, and an empty one
  // reads as a fill of 0, shown as "0 %".
  const Ref<Slider> barRef(bar);
  session.AddPanel("LoadingPanel", loading,
                   PanelOptions(kLayerStartup).Covering().Screen("LoadingPanel").Busy([barRef] {
                     return LoadingDemand(barRef ? barRef->value() : 0.f);
                   }));
  // The three callbacks below tell whether the loading screen is up, its text and its fill. Once
  // LinkStarto or the part it points to is gone, they answer false, an empty text and 0.
  const Ref<LinkStarto> ref(link);
  session.AddLoadingDisplay(
      {[ref] {
         return ref && ref->loadingScreenPanel && ref->loadingScreenPanel->activeInHierarchy();
       },
       [ref] { return ref && ref->loadingTMP ? ref->loadingTMP->text : std::string(); },
       [ref] { return ref && ref->loadingBar ? ref->loadingBar->value() : 0.f; }});
}

// Clamping comes before rounding, so a fill of 1.3 still prints 100 and -0.2 prints 0. Rounding is
// to the nearest percent: 0.604 gives 60, and 0.996 already gives 100 although the bar is not
// quite full.
std::string LoadingDemand(float bar) {
  const int percent = static_cast<int>(std::lround(std::clamp(bar, 0.f, 1.f) * 100.f));
  return "the city is still loading (" + std::to_string(percent) + " %)";
}

bool IsShown(const GameObject& object) {
  // A panel can be active yet faded to nothing by a canvas group, so the combined alpha has to be
  // above zero as well.
  return object.activeInHierarchy() && CanvasGroup::Combined(object).alpha > 0.f;
}

namespace {
// Walks the tree depth first, adding an object's own texts before those of its children, which
// gives the hierarchy order. Only the first call passes top as true.
void CollectTexts(GameObject& object, const std::unordered_set<const GameObject*>& stop,
                  std::vector<std::string>& out, bool top) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.activeInHierarchy()) return;
  // The starting object is exempt from the stop set. A caller can thus pass the set of all panels,
  // including the one being listed, and still get that panel's texts; a nested panel is skipped
  // with everything under it.
  if (!top && stop.contains(&object)) return;
  for (Text* t : object.GetComponents<Text>())
    if (t->isActiveAndEnabled() && !t->text.empty()) {
      // Line breaks are replaced in this copy, so the label keeps its own text: "Play\nnow" is
      // listed as "Play now".
      std::string shown = t->GetParsedText();
      for (char& ch : shown)
        if (ch == '\n') ch = ' ';
      out.push_back(std::move(shown));
    }
  for (GameObject* child : object.transform().children()) CollectTexts(*child, stop, out, false);
}
}  // namespace

std::vector<std::string> VisibleTexts(GameObject& object,
                                      const std::unordered_set<const GameObject*>& stopAt) {
  std::vector<std::string> out;
  // Passing true for top lets the walk enter object even when stopAt contains it.
  CollectTexts(object, stopAt, out, true);
  return out;
}

}  // namespace gw::app
