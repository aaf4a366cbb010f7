// Start-up: consent, links, the first loading bar and the game scene's loading screen.
#include "core/contracts/game_options.hpp"
#include "core/contracts/pedestrians.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/startup/link_starto.hpp"
#include "core/startup/loading_screen.hpp"
#include "menu/menu_scene.hpp"
#include "platform/io/browser.hpp"
#include "platform/io/scene_manager.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Follows start-up from the consent dialog to the open menu. The first test checks how the two
// progress texts are formatted, the first scene using the lower half of the bar and the loading
// screen the upper half. ConsentTest clicks through a LinkStarto and counts how often the game
// scene gets built. LoadingScreenTest feeds a LoadingScreen from spawners, options, sign-in and
// the saved record, and checks the share it computes and what happens on completion.
TEST(LoadingText, BothHalvesFormatWithTheCulturesDecimalSeparator) {
  // First scene, load progress 0.8: bar 0.4.
  EXPECT_EQ(LinkStarto::LoadingText(0.8f * 0.5f, "..", "en-US"), "40.00%..");
  EXPECT_EQ(LinkStarto::LoadingText(0.8f * 0.5f, "..", "de-DE"), "40,00%..");
  EXPECT_EQ(LinkStarto::LoadingText(0.f, "", "en-US"), "0.00%");
  EXPECT_EQ(LoadingScreen::LoadingText(0.5f, "", "en-US"), "50.00%");
  EXPECT_EQ(LoadingScreen::LoadingText(0.5f, "", "pt-BR"), "50,00%");
  // Progress 3.5 of 6 is 0.5833; halved and moved to the upper half it is 0.7917, shown as 79.17%.
  EXPECT_EQ(LoadingScreen::LoadingText(3.5f / 6.f * 0.5f + 0.5f, ".", "en-US"), "79.17%.");
  EXPECT_EQ(LoadingScreen::LoadingText(1.f, "", "en-US"), "100.00%");
}

// The consent scene: a LinkStarto with its panels and texts, a recording browser,
// and a game scene (index 1) that only counts its builds.
class ConsentTest : public test::WorldTest {
 protected:
  // Called by each test rather than from SetUp, so that a test can store a consent value first.
  // The root is inactive until every reference is set, because LinkStarto reads them once it runs.
  void Build() {
    auto recording = std::make_unique<RecordingBrowser>();
    // The plain pointer is taken before the move, since the world's services own the browser
    // afterwards.
    browser = recording.get();
    world.services().Set<Browser>(std::move(recording));
    SceneManager& scenes = SceneManager::Install(world);
    scenes.RegisterScene(1, [this](World&) { ++gameScenes; });
    GameObject& root = scene().Create("ConsentCanvas");
    root.SetActive(false);
    auto panel = [&](const char* name, Transform* parent) -> GameObject& {
      return scene().Create(name, parent ? parent : &root.transform());
    };
    GameObject& first = panel("FirstDialog", nullptr);
    GameObject& reading = panel("GDPRPanel", nullptr);
    GameObject& privacy = panel("PrivacyPanel", &reading.transform());
    GameObject& terms = panel("TermsPanel", &reading.transform());
    auto text = [&](const char* name, GameObject& parent, const char* value) -> Text& {
      GameObject& g = scene().Create(name, &parent.transform());
      g.AddComponent<RectTransform>().sizeDelta = {600, 400};
      auto& t = g.AddComponent<Text>();
      t.SetText(value);
      return t;
    };
    link = &root.AddComponent<LinkStarto>();
    link->firstDialogPanel = first;
    link->GDPR_panel = reading;
    link->GDPR_button_panel = panel("GDPRButtons", nullptr);
    link->NPA_panel = panel("NPAPanel", nullptr);
    link->privacy_policy_Panel = privacy;
    link->terms_cond_Panel = terms;
    // Links are numbered in text order from 0, so in this licence text 0 is the terms and 1 is the
    // policy.
    link->eula_TMP = text("Licence", first,
                          "Accept the <link=\"t\">terms</link> and the <link=\"p\">policy</link>.");
    // Link 0 is a web address and link 1 a file path, so one label covers both the opened and the
    // refused case.
    link->privacy_policy_TMP = text("Policy", privacy,
                                    "See <link=\"https://example.org/privacy\">privacy</link> or "
                                    "<link=\"file:///etc/passwd\">this</link>.");
    link->terms_cond_TMP =
        text("Terms", terms, "See <link=\"https://example.org/terms\">terms</link>.");
    GameObject& loading = panel("LoadingPanel", nullptr);
    link->loadingScreenPanel = loading;
    link->loadingTMP = text("LoadingText", loading, "");
    link->loadingBar = loading.AddComponent<Slider>();
    // The scene starts with every panel hidden; the first frame decides what shows.
    for (GameObject* g :
         {&first, &reading, &loading, link->GDPR_button_panel.get(), link->NPA_panel.get()})
      g->SetActive(false);
    root.SetActive(true);
  }
  // Turns a link number into a position and sends it through the same click handler as a real
  // pointer. The assertion needs a void function and leaves just this helper, not the calling
  // test.
  void Click(Text& label, int linkIndex, PointerButton button = PointerButton::Left) {
    auto at = LinkCenter(label, linkIndex);
    ASSERT_TRUE(at.has_value());
    ClickAt(*at, button);
  }
  void ClickAt(Vec2 at, PointerButton button = PointerButton::Left) {
    PointerEventData e;
    e.position = at;
    e.button = button;
    link->OnPointerClick(e);
  }
  // Looks at the object's own flag and not at its parents, and counts an empty reference as
  // hidden.
  bool Shown(const Ref<GameObject>& g) const { return g && g->activeSelf(); }

  RecordingBrowser* browser = nullptr;
  LinkStarto* link = nullptr;
  int gameScenes = 0;
};

TEST_F(ConsentTest, WithoutStoredConsentTheDialogShowsAndNothingLoads) {
  // -1 stands for no stored value at all; 0 and 2 show that a value other than 1 does not count as
  // consent.
  for (int stored : {-1, 0, 2}) {
    SCOPED_TRACE(stored);
    world.settings().DeleteAll();
    if (stored >= 0) world.settings().SetInt("_GDPR", stored);
    Build();
    Frames(30);
    EXPECT_TRUE(Shown(link->firstDialogPanel));
    EXPECT_FALSE(Shown(link->loadingScreenPanel));
    EXPECT_FALSE(link->isLoading);
    EXPECT_EQ(gameScenes, 0);
    // The old LinkStarto has to be gone before the next Build, because a second one removes its
    // own object while the first still exists.
    scene().Destroy(link->gameObject());
    Frame();
  }
}

TEST_F(ConsentTest, StoredConsentGoesStraightToTheLoadWhichFillsHalfTheBar) {
  world.settings().SetInt("_GDPR", 1);
  Build();
  // Build installs the scene manager, so this can't be set earlier. Forty frames of loading give
  // enough texts for the count of more than 30 checked below.
  SceneManager::Of(world)->loadFrames = 40;
  std::vector<std::string> texts;
  // The limit of 60 frames makes a load that never finishes fail the test instead of hanging it.
  for (int i = 0; i < 60 && gameScenes == 0; ++i) {
    Frame();
    if (gameScenes > 0) break;  // the consent scene is gone with the load
    EXPECT_TRUE(link->isAccepted);
    EXPECT_FALSE(Shown(link->firstDialogPanel));
    EXPECT_TRUE(Shown(link->loadingScreenPanel));
    texts.push_back(link->loadingTMP->text);
  }
  EXPECT_EQ(gameScenes, 1);
  EXPECT_EQ(LinkStarto::instance, nullptr) << "the game scene replaces the consent scene";
  EXPECT_EQ(scene().Find("ConsentCanvas"), nullptr);
  ASSERT_GT(texts.size(), 30u);
  float lastBar = -1;
  bool sawDot = false;
  for (const std::string& t : texts) {
    // The number parser stops at the percent sign, so "40.00%.." gives 40 and a bar of 0.4,
    // whatever dots follow.
    const float bar = std::stof(t) / 100.f;
    // Equal values are allowed, since neighbouring frames can round to the same two decimals.
    EXPECT_GE(bar, lastBar) << t;
    EXPECT_LE(bar, 0.5f) << t;
    lastBar = bar;
    // Matches exactly one dot: a text with two ends in ".." and one with none ends in "%".
    sawDot = sawDot || t.ends_with("%.");
  }
  EXPECT_GT(lastBar, 0.4f);
  EXPECT_TRUE(sawDot) << "the dots step every quarter second";
}

TEST_F(ConsentTest, AcceptingStoresConsentAndLoadsOnceHoweverOftenItIsPressed) {
  Build();
  Frame();
  int adStarts = 0;
  RewardedAds::Of(world).init = [&adStarts] { ++adStarts; };
  link->AcceptAll();
  link->AcceptAll();
  // The handler holds a reference to a local counter, while the service belongs to the world and
  // outlives this function, so it is cleared once the counting is done.
  RewardedAds::Of(world).init = {};
  EXPECT_EQ(world.settings().GetInt("_GDPR"), 1);
  EXPECT_EQ(adStarts, 2) << "the advertising service starts on every call";
  EXPECT_EQ(SceneManager::Of(world)->pendingLoads(), 1u);
  // The dialog is shown again by hand, so that a link that does not open is refused because of the
  // load and not because its dialog is hidden.
  link->firstDialogPanel->SetActive(true);
  Click(*link->eula_TMP, 1);
  EXPECT_EQ(link->textos, LinkStarto::Textos::EULA) << "links are ignored while loading";
  EXPECT_FALSE(Shown(link->GDPR_panel));
  Frames(20);
  EXPECT_EQ(gameScenes, 1);
}

TEST_F(ConsentTest, LicenceLinksOpenTheReadingViewAndPolicyLinksTheBrowser) {
  Build();
  Frame();
  Text& eula = *link->eula_TMP;
  ClickAt({-5000, -5000});
  EXPECT_TRUE(Shown(link->firstDialogPanel)) << "a click outside any link does nothing";
  Click(eula, 1, PointerButton::Right);
  EXPECT_TRUE(Shown(link->firstDialogPanel)) << "only the primary button follows links";
  Click(eula, 1);
  EXPECT_EQ(link->index, 1);
  EXPECT_EQ(link->textos, LinkStarto::Textos::Privacy);
  EXPECT_FALSE(Shown(link->firstDialogPanel));
  EXPECT_TRUE(Shown(link->GDPR_panel));
  EXPECT_TRUE(Shown(link->privacy_policy_Panel));
  EXPECT_FALSE(Shown(link->terms_cond_Panel));
  Click(*link->privacy_policy_TMP, 0);
  Click(*link->privacy_policy_TMP, 1);  // not a web address: refused
  // Comparing the whole list also proves that the second click opened nothing.
  EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.org/privacy"});
  // Going back to the first dialog clears the chosen link to -1, so the next click starts without
  // an old choice.
  link->ShowFirstDialog(true);
  EXPECT_EQ(link->index, -1);
  Click(eula, 0);
  EXPECT_EQ(link->textos, LinkStarto::Textos::Terms);
  EXPECT_TRUE(Shown(link->terms_cond_Panel));
  EXPECT_FALSE(Shown(link->privacy_policy_Panel));
}

TEST_F(ConsentTest, TheAdvertisingPreferenceIsStoredAsNotPersonalised) {
  Build();
  link->Continue(true);
  EXPECT_TRUE(Shown(link->NPA_panel));
  EXPECT_FALSE(Shown(link->firstDialogPanel));
  // The stored value is the opposite of the argument: refusing personalised ads stores 1, allowing
  // them stores 0. The default of -1 tells a stored 0 from a value that was never written.
  link->SetPersonalisedAds(false);
  EXPECT_EQ(world.settings().GetInt("NPA", -1), 1);
  link->SetPersonalisedAds(true);
  EXPECT_EQ(world.settings().GetInt("NPA", -1), 0);
  link->Continue(false);
  EXPECT_TRUE(Shown(link->firstDialogPanel));
}

TEST_F(ConsentTest, ASecondLinkStartoRemovesItsWholeObject) {
  Build();
  GameObject& other = scene().Create("Other");
  other.AddComponent<LinkStarto>();
  // The removal is looked for after a frame. The object that came first stays the instance, and
  // the later one goes with its whole GameObject, not just its component.
  Frame();
  EXPECT_EQ(LinkStarto::instance, link);
  EXPECT_EQ(scene().Find("Other"), nullptr);
}

// Carries nothing but a progress value, which the fixture's two spawner hooks find and read, so a
// test moves a spawner forward by writing the field.
struct FakeSpawner : Behaviour {
  float curLoadedStatus = 0.f;
};

class LoadingScreenTest : public test::WorldTest {
 protected:
  void SetUp() override {
    Pedestrians& pedestrians = Pedestrians::Of(world);
    pedestrians.findSpawners = [](Scene& s) {
      std::vector<Ref<Behaviour>> out;
      for (FakeSpawner* f : s.FindObjectsOfType<FakeSpawner>()) out.emplace_back(*f);
      return out;
    };
    // The cast holds because findSpawners returns nothing but FakeSpawner components; another type
    // added there would break it.
    pedestrians.spawnerProgress = [](Behaviour& b) {
      return static_cast<FakeSpawner&>(b).curLoadedStatus;
    };
    // Hands out the address of the fixture's own field, so a later write to options is seen by a
    // screen that is already running.
    GameOptions::Of(world).curLoadScene = [this] { return &options; };
  }
  // The cloud manager, unpublished: signed-in share 1 at once, the record 0.1 s later.
  void AddCloud() {
    scene().Create("Cloud").AddComponent<GooglePlayServicesManager>().gamePublished = false;
  }
  // Activates the host last, when panel, group, slider and text are set. The activation writes the
  // first text at once, which the culture test reads before a frame has passed.
  LoadingScreen& AddScreen() {
    GameObject& host = scene().Create("LoadingCanvas");
    host.SetActive(false);
    GameObject& panel = scene().Create("LoadPanel", &host.transform());
    auto& screen = host.AddComponent<LoadingScreen>();
    screen.loadPanel = panel;
    screen.panelCG = panel.AddComponent<CanvasGroup>();
    screen.sliderBar = panel.AddComponent<Slider>();
    screen.loadTMP = scene().Create("LoadText", &panel.transform()).AddComponent<Text>();
    host.SetActive(true);
    return screen;
  }
  float options = 0.f;
};

TEST_F(LoadingScreenTest, TheFirstTextUsesTheCulturesDecimalSeparator) {
  for (const char* culture : {"en-US", "de-DE"}) {
    world.app().cultureName = culture;
    LoadingScreen& screen = AddScreen();  // no item manager yet: it waits
    EXPECT_EQ(screen.loadTMP->text, culture == std::string("en-US") ? "50.00%" : "50,00%");
    Frames(5);
    EXPECT_EQ(screen.loadTMP->text, culture == std::string("en-US") ? "50.00%" : "50,00%");
    scene().Destroy(screen.gameObject());
    Frame();
  }
}

TEST_F(LoadingScreenTest, ProgressIsTheShareOfTheFourSourcesThatIsComplete) {
  test::MenuScene menu{world};
  AddCloud();
  for (float f : {1.f, 0.5f, 0.f})
    scene().Create("Spawner").AddComponent<FakeSpawner>().curLoadedStatus = f;
  LoadingScreen& screen = AddScreen();
  Seconds(0.5);  // signed in (unpublished) and the record loaded; options not yet
  EXPECT_EQ(screen.spawnIA.size(), 3u);
  // The spawners give 1 + 0.5 + 0, sign-in 1, the record 1 and the options 0, so 3.5. The maximum
  // is one for each of the three spawners plus three for the other sources, so 6.
  EXPECT_FLOAT_EQ(screen.ReadProgress(), 3.5f / 6.f);
  EXPECT_NEAR(screen.sliderBar->value(), 0.7917f, 1e-3f);
  // Just the start is compared, because the number of trailing dots depends on the moment.
  EXPECT_TRUE(screen.loadTMP->text.starts_with("79.17%")) << screen.loadTMP->text;
  EXPECT_FALSE(menu.inventory->isOpen);
}

TEST_F(LoadingScreenTest, WithoutSpawnersTheMaximumIsThree) {
  test::MenuScene menu{world};
  AddCloud();
  LoadingScreen& screen = AddScreen();
  Seconds(0.5);
  // Sign-in and record are complete and the options still at 0, so 2 of 3; without spawners there
  // is nothing to add to either number.
  EXPECT_FLOAT_EQ(screen.ReadProgress(), 2.f / 3.f);
  EXPECT_FALSE(menu.inventory->isOpen);
}

TEST_F(LoadingScreenTest, CompletionOpensTheMenuOnTheDailyTasksAndFadesOutInRealTime) {
  test::MenuScene menu{world};
  AddCloud();
  auto& spawner = scene().Create("Spawner").AddComponent<FakeSpawner>();
  LoadingScreen& screen = AddScreen();
  Seconds(0.5);
  EXPECT_FALSE(menu.inventory->isOpen);
  // These were the two unfinished sources. With both at 1 the sum reaches its maximum, and a
  // single frame must be enough to finish.
  options = 1.f;
  spawner.curLoadedStatus = 1.f;
  Frame();
  EXPECT_TRUE(screen.finished());
  EXPECT_TRUE(menu.inventory->isOpen);
  EXPECT_EQ(menu.menu->panelID, MenuManager::kDaily);
  EXPECT_TRUE(menu.panels[MenuManager::kDaily]->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0.f) << "the open menu pauses the game";
  EXPECT_EQ(screen.loadTMP->text, "100.00%");
  Seconds(0.5);
  // The fade takes about a second, so half a second leaves about 0.5. Measured in game time it
  // would never move, because the open menu holds the scale at 0.
  EXPECT_NEAR(float(screen.panelCG->alpha), 0.5f, 0.05f)
      << "the fade runs while the game is paused";
  EXPECT_TRUE(screen.loadPanel->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(screen.loadPanel->activeSelf());
}

TEST_F(LoadingScreenTest, AbsentSourcesAreNotWaitedFor) {
  // Without this hook, spawners or a cloud manager, the saved record is the one source left, and
  // the screen has to finish on it instead of waiting for the others.
  GameOptions::Of(world).curLoadScene = {};
  test::MenuScene menu{world};  // no cloud manager: the player state loads the record
  LoadingScreen& screen = AddScreen();
  Seconds(0.5);
  EXPECT_TRUE(screen.finished());
  EXPECT_TRUE(menu.inventory->isOpen);
}

}  // namespace
}  // namespace gw
