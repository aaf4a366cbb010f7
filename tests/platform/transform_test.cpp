#include <functional>
#include <string>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

using TransformCacheTest = test::WorldTest;

// The world pose worked out from the local values alone, without any cache: the
// point walks up through every parent's scale, rotation and position.
struct PlainPose {
  Vec3 position;
  Quat rotation;
};
PlainPose PlainWorldPose(const Transform& t) {
  Vec3 p = t.localPosition;
  Quat q = t.localRotation;
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    p = a->localRotation.value() * (p * a->localScale.value()) + a->localPosition.value();
    q = a->localRotation.value() * q;
  }
  return {p, q};
}

void ExpectPoseNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Grandparent G > parent P > child C, with an unrelated object U and a second parent
// Q. Every case reads the child's cached pose first, then changes something, and
// expects the cached pose to match the plain one afterwards, with the change counter
// moving exactly when the child's world pose may have changed.
TEST_F(TransformCacheTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
  struct Rig {
    GameObject* g;
    GameObject* p;
    GameObject* c;
    GameObject* q;
    GameObject* u;
  };
  struct Case {
    std::string name;
    std::function<void(Scene&, Rig&)> change;
    bool moves;
    Vec3 expected;  // child's world position afterwards
  };
  const Case cases[] = {
      {"parent moved",
       [](auto&, Rig& r) {
         r.p->transform().localPosition = {0, 0, 5};
       },
       true,
       {10, 0, 6}},
      {"parent moved through SetPosition",
       [](auto&, Rig& r) {
         r.p->transform().SetPosition({10, 3, 0});
       },
       true,
       {10, 3, 1}},
      {"grandparent turned",
       [](auto&, Rig& r) { r.g->transform().localRotation = Euler(0, 90, 0); },
       true,
       {12, 0, 0}},
      {"grandparent scaled",
       [](auto&, Rig& r) {
         r.g->transform().localScale = {2, 2, 2};
       },
       true,
       {10, 0, 4}},
      {"re-parented, keeping its local pose",
       [](auto&, Rig& r) { r.c->transform().SetParent(&r.q->transform(), false); },
       true,
       {0, 7, 1}},
      {"re-parented to the root, keeping its world pose",
       [](auto&, Rig& r) { r.c->transform().SetParent(nullptr); },
       true,
       {10, 0, 2}},
      {"parent destroyed after the child left it",
       [](Scene& s, Rig& r) {
         r.c->transform().SetParent(&r.q->transform(), false);
         s.Destroy(*r.p);
         s.FlushDestroys();
         s.Create("After").transform().localPosition = {50, 50, 50};
         r.q->transform().localPosition = {0, 8, 0};
       },
       true,
       {0, 8, 1}},
      {"unrelated object moved",
       [](auto&, Rig& r) {
         r.u->transform().localPosition = {9, 9, 9};
       },
       false,
       {10, 0, 2}},
      {"parent given the value it has",
       [](auto&, Rig& r) {
         r.p->transform().localPosition = Vec3{0, 0, 1};
       },
       false,
       {10, 0, 2}},
      {"child moved",
       [](auto&, Rig& r) {
         r.c->transform().localPosition = {0, 1, 1};
       },
       true,
       {10, 1, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig r{};
    r.g = &scene().Create("G");
    r.g->transform().localPosition = {10, 0, 0};
    r.p = &scene().Create("P", &r.g->transform());
    r.p->transform().localPosition = {0, 0, 1};
    r.c = &scene().Create("C", &r.p->transform());
    r.c->transform().localPosition = {0, 0, 1};
    r.q = &scene().Create("Q");
    r.q->transform().localPosition = {0, 7, 0};
    r.u = &scene().Create("U");
    const Transform& c = r.c->transform();
    ExpectPoseNear(c.position(), {10, 0, 2});
    const std::uint64_t before = c.changeCount();
    EXPECT_EQ(c.changeCount(), before) << "reading does not move it";

    k.change(scene(), r);

    EXPECT_EQ(c.changeCount() != before, k.moves);
    ExpectPoseNear(c.position(), k.expected);
    const PlainPose plain = PlainWorldPose(c);
    ExpectPoseNear(c.position(), plain.position);
    ExpectPoseNear(c.rotation() * vec3::forward, plain.rotation * vec3::forward);
    ExpectPoseNear(c.rotation() * vec3::up, plain.rotation * vec3::up);
    for (GameObject* o : {r.g, r.c, r.q, r.u}) scene().Destroy(*o);
    scene().FlushDestroys();
  }
}

// Between two readings, any number of changes moves the counter (the first change
// marks the whole subtree, later ones find it marked), and a reading in between
// re-arms it.
TEST_F(TransformCacheTest, ChangeCounterMovesOnceReadAgain) {
  auto& root = scene().Create("Root");
  auto& leaf = scene().Create("Leaf", &scene().Create("Mid", &root.transform()).transform());
  const std::uint64_t a = leaf.transform().changeCount();
  root.transform().localPosition = {1, 0, 0};
  root.transform().localPosition = {2, 0, 0};
  const std::uint64_t b = leaf.transform().changeCount();
  EXPECT_NE(a, b);
  ExpectPoseNear(leaf.transform().position(), {2, 0, 0});
  root.transform().localPosition = {3, 0, 0};
  EXPECT_NE(leaf.transform().changeCount(), b);
  ExpectPoseNear(leaf.transform().position(), {3, 0, 0});
  ExpectPoseNear(leaf.transform().lossyScale(), {1, 1, 1});
  root.transform().localScale = {1, 2, 3};
  ExpectPoseNear(leaf.transform().lossyScale(), {1, 2, 3});
}

}  // namespace
}  // namespace gw
