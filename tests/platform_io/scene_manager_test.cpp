/*
 * Drives scene loads frame by frame and checks progress, activation and which objects survive. The
 * fixture registers two small scenes whose Marker components write to a shared journal, so the
 * tests can compare the order of destruction and building. LoadScene switches at once, while
 * LoadSceneAsync queues an operation that rises to 0.9 over loadFrames frames and activates one
 * frame later. Only one queued load advances at a time.
 */
#include "platform/io/scene_manager.hpp"

#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

using Journal = std::vector<std::string>;

// Notes its OnDestroy in a journal the test owns.
class Marker : public Behaviour {
 public:
  // Shared ownership lets a marker that outlives the fixture's own pointer still write its last
  // entry.
  std::shared_ptr<Journal> journal;
  std::string label;
  Marker(std::shared_ptr<Journal> j, std::string l) : journal(std::move(j)), label(std::move(l)) {}
  void OnDestroy() override { journal->push_back(label + " destroyed"); }
};

// Like the first scene's consent screen: starts the load of scene 1 on its first frame
// and shows load progress × 0.5 each frame while waiting for it.
class FirstSceneLoader : public Behaviour {
 public:
  std::shared_ptr<std::vector<float>> bars;
  std::shared_ptr<Journal> journal;
  Ref<GameObject> loadingDisplay;
  std::shared_ptr<SceneLoadOperation> op;
  FirstSceneLoader(std::shared_ptr<std::vector<float>> b, std::shared_ptr<Journal> j)
      : bars(std::move(b)), journal(std::move(j)) {}
  void Start() override { StartSequence(Loading()); }
  // Runs as a sequence that records one bar value per frame. The code after the loop is reached
  // only if the object that owns the sequence survives the scene change.
  Sequence Loading() {
    op = SceneManager::Of(world())->LoadSceneAsync(1);
    while (!op->isDone()) {
      bars->push_back(op->progress() * 0.5f);
      co_await NextFrame{};
    }
    // The reference turns false once its object is destroyed, so it can be tested here after the
    // scene change.
    journal->push_back(loadingDisplay ? "display hidden" : "display already gone");
    if (loadingDisplay) loadingDisplay->SetActive(false);
  }
};

class SceneManagerTest : public test::WorldTest {
 protected:
  void SetUp() override {
    manager = &SceneManager::Install(world);
    // The builders run at each load, not here. They capture the fixture, so they use its current
    // journal.
    manager->RegisterScene(0, [this](World& w) {
      GameObject& consent = w.scene().Create("Consent");
      consent.AddComponent<Marker>(journal, "Consent");
      GameObject& child = w.scene().Create("Dialog", &consent.transform());
      child.AddComponent<Marker>(journal, "Dialog");
    });
    manager->RegisterScene(1, [this](World& w) {
      GameObject& city = w.scene().Create("City");
      city.AddComponent<Marker>(journal, "City");
      journal->push_back("city built");
    });
  }
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, IsAWorldServiceAndLoadsAtOnce) {
  EXPECT_EQ(SceneManager::Of(world), manager);
  // A second Install returns the manager that is already there, so the registered scenes are not
  // lost.
  EXPECT_EQ(&SceneManager::Install(world), manager);
  EXPECT_EQ(manager->activeSceneIndex(), -1);
  ASSERT_TRUE(manager->LoadScene(0));
  EXPECT_EQ(manager->activeSceneIndex(), 0);
  ASSERT_NE(scene().Find("Consent"), nullptr);
  EXPECT_EQ(scene().Find("Consent")->sceneIndex, 0);
  ASSERT_TRUE(manager->LoadScene(1));
  EXPECT_EQ(scene().Find("Consent"), nullptr);
  EXPECT_EQ(scene().Find("Dialog"), nullptr);
  ASSERT_NE(scene().Find("City"), nullptr);
  EXPECT_EQ(scene().Find("City")->sceneIndex, 1);
  // A child is destroyed before its parent, and the old scene is gone before the builder of the
  // new one runs.
  EXPECT_EQ(*journal, (Journal{"Dialog destroyed", "Consent destroyed", "city built"}));
  // An index without a builder is refused with a log line and changes nothing.
  EXPECT_FALSE(manager->LoadScene(7));
  EXPECT_EQ(manager->LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(world.log().Contains(
      "Scene with build index 7 couldn't be loaded because it has not been added to the build"));
  EXPECT_EQ(manager->activeSceneIndex(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadRisesToNinetyPercentThenActivatesAtTheEndOfAFrame) {
  manager->LoadScene(0);
  // Three frames share the 0.9, so each adds 0.3, and a fourth frame activates the scene.
  manager->loadFrames = 3;
  auto op = manager->LoadSceneAsync(1);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->sceneIndex(), 1);
  std::vector<float> seen{op->progress()};
  for (int i = 0; i < 3; ++i) {
    Frame();
    seen.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(scene().Find("Consent"), nullptr);  // the old scene stays while loading
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 0.f);
  EXPECT_FLOAT_EQ(seen[1], 0.3f);
  EXPECT_FLOAT_EQ(seen[2], 0.6f);
  EXPECT_FLOAT_EQ(seen[3], 0.9f);
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(manager->activeSceneIndex(), 1);
  EXPECT_EQ(scene().Find("Consent"), nullptr);
  EXPECT_NE(scene().Find("City"), nullptr);
  EXPECT_EQ(manager->pendingLoads(), 0u);
  Frames(5);  // nothing more happens
  // One entry shows that the builder ran once and not again in the extra frames.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "city built"), 1);
}

TEST_F(SceneManagerTest, ActivationWaitsWhileNotAllowedAndHoldsAtNinetyPercent) {
  manager->LoadScene(0);
  world.SetTimeScale(0.f);  // a paused game still loads: the steps count frames
  auto op = manager->LoadSceneAsync(1);
  op->allowSceneActivation = false;
  Frames(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(manager->activeSceneIndex(), 0);
  EXPECT_NE(scene().Find("Consent"), nullptr);
  // A load asked meanwhile waits its turn behind the held one.
  auto second = manager->LoadSceneAsync(0);
  Frames(5);
  EXPECT_FLOAT_EQ(second->progress(), 0.f);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(manager->activeSceneIndex(), 1);
  // The second load takes its first step in the frame after the activation. If it had moved in
  // that same frame, it would already be done after these three.
  Frames(3);
  EXPECT_FLOAT_EQ(second->progress(), 0.9f);
  Frame();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(manager->activeSceneIndex(), 0);
  EXPECT_EQ(scene().Find("City"), nullptr);
}

TEST_F(SceneManagerTest, KeepsObjectsMarkedDontDestroyOnLoadAndDestroysTheRestWithOnDestroy) {
  manager->LoadScene(0);
  GameObject& services = scene().Create("AdmobManager");
  services.dontDestroyOnLoad = true;
  services.AddComponent<Marker>(journal, "Admob");
  GameObject& kept = scene().Create("KeptChild", &services.transform());
  kept.AddComponent<Marker>(journal, "KeptChild");
  // A Ref can be tested after the load, when a raw pointer to a destroyed object would dangle.
  Ref<GameObject> keptRef = &kept;
  Ref<GameObject> consent = scene().Find("Consent");
  // A child marked alone does not survive without its root, as in the engine it mimics.
  GameObject* dialog = scene().Find("Dialog");
  dialog->dontDestroyOnLoad = true;
  Ref<GameObject> dialogRef = dialog;

  auto op = manager->LoadSceneAsync(1);
  // Three frames bring the progress to 0.9 and the fourth activates.
  Frames(4);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(consent);
  EXPECT_FALSE(dialogRef);
  EXPECT_TRUE(keptRef);
  EXPECT_NE(scene().Find("AdmobManager"), nullptr);
  // A kept object still carries the index of the scene it was created in, although scene 1 is now
  // active.
  EXPECT_EQ(scene().Find("AdmobManager")->sceneIndex, 0);
  // Neither Admob nor KeptChild appears: marking the root is enough to keep its child.
  EXPECT_EQ(*journal, (Journal{"Dialog destroyed", "Consent destroyed", "city built"}));
  Frames(2);
  EXPECT_TRUE(keptRef);
}

// The first scene's loader polls the load from its own sequence; the unload destroys
// its object at the end of a frame, which ends the sequence without harm. A kept
// loader sees the load done on the next frame and finds the display already gone.
TEST_F(SceneManagerTest, ALoaderInTheOldSceneSeesTheBarFillAndIsUnloadedSafely) {
  for (bool keepLoader : {false, true}) {
    SCOPED_TRACE(keepLoader);
    journal->clear();
    // In the second round this also replaces the city left over from the first.
    manager->LoadScene(0);
    auto bars = std::make_shared<std::vector<float>>();
    GameObject& display = scene().Create("LoadingDisplay");
    GameObject& host = scene().Create("LinkStarto");
    host.dontDestroyOnLoad = keepLoader;
    auto& loader = host.AddComponent<FirstSceneLoader>(bars, journal);
    loader.loadingDisplay = &display;
    Ref<GameObject> hostRef = &host;
    Frames(6);
    // The loader reads the progress before that frame's step is added, so four frames record 0,
    // 0.3, 0.6 and 0.9, each halved. The scene changes at the end of the fourth frame, and a kept
    // loader leaves its loop in the fifth without adding a value.
    ASSERT_EQ(bars->size(), 4u);
    EXPECT_FLOAT_EQ((*bars)[0], 0.f);
    EXPECT_FLOAT_EQ((*bars)[1], 0.15f);
    EXPECT_FLOAT_EQ((*bars)[2], 0.3f);
    EXPECT_FLOAT_EQ((*bars)[3], 0.45f);
    EXPECT_EQ(manager->activeSceneIndex(), 1);
    EXPECT_EQ(static_cast<bool>(hostRef), keepLoader);
    const bool sawGone =
        std::find(journal->begin(), journal->end(), "display already gone") != journal->end();
    EXPECT_EQ(sawGone, keepLoader);
    // A kept host would survive the coming loads too, so it is removed by hand.
    if (hostRef) scene().Destroy(*hostRef);
    Frame();
  }
}

TEST_F(SceneManagerTest, LoadFramesSetTheProgressSteps) {
  manager->loadFrames = 9;
  auto op = manager->LoadSceneAsync(1);
  Frames(8);
  // Nine steps of 0.1 each. The comparison is exact, so the progress must not gather rounding
  // errors from step to step.
  EXPECT_EQ(op->progress(), 0.8f);
  Frame();
  EXPECT_EQ(op->progress(), 0.9f);
  manager->loadFrames = 0;  // taken as one step
  auto quick = manager->LoadSceneAsync(0);
  // This frame activates the first load, which was waiting at 0.9. The quick load behind it takes
  // its single step in the next frame and activates in the one after.
  Frame();
  EXPECT_TRUE(op->isDone());
  Frame();
  EXPECT_EQ(quick->progress(), 0.9f);
  Frame();
  EXPECT_TRUE(quick->isDone());
}

TEST_F(SceneManagerTest, TimeSinceSceneLoadCountsFromTheBuild) {
  // Lets time pass before the load, so a clock that counted from the start of the world would show
  // 2 and not 0.
  Seconds(2.0);
  manager->LoadScene(1);
  EXPECT_NEAR(manager->timeSinceSceneLoad(), 0.0, 1e-9);
  Seconds(10.0);
  EXPECT_NEAR(manager->timeSinceSceneLoad(), 10.0, 0.02);
}

}  // namespace
}  // namespace gw
