#include <functional>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

using HierarchyCacheTest = test::WorldTest;

// Active in the hierarchy worked out without the kept flag: the object and every
// parent active.
bool PlainActiveInHierarchy(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

void ExpectEveryObjectAgrees(Scene& scene, const std::string& when) {
  for (GameObject* g : scene.objects()) {
    if (!g) continue;
    EXPECT_EQ(g->activeInHierarchy(), PlainActiveInHierarchy(*g)) << g->name << " after " << when;
  }
}

// Counts OnEnable and OnDisable, to see that the kept flag still drives the hooks.
class ActiveHookCount : public Behaviour {
 public:
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Grandparent G > parent P > child C > leaf L, and a second root Q. Each case changes
// the hierarchy once; afterwards every object's kept flag must match the plain walk,
// and the leaf's behaviour must have heard what its flag says.
TEST_F(HierarchyCacheTest, KeptActiveFlagFollowsEveryChangeAbove) {
  struct Rig {
    GameObject* g;
    GameObject* p;
    GameObject* c;
    GameObject* l;
    GameObject* q;
  };
  struct Case {
    std::string name;
    std::function<void(Scene&, Rig&)> change;
    bool leafActive;
  };
  const Case cases[] = {
      {"grandparent deactivated", [](auto&, Rig& r) { r.g->SetActive(false); }, false},
      {"grandparent deactivated and activated",
       [](auto&, Rig& r) {
         r.g->SetActive(false);
         r.g->SetActive(true);
       },
       true},
      {"parent deactivated under an inactive grandparent, grandparent activated",
       [](auto&, Rig& r) {
         r.g->SetActive(false);
         r.p->SetActive(false);
         r.g->SetActive(true);
       },
       false},
      {"child re-parented under an inactive root",
       [](auto&, Rig& r) {
         r.q->SetActive(false);
         r.c->transform().SetParent(&r.q->transform());
       },
       false},
      {"child re-parented out from under an inactive parent",
       [](auto&, Rig& r) {
         r.p->SetActive(false);
         r.c->transform().SetParent(&r.q->transform());
       },
       true},
      {"child re-parented to the root from under an inactive grandparent",
       [](auto&, Rig& r) {
         r.g->SetActive(false);
         r.c->transform().SetParent(nullptr);
       },
       true},
      {"parent destroyed after the child left it for an inactive root",
       [](Scene& s, Rig& r) {
         r.q->SetActive(false);
         r.c->transform().SetParent(&r.q->transform());
         s.Destroy(*r.p);
         s.FlushDestroys();
         r.q->SetActive(true);
       },
       true},
      {"a child created under an inactive parent, then the parent activated",
       [](Scene& s, Rig& r) {
         r.c->SetActive(false);
         s.Create("Extra", &r.c->transform());
         r.c->SetActive(true);
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig r{};
    r.g = &scene().Create("G");
    r.p = &scene().Create("P", &r.g->transform());
    r.c = &scene().Create("C", &r.p->transform());
    r.l = &scene().Create("L", &r.c->transform());
    r.q = &scene().Create("Q");
    ActiveHookCount& counter = r.l->AddComponent<ActiveHookCount>();

    k.change(scene(), r);

    ExpectEveryObjectAgrees(scene(), k.name);
    EXPECT_EQ(r.l->activeInHierarchy(), k.leafActive);
    EXPECT_EQ(counter.isActiveAndEnabled(), k.leafActive);
    EXPECT_EQ(counter.enables - counter.disables, k.leafActive ? 1 : 0)
        << "the hooks follow the flag";
    for (GameObject* o : {r.g, r.c, r.q})
      if (!o->destroyPending()) scene().Destroy(*o);
    scene().FlushDestroys();
  }
}

// Copies of templates (the template held inactive while it is copied) and a long
// seeded run of activations and re-parentings, each checked against the plain walk.
TEST_F(HierarchyCacheTest, KeptActiveFlagMatchesThePlainWalkThroughCopiesAndARandomRun) {
  GameObject& tmpl = scene().Create("Template");
  scene().Create("Inner", &tmpl.transform()).SetActive(false);
  scene().Create("Shown", &tmpl.transform());
  GameObject& holder = scene().Create("Holder");
  holder.SetActive(false);
  GameObject& underInactive =
      scene().Instantiate(tmpl, Vec3{1, 0, 0}, kIdentity, &holder.transform());
  GameObject& atRoot = scene().Instantiate(tmpl);
  ExpectEveryObjectAgrees(scene(), "the copies");
  EXPECT_FALSE(underInactive.activeInHierarchy());
  EXPECT_TRUE(atRoot.activeInHierarchy());
  EXPECT_TRUE(tmpl.activeInHierarchy()) << "the template is active again once copied";

  std::vector<GameObject*> objects;
  for (int i = 0; i < 24; ++i) {
    Transform* parent =
        objects.empty() ? nullptr : &objects[static_cast<std::size_t>(i / 3)]->transform();
    objects.push_back(&scene().Create("N" + std::to_string(i), parent));
  }
  Random rnd(11);
  for (int step = 0; step < 2000; ++step) {
    GameObject& a = *objects[static_cast<std::size_t>(rnd.Range(0, 24))];
    GameObject& b = *objects[static_cast<std::size_t>(rnd.Range(0, 24))];
    switch (rnd.Range(0, 3)) {
      case 0:
        a.SetActive(!a.activeSelf());
        break;
      case 1:
        a.transform().SetParent(&b.transform(), rnd.Range(0, 2) == 1);  // cycles refused
        break;
      default:
        a.transform().SetParent(nullptr);
        break;
    }
    for (GameObject* g : objects)
      ASSERT_EQ(g->activeInHierarchy(), PlainActiveInHierarchy(*g))
          << g->name << " at step " << step;
  }
}

class KeptLookupPart : public Component {};
class KeptLookupOther : public Component {};

// GetComponent keeps its answer per type: a component added after a miss, one removed,
// and a copy's own components are each found as a fresh search would find them.
TEST_F(HierarchyCacheTest, KeptComponentLookupsFollowAddsRemovalsAndCopies) {
  GameObject& g = scene().Create("G");
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), nullptr);
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), nullptr) << "a kept miss";
  KeptLookupPart& first = g.AddComponent<KeptLookupPart>();
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), &first) << "added after a miss";
  KeptLookupPart& second = g.AddComponent<KeptLookupPart>();
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), &first) << "the first one still";
  EXPECT_EQ(g.GetComponent<Component>(), &first) << "a base type is its own question";
  EXPECT_EQ(g.GetComponent<KeptLookupOther>(), nullptr);

  scene().Destroy(first);
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), &first) << "a pending destroy is still found";
  scene().FlushDestroys();
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), &second) << "the next one once removed";

  GameObject& copy = scene().Instantiate(g);
  KeptLookupPart* copied = copy.GetComponent<KeptLookupPart>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &second) << "the copy finds its own";
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), &second);

  scene().Destroy(second);
  scene().FlushDestroys();
  EXPECT_EQ(g.GetComponent<KeptLookupPart>(), nullptr);
  EXPECT_EQ(copy.GetComponent<KeptLookupPart>(), copied);
}

}  // namespace
}  // namespace gw
