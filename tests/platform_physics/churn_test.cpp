// Seeded random churn of the physics world: objects and colliders created, destroyed,
// switched off and on, re-parented, moved, given and stripped of bodies, triggers
// flipped, handlers that destroy or deactivate what they touch; between steps the
// world's books must match the scene and queries must match brute force.

#include <random>

#include "physics_scene.hpp"

namespace gw::test {
namespace {

// Destroys or deactivates some of what enters its object's triggers.
class Rough : public Behaviour {
 public:
  // Points at the fixture's event count, shared by all Rough objects, and must be set before the
  // first event. Exits and collisions advance it too, so which enter falls on a multiple of 7 or
  // 11 depends on everything before it.
  int* counter = nullptr;
  void OnTriggerEnter(Collider& other) override {
    ++*counter;
    // At 77 both lines apply. The object can still be used after Destroy because destruction is
    // deferred.
    if (*counter % 7 == 0) scene().Destroy(other.gameObject());
    if (*counter % 11 == 0) other.gameObject().SetActive(false);
  }
  void OnTriggerExit(Collider& other) override { (void)other, ++*counter; }
  void OnCollisionEnter(const Collision& c) override {
    ++*counter;
    // The other side may have no body, as with static ground. This removes the body component and
    // not its object.
    if (*counter % 13 == 0 && c.rigidbody) scene().Destroy(*c.rigidbody);
  }
};

class Churn : public PhysicsTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Every random choice draws from this one generator, so a seed replays the whole run. Adding or
  // reordering a draw changes all that follows.
  std::mt19937 rng{GetParam()};
  int events = 0;
  // Entries are never erased; a destroyed object's reference just yields null.
  std::vector<Ref<GameObject>> all;
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  // Up to eight draws look for a living object. Null is a normal result as dead entries pile up,
  // and callers then skip their operation.
  GameObject* Pick() {
    for (int tries = 0; tries < 8 && !all.empty(); ++tries)
      if (GameObject* g =
              all[static_cast<std::size_t>(I(0, static_cast<int>(all.size()) - 1))].get())
        return g;
    return nullptr;
  }
  // Children move with their parent, so syncing only the object's own colliders would leave theirs
  // behind.
  void SyncSubtree(GameObject& g) {
    for (Collider* c : g.GetComponentsInChildren<Collider>()) c->SyncTransform();
  }
  void Create() {
    GameObject* parent = I(0, 3) == 0 ? Pick() : nullptr;
    GameObject& g = scene().Create("Obj", parent ? &parent->transform() : nullptr);
    g.transform().SetPosition({U(-15, 15), U(0, 6), U(-15, 15)});
    g.transform().SetRotation(Euler(U(0, 360), U(0, 360), U(0, 360)));
    switch (I(0, 2)) {
      case 0:
        g.AddComponent<BoxCollider>().size = {U(0.5f, 4), U(0.5f, 4), U(0.5f, 4)};
        break;
      case 1:
        g.AddComponent<SphereCollider>().radius = U(0.3f, 2);
        break;
      default: {
        auto& c = g.AddComponent<CapsuleCollider>();
        c.radius = U(0.2f, 1);
        c.height = U(0.5f, 4);
        break;
      }
    }
    g.GetComponent<Collider>()->isTrigger = I(0, 3) == 0;
    // One object in three gets a body. The others stay static or belong to a body further up their
    // parents.
    if (I(0, 2) == 0) {
      auto& rb = g.AddComponent<Rigidbody>();
      rb.isKinematic = I(0, 3) == 0;
      rb.useGravity = I(0, 1) == 0;
      rb.velocity = {U(-3, 3), U(-3, 3), U(-3, 3)};
    }
    if (I(0, 4) == 0) g.AddComponent<Rough>().counter = &events;
    all.emplace_back(&g);
  }
  // Eleven equally likely draws: two create, two run a frame, and the other seven each make one
  // change. Frames in between let handlers act amid the edits, not just at the end of a round.
  void Operate() {
    GameObject* g = Pick();
    switch (I(0, 10)) {
      case 0:
      case 1:
        Create();
        break;
      case 2:
        if (g) scene().Destroy(*g);
        break;
      case 3:
        if (g) g->SetActive(!g->activeSelf());
        break;
      case 4:
        if (g)
          if (Collider* c = g->GetComponent<Collider>()) c->SetEnabled(!c->enabled());
        break;
      case 5:
        if (g) {
          if (Rigidbody* rb = g->GetComponent<Rigidbody>()) {
            scene().Destroy(*rb);
          } else {
            g->AddComponent<Rigidbody>().useGravity = false;
          }
        }
        break;
      case 6:
        if (g)
          if (Collider* c = g->GetComponent<Collider>()) c->isTrigger = !c->isTrigger;
        break;
      case 7:
        if (g) {
          g->transform().SetPosition({U(-15, 15), U(0, 6), U(-15, 15)});
          SyncSubtree(*g);
        }
        break;
      case 8:
        if (g) {
          GameObject* p = Pick();
          // The new parent must not be the object itself or lie below it, or the hierarchy would
          // form a loop.
          if (p && p != g && !p->transform().IsChildOf(g->transform())) {
            // Two times in three it goes under p, otherwise to the root.
            g->transform().SetParent(I(0, 2) ? &p->transform() : nullptr);
            SyncSubtree(*g);
          }
        }
        break;
      default:
        Frame(0.02f);
        break;
    }
  }
  // Recounts from the scene, not from the list of created objects, so the ground is included.
  // Inactive objects and disabled components are left out, as the world's counts must leave them
  // out.
  void Check(int round) {
    std::size_t colliders = 0, bodies = 0;
    std::vector<Collider*> live;
    for (GameObject* g : scene().objects()) {
      if (!g || !g->activeInHierarchy()) continue;
      for (Collider* c : g->GetComponents<Collider>())
        if (c->enabled()) {
          ++colliders;
          live.push_back(c);
          // Attached to the nearest active body up the hierarchy.
          Rigidbody* expected = nullptr;
          // A disabled body is passed over and the walk goes on up, so a collider can belong to
          // its grandparent's body.
          for (GameObject* a = g; a && !expected;) {
            if (Rigidbody* rb = a->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
              expected = rb;
            Transform* p = a->transform().parent();
            a = p ? &p->gameObject() : nullptr;
          }
          EXPECT_EQ(c->attachedRigidbody(), expected) << "round " << round;
        }
      for (Rigidbody* rb : g->GetComponents<Rigidbody>())
        if (rb->enabled()) ++bodies;
    }
    EXPECT_EQ(physics().colliderCount(), colliders) << "round " << round;
    EXPECT_EQ(physics().bodyCount(), bodies) << "round " << round;
    for (int r = 0; r < 20; ++r) {
      Vec3 o{U(-20, 20), U(-2, 8), U(-20, 20)};
      Vec3 d = Normalized(Vec3{U(-1, 1), U(-0.5f, 0.5f), U(-1, 1)});
      // Skips a direction that did not come out at unit length.
      if (SqrMagnitude(d) < 0.5f) continue;
      Collider* best = nullptr;
      float bestD = 40.f;
      for (Collider* c : live) {
        RaycastHit h;
        // Equal distances go to the lower instance id: of two hits at 12.5 with ids 31 and 40, 31
        // wins. The world's ray has to break ties the same way for the collider check to hold.
        if (c->Raycast(o, d, h, 40.f) &&
            (!best || h.distance < bestD ||
             (h.distance == bestD && c->GetInstanceID() < best->GetInstanceID()))) {
          best = c;
          bestD = h.distance;
        }
      }
      RaycastHit hit;
      // Triggers are asked for explicitly because the brute-force list holds them too.
      bool got =
          physics().Raycast(o, d, hit, 40.f, Physics::AllLayers, QueryTriggerInteraction::Collide);
      EXPECT_EQ(got, best != nullptr) << "round " << round;
      if (got && best) {
        EXPECT_EQ(hit.collider, best) << "round " << round;
      }
    }
  }
};

TEST_P(Churn, BooksAndQueriesStayRightThroughRandomChanges) {
  Ground(30);
  for (int i = 0; i < 60; ++i) Create();
  for (int round = 0; round < 60; ++round) {
    // Over 60 rounds this makes 1500 random operations per seed.
    for (int i = 0; i < 25; ++i) Operate();
    Frame(0.02f);  // let deferred destroys land before checking
    Check(round);
  }
  // Shows that handlers really ran, so the destroying and deactivating paths had their chance.
  EXPECT_GT(events, 20);
}

// Seeds 10, 13, 15 and 23 include bodies carried by a parent body, whose colliders must
// be read again after the step.
INSTANTIATE_TEST_SUITE_P(Seeds, Churn, ::testing::Values(777u, 10u, 13u, 15u, 23u));

}  // namespace
}  // namespace gw::test
