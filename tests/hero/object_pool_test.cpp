/*
 * Checks a pool that hands out copies of a template and takes them back for reuse. Its state is
 * static: one map holds a queue of waiting copies and another a parent object, both keyed by the
 * template's instance ID. PreLoad fills the queue, GetObject takes from its front or makes a new
 * copy, and RecicleObject puts a copy back at the end. Because the maps outlive a single
 * component, the last tests check that they are emptied with the component or the world that owned
 * them.
 */
#include "hero/object_pool.hpp"

#include <set>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Counts activations, so a test can see a copy being handed out and put back.
class Visual : public Behaviour {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// A scene with the pool component and an inactive "Smash" template.
class ObjectPoolTest : public test::WorldTest {
 protected:
  // These members are initialised in the order they are declared, so poolObject has to stay above
  // poolComponent, which is added to it.
  GameObject& poolObject = scene().Create("ObjectPool");
  ObjectPool& poolComponent = poolObject.AddComponent<ObjectPool>();
  GameObject& smash = MakeTemplate("Smash");

  GameObject& MakeTemplate(const char* name) {
    GameObject& t = scene().Create(name);
    t.AddComponent<Visual>();
    // Switched off after the component is added, so copies made from the template start out
    // hidden.
    t.SetActive(false);
    return t;
  }
  // Gives the live queue of waiting copies, not a snapshot; copies that are out in use are not in
  // it.
  std::deque<Ref<GameObject>>& Queue(const GameObject& t) {
    return ObjectPool::pool[t.GetInstanceID()];
  }
};

TEST_F(ObjectPoolTest, PreLoadMakesInactiveCopiesUnderANamedParent) {
  ObjectPool::PreLoad(smash, 2);
  GameObject* parent = ObjectPool::GetParent(smash.GetInstanceID());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->name, "Smash Pool");
  EXPECT_EQ(parent->transform().childCount(), 2);
  ASSERT_EQ(Queue(smash).size(), 2u);
  for (const auto& copy : Queue(smash)) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->name, "Smash(Clone)");
  }
  // An ID that no template has registered yields null, so asking for a parent does not create one.
  EXPECT_EQ(ObjectPool::GetParent(12345678), nullptr);
}

TEST_F(ObjectPoolTest, TakingMoreThanPreLoadedCreatesCopiesThatJoinThePool) {
  ObjectPool::PreLoad(smash, 2);
  std::vector<GameObject*> taken;
  // Two copies come from the queue and the third has to be made on the spot.
  for (int i = 0; i < 3; ++i) taken.push_back(ObjectPool::GetObject(smash));
  // A set drops duplicates, so a size of 3 proves that no copy was handed out twice.
  EXPECT_EQ(std::set<GameObject*>(taken.begin(), taken.end()).size(), 3u);
  for (GameObject* g : taken) EXPECT_TRUE(g->activeInHierarchy());
  EXPECT_TRUE(Queue(smash).empty());
  // Returned in the order they were taken, which makes taken[0] the oldest in the queue for the
  // last check.
  for (GameObject* g : taken) ObjectPool::RecicleObject(smash, *g);
  EXPECT_EQ(Queue(smash).size(), 3u);
  EXPECT_EQ(ObjectPool::GetParent(smash.GetInstanceID())->transform().childCount(), 3);
  // First in, first out: the oldest returned copy comes out first.
  EXPECT_EQ(ObjectPool::GetObject(smash), taken[0]);
}

TEST_F(ObjectPoolTest, SameCopyComesBackActiveAgain) {
  ObjectPool::PreLoad(smash, 1);
  GameObject* first = ObjectPool::GetObject(smash);
  // A baseline taken after the first hand-out, so the test depends on the change and not on how
  // often the component was enabled while the copy was made.
  const int enables = first->GetComponent<Visual>()->enables;
  ObjectPool::RecicleObject(smash, *first);
  EXPECT_FALSE(first->activeSelf());
  GameObject* again = ObjectPool::GetObject(smash);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->GetComponent<Visual>()->enables, enables + 1);
}

TEST_F(ObjectPoolTest, ReturningACopyTwiceQueuesItOnce) {
  ObjectPool::PreLoad(smash, 1);
  GameObject* copy = ObjectPool::GetObject(smash);
  // The second return finds the copy already waiting and must leave the queue at 1. With two
  // entries, the next two takers would share one object.
  ObjectPool::RecicleObject(smash, *copy);
  ObjectPool::RecicleObject(smash, *copy);
  EXPECT_EQ(Queue(smash).size(), 1u);
  GameObject* a = ObjectPool::GetObject(smash);
  GameObject* b = ObjectPool::GetObject(smash);
  EXPECT_NE(a, b);  // never one object for two users
}

TEST_F(ObjectPoolTest, CopyReparentedWhileOutGoesBackUnderItsPoolParent) {
  ObjectPool::PreLoad(smash, 1);
  GameObject& hero = scene().Create("Protagonista");
  GameObject* copy = ObjectPool::GetObject(smash);
  // A user may hang a copy on the hero, for example to make it follow him. Returning it has to
  // move it back, or it would stay among the hero's children.
  copy->transform().SetParent(&hero.transform());
  ObjectPool::RecicleObject(smash, *copy);
  EXPECT_EQ(copy->transform().parent(), &ObjectPool::GetParent(smash.GetInstanceID())->transform());
  EXPECT_EQ(hero.transform().childCount(), 0);
}

TEST_F(ObjectPoolTest, UnknownTemplatesAreRegisteredOnFirstUseAndPreLoadAddsCopies) {
  GameObject& notice = MakeTemplate("ItemLoot");
  GameObject* copy = ObjectPool::GetObject(notice);  // never pre-loaded
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(),
            &ObjectPool::GetParent(notice.GetInstanceID())->transform());

  GameObject& medkit = MakeTemplate("Healing");
  // Made straight from the template, not by the pool, yet returning it is enough to register the
  // template and give it a parent.
  GameObject& stray = scene().Instantiate(medkit);
  ObjectPool::RecicleObject(medkit, stray);  // returned before any pre-load
  EXPECT_EQ(Queue(medkit).size(), 1u);
  EXPECT_EQ(ObjectPool::GetParent(medkit.GetInstanceID())->name, "Healing Pool");

  ObjectPool::PreLoad(smash, 2);
  ObjectPool::PreLoad(smash, 3);  // a second pre-load adds copies
  EXPECT_EQ(Queue(smash).size(), 5u);
  EXPECT_EQ(ObjectPool::GetParent(smash.GetInstanceID())->transform().childCount(), 5);
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereAndLostParentsAreSkipped) {
  ObjectPool::PreLoad(smash, 2);
  // Plain pointers are taken while both copies wait in the queue; the front one is destroyed so
  // that the pool meets a dead entry first.
  GameObject* doomed = Queue(smash).front().get();
  GameObject* survivor = Queue(smash).back().get();
  scene().Destroy(*doomed);
  Frame();
  // The dead entry is passed over and the next living copy comes out, without a new one being
  // made.
  EXPECT_EQ(ObjectPool::GetObject(smash), survivor);

  // The parent goes with everything under it (an unloaded scene): a fresh start.
  scene().Destroy(*ObjectPool::GetParent(smash.GetInstanceID()));
  Frame();
  EXPECT_EQ(ObjectPool::GetParent(smash.GetInstanceID()), nullptr);
  // With the parent and its copies gone, the pool has to build a new parent as well as a new copy,
  // and not use the old entries.
  GameObject* fresh = ObjectPool::GetObject(smash);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(ObjectPool::GetParent(smash.GetInstanceID())->name, "Smash Pool");
}

TEST_F(ObjectPoolTest, SecondPoolDestroysItselfAndTheInstanceClearsTheMapsWhenDestroyed) {
  EXPECT_EQ(ObjectPool::instance, &poolComponent);
  GameObject& other = scene().Create("OtherPool");
  other.AddComponent<ObjectPool>();
  // Filled before the second component is gone, so that its end has an entry it could wrongly
  // clear.
  ObjectPool::PreLoad(smash, 1);
  Frame();
  EXPECT_EQ(other.GetComponent<ObjectPool>(), nullptr);
  EXPECT_NE(scene().Find("OtherPool"), nullptr);  // only the component goes
  EXPECT_EQ(ObjectPool::instance, &poolComponent);
  EXPECT_EQ(ObjectPool::pool.size(), 1u);  // the second one's end cleared nothing

  // The registered instance behaves differently from the duplicate: its end empties both maps and
  // the instance pointer.
  scene().Destroy(poolObject);
  Frame();
  EXPECT_EQ(ObjectPool::instance, nullptr);
  EXPECT_TRUE(ObjectPool::pool.empty());
  EXPECT_TRUE(ObjectPool::parents.empty());
}

// A plain test without the fixture, because it has to destroy a whole world and then look at the
// static state that remains.
TEST(ObjectPoolWorldsTest, ANewWorldStartsWithAnEmptyPool) {
  {
    WorldOptions options;
    options.seed = 7;
    // The inner block ends this world's life at its closing brace, before the checks below.
    World first{std::move(options)};
    first.scene().Create("ObjectPool").AddComponent<ObjectPool>();
    GameObject& t = first.scene().Create("Smash");
    ObjectPool::PreLoad(t, 3);
    EXPECT_EQ(ObjectPool::pool.size(), 1u);
  }
  EXPECT_EQ(ObjectPool::instance, nullptr);
  EXPECT_TRUE(ObjectPool::pool.empty());
  EXPECT_TRUE(ObjectPool::parents.empty());
}

}  // namespace
}  // namespace gw
