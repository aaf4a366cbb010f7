#include <cstring>
#include <functional>
#include <limits>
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

// The world matrix made without any cache: each transform's rotation and scale, in
// the same order of products as the cached one.
glm::mat3 PlainWorldLinear(const Transform& t) {
  glm::mat3 m = glm::mat3_cast(t.localRotation.value());
  const Vec3 s = t.localScale;
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  return t.parent() ? PlainWorldLinear(*t.parent()) * m : m;
}

bool SameBits(Vec3 a, Vec3 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A child at its parent's origin takes the parent's world position instead of walking
// up again: the two must agree bit for bit (signs of zero included) with the plain
// walk, and the cases where they would not (a negative zero or an infinity in the
// parent) take the walk. Points through the kept world matrix after the parent only
// moved, and after it turned, agree bit for bit with the plain matrix too.
TEST_F(TransformCacheTest, ChildAtTheOriginAndKeptMatricesMatchThePlainWalkBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    Vec3 parentPosition;
    Quat parentRotation;
    Vec3 parentScale;
    Vec3 childPosition;
  };
  const Case cases[] = {
      {"walker on the ground", {3.25f, 0.f, -7.5f}, Euler(0, 33, 0), {1, 1, 1}, {0, 0, 0}},
      {"negative zero in the parent", {3.f, -0.f, 1.f}, Euler(0, 90, 0), {1, 1, 1}, {0, 0, 0}},
      {"negative zero in the child",
       {3.f, 0.f, 1.f},
       Euler(10, 20, 30),
       {1, 1, 1},
       {-0.f, 0, -0.f}},
      {"negative scale", {0.f, 2.f, 0.f}, Euler(0, 180, 0), {-1, 2, -3}, {0, 0, 0}},
      {"rotation not of unit length", {1, 2, 3}, Quat{2.f, 0.f, -0.5f, 0.f}, {1, 1, 1}, {0, 0, 0}},
      {"infinite parent", {inf, 0.f, 1.f}, Euler(0, 45, 0), {1, 1, 1}, {0, 0, 0}},
      {"infinite scale", {1.f, 0.f, 1.f}, Euler(0, 45, 0), {inf, 1, 1}, {0, 0, 0}},
      {"tiny values", {1e-40f, 0.f, -1e-40f}, Euler(1, 2, 3), {1e-20f, 1, 1}, {0, 0, 0}},
      {"child off the origin", {3.f, 0.f, 1.f}, Euler(0, 33, 0), {1, 1, 1}, {0, 1e-30f, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (bool underRoot : {false, true}) {
      GameObject& root = scene().Create("Root");
      root.transform().localPosition = Vec3{-4.f, 0.5f, 8.f};
      root.transform().localRotation = Euler(0, -20, 0);
      GameObject& parent = scene().Create("Parent", underRoot ? &root.transform() : nullptr);
      GameObject& child = scene().Create("Child", &parent.transform());
      parent.transform().localPosition = k.parentPosition;
      parent.transform().localRotation = k.parentRotation;
      parent.transform().localScale = k.parentScale;
      child.transform().localPosition = k.childPosition;
      const Transform& c = child.transform();
      EXPECT_TRUE(SameBits(c.position(), PlainWorldPose(c).position)) << "under root " << underRoot;

      // Moved only: the kept matrices stay; turned: they are made again.
      const Vec3 point{0.25f, 1.f, -2.f};
      auto expectPointMatches = [&](const char* when) {
        const Vec3 plain = c.position() + PlainWorldLinear(c) * point;
        EXPECT_TRUE(SameBits(c.TransformPoint(point), plain)) << when;
        EXPECT_TRUE(SameBits(c.position(), PlainWorldPose(c).position)) << when;
      };
      expectPointMatches("first reading");
      parent.transform().localPosition = k.parentPosition + Vec3{1.5f, 0.f, 0.f};
      root.transform().localPosition = Vec3{-4.f, 0.75f, 8.f};
      expectPointMatches("after moving");
      parent.transform().localRotation = Euler(0, 10, 0) * k.parentRotation;
      expectPointMatches("after turning the parent");
      root.transform().localScale = Vec3{2, 2, 2};
      expectPointMatches("after scaling the root");
      scene().Destroy(root);
      scene().Destroy(parent);
      scene().FlushDestroys();
    }
  }
}

// A point into and out of the space of an object at the identity pose (a walker's
// area) skips the arithmetic only where that gives the same bits: each point must
// come out as the plain formula gives it, signs of zero and infinities included.
TEST_F(TransformCacheTest, PointsIntoAnIdentityPoseMatchThePlainFormulaBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const Vec3 points[] = {{3.25f, 0.f, -7.5f},  {3.f, -0.f, 1.f},   {-0.f, -0.f, -0.f},
                         {1e-40f, 2.f, 0.f},   {inf, 1.f, 2.f},    {0.f, -inf, 0.f},
                         {1e30f, -1e30f, 5.f}, {-2.f, 0.f, 1e-45f}};
  GameObject& area = scene().Create("Area");
  GameObject& walker = scene().Create("Walker", &area.transform());
  GameObject& folder = scene().Create("Folder", &walker.transform());
  folder.transform().localRotation = Euler(0, 30, 0);
  folder.transform().localRotation = kIdentity;  // back to the identity pose
  GameObject& deep = scene().Create("Deep", &folder.transform());
  for (const Vec3& p : points) {
    walker.transform().SetPosition(p);
    EXPECT_TRUE(
        SameBits(walker.transform().position(), PlainWorldPose(walker.transform()).position))
        << "out again: " << p.x << " " << p.y << " " << p.z;
    EXPECT_TRUE(
        SameBits(folder.transform().position(), PlainWorldPose(folder.transform()).position))
        << "a child at the origin: " << p.x << " " << p.y << " " << p.z;
    walker.transform().localPosition = p;  // signs of zero as given
    EXPECT_TRUE(
        SameBits(walker.transform().position(), PlainWorldPose(walker.transform()).position))
        << "set locally: " << p.x << " " << p.y << " " << p.z;
    walker.transform().SetPosition(p);
    const Quat none = kIdentity;
    const Vec3 plain = glm::inverse(none) * (p - Vec3{0, 0, 0});
    EXPECT_TRUE(SameBits(walker.transform().localPosition, plain / Vec3{1, 1, 1}))
        << p.x << " " << p.y << " " << p.z;
    deep.transform().SetPosition(p);
    const Vec3 throughWalker = glm::inverse(walker.transform().localRotation.value()) *
                               (plain - walker.transform().localPosition.value());
    const Vec3 throughFolder = glm::inverse(none) * (throughWalker - Vec3{0, 0, 0});
    EXPECT_TRUE(SameBits(deep.transform().localPosition, throughFolder))
        << p.x << " " << p.y << " " << p.z;
  }
}

}  // namespace
}  // namespace gw
