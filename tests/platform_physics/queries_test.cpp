// Ray, sphere-cast and overlap queries: hits of each shape, layer masks, triggers,
// ordering, rays from inside, and what a query sees of colliders created or moved
// this frame.

#include <cmath>

#include "physics_scene.hpp"

namespace gw::test {
namespace {

enum class Shape { Box, Sphere, Capsule, RotatedBox, ScaledBox, ScaledSphere, ChildOfScaled };

struct QueryCase {
  const char* name;
  Shape shape;
  float rayDistance;      // ray from (-10, 0, 0) along +X
  float castDistance;     // sphere of radius 0.5 swept the same way
  Vec3 castPoint;         // contact point of that sweep
  bool overlapsProbe;     // sphere of radius 0.5 at (1.4, 0, 0)
  bool overlapsBoxProbe;  // box of half size 0.25 at (0, 1.2, 0)
};

class ShapeQueries : public PhysicsTest, public ::testing::WithParamInterface<QueryCase> {
 protected:
  void Build(Shape s) {
    switch (s) {
      case Shape::Box:  // 2 × 2 × 2
        Box("Target", {0, 0, 0}, {2, 2, 2});
        break;
      case Shape::Sphere:  // radius 1
        Sphere("Target", {0, 0, 0}, 1.f);
        break;
      case Shape::Capsule:  // radius 0.5, length 3 along Y
        Capsule("Target", {0, 0, 0}, 0.5f, 3.f);
        break;
      case Shape::RotatedBox: {  // 2 × 2 × 2 turned 45° about Y: a corner points at the ray
        GameObject& g = Box("Target", {0, 0, 0}, {2, 2, 2});
        g.transform().SetRotation(Euler(0, 45, 0));
        g.GetComponent<Collider>()->SyncTransform();
        break;
      }
      case Shape::ScaledBox: {  // unit box scaled (4, 2, 2)
        GameObject& g = scene().Create("Target");
        g.transform().localScale = {4, 2, 2};
        g.AddComponent<BoxCollider>();
        break;
      }
      case Shape::ScaledSphere: {  // radius 0.5 scaled (1, 3, 1): the largest axis wins
        GameObject& g = scene().Create("Target");
        g.transform().localScale = {1, 3, 1};
        g.AddComponent<SphereCollider>();
        break;
      }
      case Shape::ChildOfScaled: {  // offset centre under a scaled parent
        GameObject& parent = scene().Create("Parent");
        parent.transform().localScale = {2, 2, 2};
        GameObject& g = scene().Create("Target", &parent.transform());
        auto& box = g.AddComponent<BoxCollider>();
        box.center = {0.5f, 0, 0};  // world centre x = 1, half size 1
        break;
      }
    }
  }
};

TEST_P(ShapeQueries, RaySphereCastAndOverlapsMatchTheShape) {
  const QueryCase& c = GetParam();
  Build(c.shape);
  Physics& ph = physics();

  RaycastHit hit;
  ASSERT_TRUE(ph.Raycast({-10, 0, 0}, {1, 0, 0}, hit)) << c.name;
  EXPECT_NEAR(hit.distance, c.rayDistance, 1e-4f) << c.name;
  EXPECT_NEAR(hit.point.x, -10 + c.rayDistance, 1e-4f) << c.name;
  EXPECT_EQ(hit.collider->gameObject().name, "Target");
  EXPECT_EQ(hit.transform, &hit.collider->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(Magnitude(hit.normal), 1.f, 1e-4f);
  EXPECT_LT(hit.normal.x, 0.f) << c.name;  // facing the ray

  // Too short a ray misses.
  EXPECT_FALSE(ph.Raycast({-10, 0, 0}, {1, 0, 0}, c.rayDistance - 0.01f)) << c.name;
  EXPECT_TRUE(ph.Raycast({-10, 0, 0}, {1, 0, 0}, c.rayDistance + 0.01f)) << c.name;

  ASSERT_TRUE(ph.SphereCast({-10, 0, 0}, 0.5f, {1, 0, 0}, hit)) << c.name;
  EXPECT_NEAR(hit.distance, c.castDistance, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.x, c.castPoint.x, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.y, c.castPoint.y, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.z, c.castPoint.z, 1e-3f) << c.name;

  // A cube of half size 0.5 swept the same way meets the shape where the sphere did.
  ASSERT_TRUE(ph.BoxCast({-10, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, hit)) << c.name;
  EXPECT_NEAR(hit.distance, c.castDistance, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.x, c.castPoint.x, 1e-3f) << c.name;
  EXPECT_FALSE(ph.BoxCast({-10, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, hit, kIdentity,
                          c.castDistance - 0.01f))
      << c.name;

  EXPECT_EQ(ph.CheckSphere({1.4f, 0, 0}, 0.5f), c.overlapsProbe) << c.name;
  EXPECT_EQ(ph.OverlapSphere({1.4f, 0, 0}, 0.5f).size(), c.overlapsProbe ? 1u : 0u) << c.name;
  EXPECT_EQ(ph.CheckBox({0, 1.2f, 0}, {0.25f, 0.25f, 0.25f}), c.overlapsBoxProbe) << c.name;
  EXPECT_EQ(ph.OverlapBox({0, 1.2f, 0}, {0.25f, 0.25f, 0.25f}).size(), c.overlapsBoxProbe ? 1u : 0u)
      << c.name;
}

const float kCorner = std::sqrt(2.f);
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeQueries,
    ::testing::Values(
        QueryCase{"box", Shape::Box, 9.f, 8.5f, {-1, 0, 0}, true, true},
        QueryCase{"sphere", Shape::Sphere, 9.f, 8.5f, {-1, 0, 0}, true, true},
        QueryCase{"capsule", Shape::Capsule, 9.5f, 9.f, {-0.5f, 0, 0}, false, true},
        QueryCase{"rotated box",
                  Shape::RotatedBox,
                  10.f - kCorner,
                  10.f - kCorner - 0.5f,
                  {-kCorner, 0, 0},
                  true,
                  true},
        QueryCase{"scaled box", Shape::ScaledBox, 8.f, 7.5f, {-2, 0, 0}, true, true},
        QueryCase{"scaled sphere", Shape::ScaledSphere, 8.5f, 8.f, {-1.5f, 0, 0}, true, true},
        QueryCase{"child of scaled", Shape::ChildOfScaled, 10.f, 9.5f, {0, 0, 0}, true, true}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(PhysicsTest, SphereCastPointIsOnTheSurfaceForAnEdgeHit) {
  // The swept sphere passes above the box's top edge and touches it on its rounded
  // side: the contact point is the edge itself.
  Box("Crate", {0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(physics().SphereCast({-10, 1.3f, 0}, 0.5f, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.point.x, -1.f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
  // Centre at the moment of contact is 0.5 from the edge: x = -1 - sqrt(0.25 - 0.09).
  EXPECT_NEAR(hit.distance, 9.f - std::sqrt(0.25f - 0.09f), 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0.6f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -0.8f, 1e-3f);
  // Just clear of the edge: nothing.
  EXPECT_FALSE(physics().SphereCast({-10, 1.51f, 0}, 0.5f, {1, 0, 0}, hit));
}

TEST_F(PhysicsTest, LayerMasksSelectWhatIsHit) {
  Box("Near", {5, 0, 0}, {1, 1, 1}, /*layer=*/9);
  Box("Far", {10, 0, 0}, {1, 1, 1}, /*layer=*/8);
  Box("Hidden", {2, 0, 0}, {1, 1, 1}, /*layer=*/2);  // "Ignore Raycast"
  Physics& ph = physics();
  struct Case {
    int mask;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {Physics::DefaultRaycastLayers, "Near"},
      {LayerMask::GetMask({8}), "Far"},
      {LayerMask::GetMask({8, 9}), "Near"},
      {LayerMask::GetMask({2}), "Hidden"},
      {Physics::AllLayers, "Hidden"},
      {LayerMask::GetMask({3}), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = ph.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.f, c.mask);
    ASSERT_EQ(got, c.expected != nullptr) << c.mask;
    if (got) {
      EXPECT_EQ(hit.collider->gameObject().name, c.expected) << c.mask;
    }
    EXPECT_EQ(
        ph.OverlapSphere({5, 0, 0}, 6.f, c.mask).size(),
        static_cast<std::size_t>(((c.mask >> 9) & 1) + ((c.mask >> 8) & 1) + ((c.mask >> 2) & 1)));
  }
  LayerMask m = LayerMask::GetMask({8, 25, 40, -1});
  EXPECT_EQ(m.value, (1 << 8) | (1 << 25));
  EXPECT_TRUE(m.Contains(25));
  EXPECT_FALSE(m.Contains(9));
  EXPECT_FALSE(m.Contains(32));
}

TEST_F(PhysicsTest, TriggersAreHitByDefaultAndSkippedOnRequest) {
  Box("Volume", {3, 0, 0}).GetComponent<Collider>()->isTrigger = true;
  Box("Wall", {6, 0, 0});
  Physics& ph = physics();
  RaycastHit hit;
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Volume");
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name, "Wall");
  ph.queriesHitTriggers = false;
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Wall");
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name, "Volume");
  EXPECT_FALSE(ph.CheckSphere({3, 0, 0}, 0.1f));
  EXPECT_EQ(ph.OverlapSphere({3, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide)
                .size(),
            1u);
}

TEST_F(PhysicsTest, RaycastAllIsSortedNearestFirstAndHonoursTheLength) {
  Box("C", {9, 0, 0});
  Box("A", {3, 0, 0});
  Sphere("B", {6, 0, 0}, 0.5f);
  Box("Behind", {-3, 0, 0});
  Box("Aside", {6, 3, 0});
  auto hits = physics().RaycastAll({0, 0, 0}, {2, 0, 0}, 100.f);  // direction need not be unit
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "A");
  EXPECT_EQ(hits[1].collider->gameObject().name, "B");
  EXPECT_EQ(hits[2].collider->gameObject().name, "C");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-5f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-5f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-5f);
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {1, 0, 0}, 6.f).size(), 2u);
  // Equal distances: creation order.
  Box("Twin1", {0, 0, 20});
  Box("Twin2", {0, 0, 20});
  hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "Twin1");
  RaycastHit first;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, first));
  EXPECT_EQ(first.collider->gameObject().name, "Twin1");
}

TEST_F(PhysicsTest, QueriesStartingInsideAColliderDoNotHitIt) {
  Box("Room", {0, 0, 0}, {4, 4, 4});
  Sphere("Ball", {10, 0, 0}, 1.f);
  Capsule("Pole", {20, 0, 0}, 1.f, 4.f);
  Physics& ph = physics();
  RaycastHit hit;
  // From inside the box the first hit is the ball beyond it.
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Ball");
  ASSERT_TRUE(ph.Raycast({10, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Pole");
  EXPECT_FALSE(ph.Raycast({20, 0.5f, 0}, {1, 0, 0}, hit));
  // A sweep that starts overlapping the box ignores it.
  ASSERT_TRUE(ph.SphereCast({1.8f, 0, 0}, 0.5f, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Ball");
  // Degenerate requests hit nothing.
  EXPECT_FALSE(ph.Raycast({-10, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(ph.Raycast({-10, 0, 0}, {1, 0, 0}, hit, -1.f));
  EXPECT_TRUE(ph.RaycastAll({-10, 0, 0}, {0, 0, 0}).empty());
}

TEST_F(PhysicsTest, QueriesSeeCollidersCreatedAndMovedThisFrame) {
  Physics& ph = physics();
  RaycastHit hit;
  EXPECT_FALSE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  GameObject& wall = Box("Wall", {0, 0, 5});
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no frame in between
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

  // A static collider moved by its transform is re-read by SyncTransform...
  wall.transform().SetPosition({0, 0, 8});
  wall.GetComponent<Collider>()->SyncTransform();
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
  // ... by SyncTransforms, or before every query with autoSyncTransforms.
  wall.transform().SetPosition({0, 0, 3});
  ph.SyncTransforms();
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  ph.autoSyncTransforms = true;
  wall.transform().SetPosition({0, 0, 12});
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 11.5f, 1e-5f);
  ph.autoSyncTransforms = false;

  // A collider on a body is re-read every step.
  GameObject& crate = Box("Crate", {5, 0, 0});
  Body(crate, false);
  crate.transform().SetPosition({9, 0, 0});
  Steps(1);
  ASSERT_TRUE(ph.Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
  EXPECT_EQ(hit.rigidbody, crate.GetComponent<Rigidbody>());

  // Disabled, inactive and destroyed colliders are gone at once.
  wall.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.SetActive(false);
  EXPECT_FALSE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.SetActive(true);
  scene().Destroy(wall);
  Frame();
  EXPECT_FALSE(ph.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(ph.colliderCount(), 1u);
}

TEST_F(PhysicsTest, InstantiatedCopiesRegisterOnTheirOwn) {
  GameObject& tmpl = Box("Crate", {0, 0, 0});
  Body(tmpl, false);
  tmpl.SetActive(false);
  EXPECT_EQ(physics().colliderCount(), 0u);
  GameObject& a = scene().Instantiate(tmpl, {5, 0, 0}, kIdentity);
  GameObject& b = scene().Instantiate(tmpl, {10, 0, 0}, kIdentity);
  a.SetActive(true);
  b.SetActive(true);
  EXPECT_EQ(physics().colliderCount(), 2u);
  EXPECT_EQ(physics().bodyCount(), 2u);
  auto hits = physics().RaycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0].collider->gameObject(), &a);
  EXPECT_EQ(hits[0].rigidbody, a.GetComponent<Rigidbody>());
  EXPECT_EQ(&hits[1].collider->gameObject(), &b);
}

TEST_F(PhysicsTest, AttachedBodyIsTheNearestBodyUpTheHierarchy) {
  GameObject& car = scene().Create("Car");
  Rigidbody& carBody = Body(car, false);
  GameObject& door = Box("Door", {1, 0, 0});
  door.transform().SetParent(&car.transform());
  door.GetComponent<Collider>()->SyncTransform();
  EXPECT_EQ(door.GetComponent<Collider>()->attachedRigidbody(), &carBody);
  GameObject& wheel = Sphere("Wheel", {2, 0, 0});
  wheel.transform().SetParent(&door.transform());
  wheel.GetComponent<Collider>()->SyncTransform();
  Rigidbody& wheelBody = Body(wheel, false);
  EXPECT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), &wheelBody);
  // Removing the car's body leaves the door static and the wheel on its own body.
  scene().Destroy(carBody);
  Frame();
  EXPECT_EQ(door.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), &wheelBody);
  // Adding a body again attaches the colliders below it.
  Rigidbody& again = Body(car, false);
  EXPECT_EQ(door.GetComponent<Collider>()->attachedRigidbody(), &again);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, &again);
}

}  // namespace
}  // namespace gw::test
