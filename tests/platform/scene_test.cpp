/*
 * Small hierarchies are built to check how a scene copies templates, combines transforms, refuses
 * parent cycles, passes inactivity down to children and lets handles expire. Link carries handles,
 * a plain value and a wake counter, so a copied component shows which fields are redirected into
 * the copy and which are taken over unchanged. Poses and directions are compared through
 * ExpectNear, because rotations in floating point do not give exact results.
 */
#include <cmath>
#include <string>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// A component that points at another object and at a sibling component.
class Link : public Behaviour {
 public:
  Ref<GameObject> target;
  Ref<Link> peer;
  int value = 0;
  // An ordinary field, so Instantiate copies it too: a copy starts from the template's count, not
  // from 0.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

using SceneTest = test::WorldTest;

// The tolerance is absolute and applies to each axis separately, which suits the small coordinates
// used here.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTest, InstantiateCopiesTheHierarchyAndRedirectsInnerHandles) {
  auto& outside = scene().Create("Outside");
  auto& tmpl = scene().Create("Car", Tag{"Player"}, Layer{9});
  tmpl.SetActive(false);  // a template is kept inactive
  auto& seat = scene().Create("Seat", &tmpl.transform());
  seat.transform().localPosition = {0, 1, 0};
  auto& a = tmpl.AddComponent<Link>();
  auto& b = seat.AddComponent<Link>();
  // Three kinds of handle are set up: to an object inside the template, to a component inside it,
  // and, from the seat, to an object outside it. The first two must be redirected in the copy and
  // the third must not.
  a.target = seat;
  a.peer = b;
  a.value = 42;
  b.target = outside;

  GameObject& copy = scene().Instantiate(tmpl, Vec3{10, 0, 0}, kIdentity);
  EXPECT_EQ(copy.name, "Car(Clone)");
  EXPECT_EQ(copy.tag, "Player");
  EXPECT_EQ(copy.layer(), 9);
  EXPECT_FALSE(copy.activeSelf()) << "an inactive template gives an inactive copy";
  auto* ca = copy.GetComponent<Link>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->awakes, 0) << "nothing wakes before the copy is activated";
  copy.SetActive(true);
  EXPECT_EQ(ca->awakes, 1);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copySeat = copy.transform().GetChild(0).gameObject();
  EXPECT_EQ(copySeat.name, "Seat");
  EXPECT_EQ(ca->value, 42);
  EXPECT_EQ(ca->target.get(), &copySeat) << "handles into the template point into the copy";
  EXPECT_EQ(ca->peer.get(), copySeat.GetComponent<Link>());
  EXPECT_EQ(copySeat.GetComponent<Link>()->target.get(), &outside) << "handles outside stay";
  // The copied root stands at (10, 0, 0) and the seat keeps its local offset (0, 1, 0), which
  // gives (10, 1, 0).
  ExpectNear(copySeat.transform().position(), {10, 1, 0});
  EXPECT_EQ(a.target.get(), &seat) << "the template is untouched";
}

TEST_F(SceneTest, InstantiatingAnActiveTemplateWakesTheCopyAtOnce) {
  auto& tmpl = scene().Create("Fx");
  tmpl.AddComponent<Link>();
  GameObject& copy = scene().Instantiate(tmpl);
  EXPECT_TRUE(copy.activeSelf());
  // Fields are copied as they are (the template woke once), then the copy wakes.
  EXPECT_EQ(tmpl.GetComponent<Link>()->awakes, 1);
  EXPECT_EQ(copy.GetComponent<Link>()->awakes, 2);
  EXPECT_NE(copy.GetInstanceID(), tmpl.GetInstanceID());
}

TEST_F(SceneTest, TransformsComposeWithParentRotationAndScale) {
  auto& parent = scene().Create("P");
  parent.transform().localPosition = {1, 0, 0};
  parent.transform().localRotation = Euler(0, 90, 0);  // yaw right: forward becomes +X
  parent.transform().localScale = {2, 2, 2};
  auto& child = scene().Create("C", &parent.transform());
  child.transform().localPosition = {0, 0, 1};
  ExpectNear(parent.transform().forward(), {1, 0, 0});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
  // parent's (1, 0, 0) to (3, 0, 0). The inverse below undoes these steps in reverse order.
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  child.transform().SetPosition({1, 5, 0});
  ExpectNear(child.transform().position(), {1, 5, 0});
  // Re-parenting keeps the world pose unless asked otherwise.
  child.transform().SetParent(nullptr);
  ExpectNear(child.transform().position(), {1, 5, 0});
  // With false the local numbers are kept instead, so (1, 5, 0) is now read in the parent's space
  // and the world position changes.
  child.transform().SetParent(&parent.transform(), false);
  ExpectNear(child.transform().localPosition, {1, 5, 0});
}

TEST_F(SceneTest, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0},  {30, 0, 0},     {0, 45, 0},
                        {0, 0, 60}, {10, 200, 350}, {300, 90.5f, 15}};
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    Vec3 back = EulerAngles(Euler(e));
    // Different angle triples can describe the same rotation, so the round trip is judged by where
    // forward and up end up; two such axes fix a rotation completely.
    ExpectNear(Euler(back) * vec3::forward, Euler(e) * vec3::forward);
    ExpectNear(Euler(back) * vec3::up, Euler(e) * vec3::up);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
  }
  // With a pitch of 10, far from straight up or down, and angles already within 0 to 360, the same
  // triple must come back.
  ExpectNear(EulerAngles(Euler(10, 200, 350)), {10, 200, 350});
  ExpectNear(Euler(90, 0, 0) * vec3::forward, vec3::down);  // positive pitch looks down
}

TEST_F(SceneTest, ParentingCannotMakeACycle) {
  auto& a = scene().Create("A");
  auto& b = scene().Create("B", &a.transform());
  // A is already B's parent, so accepting this would close a loop and a walk up the parents would
  // never end. The refused call leaves both links as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDisablesTheChild) {
  auto& off = scene().Create("Off");
  off.SetActive(false);
  auto& item = scene().Create("Item");
  auto& link = item.AddComponent<Link>();
  item.transform().SetParent(&off.transform());
  EXPECT_FALSE(link.isActiveAndEnabled());
  // The item's own active flag was never cleared, so leaving the inactive parent is enough to
  // enable the link again.
  item.transform().SetParent(nullptr);
  EXPECT_TRUE(link.isActiveAndEnabled());
}

TEST_F(SceneTest, PruneExpiredDropsTheDestroyedAndKeepsTheOrder) {
  std::vector<Ref<GameObject>> list;
  for (const char* name : {"A", "B", "C", "D"}) list.emplace_back(scene().Create(name));
  scene().Destroy(*list[1]);
  scene().Destroy(*list[3]);
  // Handles expire only when the destroys are carried out at the end of the frame; pruning before
  // that would find nothing to drop.
  Frame();
  EXPECT_EQ(PruneExpired(list), 2u);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name, "A");
  EXPECT_EQ(list[1]->name, "C");
  EXPECT_EQ(PruneExpired(list), 0u);
}

}  // namespace
}  // namespace gw
