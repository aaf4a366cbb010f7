// The kit's collectable: collected once by the first collector's touch, however many
// colliders of the collector touch it.

#include "platform/inventory/collectable_item.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class Counter : public Behaviour {
 public:
  int count = 0;
  void Count() { ++count; }
};

class CollectableItemTest : public WorldTest {
 protected:
  void SetUp() override {
    GameObject& hero = scene().Create("Hero");
    manager = &hero.AddComponent<ItemManager>();
    Item ammo;
    ammo.id = 14;
    manager->itemListData.items = {ammo};
    counter = &scene().Create("Counter").AddComponent<Counter>();
  }
  GameObject& Pickup(Vec3 at) {
    GameObject& g = scene().Create("Coin");
    g.transform().SetPosition(at);
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    auto& c = g.AddComponent<CollectableItem>();
    c.items = {ItemReference{5, 14, {}}};
    c.onCollected.AddListener(*counter, [](Counter& k) { k.Count(); });
    return g;
  }
  // A moving collider (its own kinematic body) with a tag.
  GameObject& Body(std::string_view name, std::string_view tag, Vec3 at) {
    GameObject& g = scene().Create(name, Tag{tag}, Layer{8});
    g.transform().SetPosition(at);
    g.AddComponent<SphereCollider>().radius = 0.4f;
    auto& rb = g.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    return g;
  }
  ItemManager* manager = nullptr;
  Counter* counter = nullptr;
};

TEST_F(CollectableItemTest, TwoCollectorCollidersInOneStepCollectOnce) {
  GameObject& coin = Pickup({0, 0, 0});
  Body("Stranger", "Untagged", {0.2f, 0, 0});
  Frames(3);
  EXPECT_EQ(counter->count, 0);  // only the collector's tag collects
  EXPECT_FALSE(coin.GetComponent<CollectableItem>()->collected());

  Body("Body", "Player", {0, 0, 0});
  Body("CarPart", "Player", {0.3f, 0, 0});
  Ref<GameObject> ref = coin;
  Frames(3);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(manager->GetAllAmount(14), 5);
  EXPECT_FALSE(ref);  // destroyed at the end of the frame
}

TEST_F(CollectableItemTest, TemplateCopiesCollectOnTheirOwnAndCanStayInPlace) {
  GameObject& tmpl = Pickup({0, 0, 0});
  tmpl.GetComponent<CollectableItem>()->destroyAfterCollect = false;
  tmpl.SetActive(false);
  GameObject& a = scene().Instantiate(tmpl, Vec3{0, 0, 0}, kIdentity);
  GameObject& b = scene().Instantiate(tmpl, Vec3{10, 0, 0}, kIdentity);
  a.SetActive(true);
  b.SetActive(true);
  EXPECT_TRUE(a.GetComponent<CollectableItem>()->Collect());
  EXPECT_FALSE(a.GetComponent<CollectableItem>()->Collect());
  EXPECT_EQ(counter->count, 1);  // the copy's listener came with it
  EXPECT_FALSE(a.activeSelf());  // switched off, not destroyed
  Body("Hero", "Player", {10, 0, 0});
  Frames(3);
  EXPECT_EQ(counter->count, 2);
  EXPECT_EQ(manager->GetAllAmount(14), 10);
  // Rearmed (a pooled pickup handed out again), it collects once more.
  CollectableItem& again = *a.GetComponent<CollectableItem>();
  again.Rearm();
  a.SetActive(true);
  EXPECT_FALSE(again.collected());
  EXPECT_TRUE(again.Collect());
  EXPECT_EQ(manager->GetAllAmount(14), 15);
}

}  // namespace
}  // namespace gw::test
