/*
 * Recording behaviours are driven through frames, activation, destruction and application events,
 * and what they recorded is compared with an exact expected order. AddRecorder gives each recorder
 * the fixture's journal, a test then acts on the scene or steps the world, and Take hands over the
 * entries and empties the journal. Hooks run by the setup therefore have to be taken before the
 * step under test, or they show up in its comparison. Where order does not matter, the tests look
 * at update counts, lookups and Ref handles instead.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

using Journal = std::vector<std::string>;

// Records every lifecycle hook it receives, prefixed with its label.
class Recorder : public Behaviour {
 public:
  // Shared ownership lets the journal outlive the recorder, so entries written while a world is
  // torn down can still be read afterwards.
  std::shared_ptr<Journal> out;
  std::string label;
  Recorder(std::shared_ptr<Journal> o, std::string l) : out(std::move(o)), label(std::move(l)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationQuit() override { Add("Quit"); }
  void OnApplicationFocus(bool f) override { Add(f ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
  void Add(const std::string& what) { out->push_back(label + what); }
};

// Only Update: it must not be visited for the other hooks.
class UpdateOnly : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class LifecycleTest : public test::WorldTest {
 protected:
  // One journal serves the recorders of a test, so entries from different objects keep their order
  // relative to each other.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Recorder& AddRecorder(GameObject& g, const std::string& label) {
    return g.AddComponent<Recorder>(journal, label);
  }
  // Moves the entries out but keeps the same vector object, which the recorders still point to.
  // The clear() afterwards gives the moved-from vector a known empty state.
  Journal Take() {
    Journal j = std::move(*journal);
    journal->clear();
    return j;
  }
};

// NextFrame is awaited during the fixed step of the first frame, yet that frame's Update does not
// satisfy it: "seq:frame" appears only after the second Update. The end-of-frame wait then
// completes in that same second frame, after LateUpdate.
TEST_F(LifecycleTest, OneFrameRunsHooksAndWaitsInTheDocumentedOrder) {
  auto& go = scene().Create("A");
  auto& r = AddRecorder(go, "");
  EXPECT_EQ(Take(), (Journal{"Awake", "OnEnable"}));
  auto j = journal;
  // The journal is passed as a parameter because a coroutine keeps its parameters in its own
  // frame. A capture would live in this temporary lambda, which is gone after the statement while
  // the sequence is still waiting.
  r.StartSequence([](std::shared_ptr<Journal> l) -> Sequence {
    co_await WaitForFixedUpdate{};
    l->push_back("seq:fixed");
    co_await NextFrame{};
    l->push_back("seq:frame");
    co_await WaitForEndOfFrame{};
    l->push_back("seq:end");
  }(j));
  // A delay of 0 does not call at once; the entry comes after the next Update.
  r.Invoke("later", 0.f, [j] { j->push_back("invoke"); });
  Frame(0.02f);
  EXPECT_EQ(Take(),
            (Journal{"Start", "FixedUpdate", "seq:fixed", "Update", "invoke", "LateUpdate"}));
  Frame(0.02f);
  EXPECT_EQ(Take(), (Journal{"FixedUpdate", "Update", "seq:frame", "LateUpdate", "seq:end"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenAddedDuringAFrame) {
  auto& go = scene().Create("A");
  struct Spawner : Behaviour {
    std::shared_ptr<Journal> out;
    bool done = false;
    void Update() override {
      // Without this guard each later Update would add another recorder and its entries would
      // spoil the comparisons below.
      if (done) return;
      done = true;
      gameObject().AddComponent<Recorder>(out, "late:");
    }
  };
  auto& s = go.AddComponent<Spawner>();
  s.out = journal;
  Frame();
  // Created inside Update: woken at once, started and updated from the next frame.
  EXPECT_EQ(Take(), (Journal{"late:Awake", "late:OnEnable"}));
  Frame(0.001f);  // too short for a fixed step
  EXPECT_EQ(Take(), (Journal{"late:Start", "late:Update", "late:LateUpdate"}));
  Frame(0.001f);
  EXPECT_EQ(Take(), (Journal{"late:Update", "late:LateUpdate"}));
}

// The recorders are added while the parent is inactive, so both Awake and OnEnable are held back
// until activation. Each object then gets its own pair before the next object's turn; it is not
// one pass of Awake followed by one of OnEnable.
TEST_F(LifecycleTest, ActivationRunsParentsFirstAndDeactivationChildrenFirst) {
  auto& parent = scene().Create("P");
  auto& child = scene().Create("C", &parent.transform());
  parent.SetActive(false);
  AddRecorder(parent, "P:");
  AddRecorder(child, "C:");
  EXPECT_TRUE(Take().empty()) << "nothing wakes while inactive";
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"C:OnDisable", "P:OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty()) << "inactive objects are not updated";
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"P:OnEnable", "C:OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButKeepsItsObjectActive) {
  auto& go = scene().Create("A");
  auto& u = go.AddComponent<UpdateOnly>();
  Frames(2);
  EXPECT_EQ(u.updates, 2);
  u.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(u.updates, 2);
  u.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(u.updates, 3);
  // The list is read after a disable and a re-enable, so a size of 1 also shows that the behaviour
  // was not entered twice.
  EXPECT_EQ(scene().updateListSize(), 1u) << "only the behaviour that overrides Update is listed";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesExpire) {
  auto& parent = scene().Create("P");
  auto& child = scene().Create("C", &parent.transform());
  AddRecorder(parent, "P:");
  AddRecorder(child, "C:");
  // Lets both recorders start, so that Start, like the waking hooks, is thrown away by Take and
  // stays out of the comparison below.
  Frame(0.001f);
  Take();
  Ref<GameObject> p(parent), c(child);
  Ref<Recorder> rec(child.GetComponent<Recorder>());
  // Only the parent is named; the child must go with it, as the handles and the object count of 0
  // show.
  scene().Destroy(parent);
  scene().Destroy(parent);  // twice is harmless
  EXPECT_TRUE(p && c && rec) << "still there until the end of the frame";
  EXPECT_EQ(scene().Find("P"), &parent);
  Frame(0.001f);
  // Objects waiting to be destroyed still get this frame's Update and LateUpdate. Then OnDisable
  // runs for both before OnDestroy runs for either, child before parent each time. Each teardown
  // hook appears once although Destroy was called twice.
  EXPECT_EQ(Take(), (Journal{"P:Update", "C:Update", "P:LateUpdate", "C:LateUpdate", "C:OnDisable",
                             "P:OnDisable", "C:OnDestroy", "P:OnDestroy"}));
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_FALSE(rec);
  EXPECT_EQ(rec.get(), nullptr);
  EXPECT_EQ(scene().Find("P"), nullptr);
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto& go = scene().Create("A");
  auto& r = AddRecorder(go, "");
  Take();
  Ref<Recorder> ref(r);
  scene().Destroy(r);
  Frame(0.001f);
  // Destroyed before its first frame: it never starts.
  EXPECT_EQ(Take(), (Journal{"OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene().Find("A"), &go);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
  auto& go = scene().Create("A");
  Ref<GameObject> ref(go);
  scene().Destroy(go, 1.f);
  // Game time reaches 0.9 s, stands still for 5 s, then reaches 1.1 s, so the 1 s delay ends only
  // in the last stretch. If real time counted, the object would be gone during the pause.
  Seconds(0.9);
  EXPECT_TRUE(ref);
  world.SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(ref) << "game time is stopped";
  world.SetTimeScale(1);
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehavioursOnly) {
  auto& a = scene().Create("A");
  auto& b = scene().Create("B");
  AddRecorder(a, "A:");
  AddRecorder(b, "B:");
  b.SetActive(false);
  // Drops the waking entries and also B's OnDisable, leaving only application events to compare.
  Take();
  world.SetFocus(false);
  world.SetPaused(true);
  world.SetPaused(false);
  world.SetFocus(true);
  // Quit sends the hook and sets quitRequested, but no OnDisable or OnDestroy follows in the
  // journal: the call itself does not tear the scene down.
  world.Quit();
  EXPECT_EQ(Take(), (Journal{"A:Unfocus", "A:Pause", "A:Resume", "A:Focus", "A:Quit"}));
  EXPECT_TRUE(world.app().quitRequested);
}

TEST_F(LifecycleTest, WorldTeardownRunsOnDestroyForEveryWokenBehaviour) {
  auto j = std::make_shared<Journal>();
  {
    // A world of its own, so that its destructor runs at the closing brace and the journal can be
    // checked after it.
    World w;
    auto& go = w.scene().Create("A");
    go.AddComponent<Recorder>(j, "");
    auto& inactive = w.scene().Create("B");
    inactive.SetActive(false);
    // Added to an inactive object, so it never wakes, and a behaviour that never woke gets no
    // OnDestroy either.
    inactive.AddComponent<Recorder>(j, "never:");
  }
  EXPECT_EQ(*j, (Journal{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, FindsByNameTagAndType) {
  auto& a = scene().Create("Hero", Tag{"Player"}, Layer{8});
  auto& b = scene().Create("Car", Tag{"Player"});
  b.AddComponent<UpdateOnly>();
  auto& hidden = scene().Create("Hidden");
  hidden.AddComponent<UpdateOnly>();
  hidden.SetActive(false);
  EXPECT_EQ(scene().Find("Hero"), &a);
  EXPECT_EQ(a.layer(), 8);
  // Two objects carry the tag; the one created first is returned.
  EXPECT_EQ(scene().FindWithTag("Player"), &a);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 2u);
  EXPECT_EQ(scene().Find("Hidden"), nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<UpdateOnly>().size(), 1u);
  // Passing true includes inactive objects, which adds the hidden one to the count.
  EXPECT_EQ(scene().FindObjectsOfType<UpdateOnly>(true).size(), 2u);
  // 32 is one past the top of the range: the old layer stays and the log must hold a line.
  a.SetLayer(32);
  EXPECT_EQ(a.layer(), 8) << "layers are 0..31";
  EXPECT_FALSE(world.log().Lines().empty());
}

}  // namespace
}  // namespace gw
