#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

class Plain : public Behaviour {};

class Counter : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

using EngineEdgeTest = test::WorldTest;

// ---------------------------------------------------------------- Instantiate

// Copying an object under itself (or under one of its children) copies the hierarchy
// as it was before the call: the new copy is not part of what is copied.
TEST_F(EngineEdgeTest, InstantiateUnderTheOriginalsOwnHierarchyCopiesItOnce) {
  struct Row {
    const char* under;
    bool withPose;
  };
  const Row rows[] = {{"root", false}, {"child", false}, {"root", true}, {"child", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "under=" << row.under << " withPose=" << row.withPose);
    auto& root = scene().Create("Tree");
    auto& child = scene().Create("Branch", &root.transform());
    child.AddComponent<Counter>();
    Transform& parent = std::string(row.under) == "root" ? root.transform() : child.transform();
    const std::size_t before = scene().objectCount();
    GameObject& copy = row.withPose ? scene().Instantiate(root, Vec3{1, 2, 3}, kIdentity, &parent)
                                    : scene().Instantiate(root, &parent);
    EXPECT_EQ(scene().objectCount(), before + 2) << "the root and its one child";
    EXPECT_EQ(copy.transform().parent(), &parent);
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().GetChild(0).childCount(), 0);
    auto* counter = copy.transform().GetChild(0).gameObject().GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    Frame();
    EXPECT_EQ(counter->updates, 1) << "the copy is awake and updated";
    scene().Destroy(root);
    Frame();
    EXPECT_EQ(scene().objectCount(), 0u);
  }
}

// ---------------------------------------------------------------- sequences

// A wait condition that stops its own sequence (directly, or by deactivating the
// owner) ends the sequence; the scheduler must not resume the freed record.
class SelfStopper : public Behaviour {
 public:
  enum class How { StopAll, Deactivate, DestroyOwner };
  How how = How::StopAll;
  int polls = 0;
  bool resumed = false;
  void Halt() {
    switch (how) {
      case How::StopAll:
        StopAllSequences();
        break;
      case How::Deactivate:
        gameObject().SetActive(false);
        break;
      case How::DestroyOwner:
        scene().Destroy(gameObject());
        StopAllSequences();
        break;
    }
  }
  Sequence Watch() {
    // Three captures: the condition is kept on the heap by std::function.
    int* polled = &polls;
    SelfStopper* self = this;
    int limit = 2;
    co_await WaitUntil{[self, polled, limit] {
      if (++*polled < limit) return false;
      self->Halt();
      return *polled >= limit;  // read after the stop: the condition must still exist
    }};
    resumed = true;
  }
};

TEST_F(EngineEdgeTest, AConditionThatStopsItsOwnSequenceEndsItSafely) {
  for (auto how :
       {SelfStopper::How::StopAll, SelfStopper::How::Deactivate, SelfStopper::How::DestroyOwner}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto& go = scene().Create("Watcher");
    auto& s = go.AddComponent<SelfStopper>();
    s.how = how;
    Ref<SelfStopper> ref(s);
    auto h = s.StartSequence(s.Watch());
    EXPECT_TRUE(s.IsRunning(h));
    Frames(4);
    if (ref) {
      EXPECT_FALSE(ref->resumed) << "a stopped sequence does not continue";
      EXPECT_EQ(ref->polls, 2);
      EXPECT_FALSE(ref->IsRunning(h));
      scene().Destroy(go);
      Frame();
    }
    EXPECT_EQ(world.sequences().runningCount(), 0u);
  }
}

// ---------------------------------------------------------------- frame deltas

// A frame delta that is not a finite non-negative number counts as an empty frame,
// so the clocks stay usable and real-time waits still wait.
TEST_F(EngineEdgeTest, ANonFiniteFrameDeltaIsAnEmptyFrame) {
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), -1.f}) {
    SCOPED_TRACE(bad);
    World w;
    w.Tick(1.f);
    w.Tick(bad);
    EXPECT_DOUBLE_EQ(w.time().unscaledTime, 1.0);
    EXPECT_DOUBLE_EQ(w.time().time, w.time().maximumDeltaTime) << "one frame, cut to the maximum";
    auto& host = w.scene().Create("Host").AddComponent<Plain>();
    auto done = std::make_shared<bool>(false);
    host.StartSequence([](std::shared_ptr<bool> d) -> Sequence {
      co_await WaitForSecondsRealtime{1.f};
      *d = true;
    }(done));
    w.RunFrames(30);
    EXPECT_FALSE(*done) << "half a second of real time";
    w.RunFrames(31);
    EXPECT_TRUE(*done);
  }
}

// ---------------------------------------------------------------- destroy rounds

// OnDestroy of one object destroys another; hooks of the second round see only live
// objects in Scene::objects().
class Chain : public Behaviour {
 public:
  Ref<GameObject> next;
  std::shared_ptr<int> nullsSeen;
  void OnDestroy() override {
    for (GameObject* g : scene().objects())
      if (!g) ++*nullsSeen;
    if (next) scene().Destroy(*next);
  }
};

TEST_F(EngineEdgeTest, ObjectsSeenFromLaterDestroyRoundsAreAllLive) {
  auto nulls = std::make_shared<int>(0);
  auto& keep = scene().Create("Keep");
  auto& a = scene().Create("A");
  auto& b = scene().Create("B");
  auto& c = scene().Create("C");
  auto& ca = a.AddComponent<Chain>();
  auto& cb = b.AddComponent<Chain>();
  auto& cc = c.AddComponent<Chain>();
  ca.next = b;
  cb.next = c;
  ca.nullsSeen = cb.nullsSeen = cc.nullsSeen = nulls;
  scene().Destroy(a);
  Frame();
  EXPECT_EQ(*nulls, 0);
  ASSERT_EQ(scene().objectCount(), 1u);
  EXPECT_EQ(scene().objects()[0], &keep);
}

// ---------------------------------------------------------------- world teardown

// A single instance set in Awake and cleared in OnDestroy.
class Spark : public Behaviour {
 public:
  static inline Spark* instance = nullptr;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// Leaves a spark behind when it goes (an effect on death).
class LeavesSpark : public Behaviour {
 public:
  void OnDestroy() override { scene().Create("Spark").AddComponent<Spark>(); }
};

TEST_F(EngineEdgeTest, WorldTeardownAlsoEndsObjectsCreatedWhileTearingDown) {
  {
    World w;
    w.scene().Create("Dying").AddComponent<LeavesSpark>();
    w.RunFrames(1);
  }
  EXPECT_EQ(Spark::instance, nullptr) << "the spark's OnDestroy ran, so a new world starts clean";
  Spark::instance = nullptr;
}

// An OnDestroy that leaves a spark inside the hierarchy being destroyed (under itself,
// or under its parent that goes next): the spark must not outlive its OnDestroy.
class SparksInto : public Behaviour {
 public:
  Ref<GameObject> into;
  void OnDestroy() override {
    if (into) scene().Create("Spark", &into->transform()).AddComponent<Spark>();
  }
};

TEST_F(EngineEdgeTest, ASparkLeftInsideADyingHierarchyIsNotLeftDangling) {
  struct Row {
    const char* what;
    bool intoParent;
    bool teardown;
  };
  const Row rows[] = {{"into itself", false, false},
                      {"into its dying parent", true, false},
                      {"into itself at world teardown", false, true},
                      {"into its parent at world teardown", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto run = [&row](World& w) {
      auto& parent = w.scene().Create("Parent");
      auto& child = w.scene().Create("Child", &parent.transform());
      child.AddComponent<SparksInto>().into = row.intoParent ? parent : child;
      w.RunFrames(1);
      if (!row.teardown) {
        w.scene().Destroy(parent);
        w.RunFrames(1);
      }
    };
    if (row.teardown) {
      World w;
      run(w);
    } else {
      run(world);
      EXPECT_EQ(scene().objectCount(), 0u);
    }
    EXPECT_EQ(Spark::instance, nullptr) << "a woken spark had its OnDestroy";
    Spark::instance = nullptr;
  }
}

// ---------------------------------------------------------------- activation

// Re-activating its own object from OnDisable: the object ends active and every
// behaviour on it is enabled and updated again.
class Reviver : public Behaviour {
 public:
  bool revive = true;
  void OnDisable() override {
    if (!revive) return;
    revive = false;
    gameObject().SetActive(true);
  }
};

TEST_F(EngineEdgeTest, ReactivatingFromOnDisableLeavesEveryBehaviourEnabled) {
  auto& go = scene().Create("Phoenix");
  go.AddComponent<Reviver>();
  auto& after = go.AddComponent<Counter>();
  Frame();
  ASSERT_EQ(after.updates, 1);
  go.SetActive(false);
  EXPECT_TRUE(go.activeInHierarchy());
  EXPECT_TRUE(after.isActiveAndEnabled());
  Frame();
  EXPECT_EQ(after.updates, 2) << "an active, enabled behaviour is updated";
}

// A holder that drops what it carries when it is disabled: the dropped object leaves
// the hierarchy being deactivated and stays active and updated.
class Dropper : public Behaviour {
 public:
  Ref<GameObject> carried;
  void OnDisable() override {
    if (carried) carried->transform().SetParent(nullptr);
  }
};

TEST_F(EngineEdgeTest, AnObjectMovedOutDuringDeactivationStaysEnabled) {
  for (bool dropperFirst : {true, false}) {
    SCOPED_TRACE(dropperFirst ? "dropper before the item" : "item before the dropper");
    auto& holder = scene().Create("Holder");
    GameObject* first = &scene().Create("First", &holder.transform());
    GameObject* second = &scene().Create("Second", &holder.transform());
    GameObject& hand = dropperFirst ? *first : *second;
    GameObject& item = dropperFirst ? *second : *first;
    hand.AddComponent<Dropper>().carried = item;
    auto& counter = item.AddComponent<Counter>();
    Frame();
    ASSERT_EQ(counter.updates, 1);
    holder.SetActive(false);
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
    Frame();
    EXPECT_EQ(counter.updates, 2) << "the dropped item is still updated";
    scene().Destroy(holder);
    scene().Destroy(item);
    Frame();
  }
}

}  // namespace
}  // namespace gw
