// Pickups and notices: rolled amounts, landing, collection, lifetimes and the pool.
#include "loot/drop_scene.hpp"

namespace gw::test {
namespace {

TEST_F(DropTest, AMoneyPickupPaysItsRolledAmountAndShowsItsNotice) {
  ASSERT_TRUE(Ask(LootPanel::Of(world).lootChances, std::nullopt));
  // Both draws are exact halves, so they pin rounding to the even neighbour: 17.5 gives 18, and
  // 22.5 gives 22 where rounding up would give 23.
  for (auto [draw, expected] : {std::pair{17.5f, 18}, std::pair{22.5f, 22}}) {
    // The draw is scripted before the drop because the amount is already fixed when Drop returns.
    world.random().ScriptFloats({draw});
    LootItem& item = Drop(0, Vec3{0, 0.5f, 0});
    EXPECT_EQ(item.finalAmount, expected);
    const int before = menu->player->Dineros;
    hero->transform().SetPosition(Vec3{0, 0, 0});
    Frames(3);
    EXPECT_EQ(menu->player->Dineros, before + expected);
    EXPECT_EQ(menu->menu->DinerosText->text, std::to_string(before + expected));
    ASSERT_FALSE(panel->notices().empty());
    EXPECT_EQ(panel->notices().back()->GetComponent<Text>()->text, "+ " + std::to_string(expected));
    EXPECT_TRUE(Out().empty()) << "back in the pool";
    // The hero leaves the drop point so that the next pickup meets him when the test moves him
    // there, not as it appears.
    hero->transform().SetPosition(Vec3{0, 0, -30});
    Frames(2);
  }
}

TEST_F(DropTest, AnAmmunitionPickupGrantsWhatItsNoticeShowsOnce) {
  Item pistol;
  pistol.id = 14;
  menu->items->itemListData.items = {pistol};
  world.random().ScriptFloats({27.4f});
  Drop(2, Vec3{0, 0.5f, 0});
  hero->transform().SetPosition(Vec3{0, 0, 0});
  Frames(3);
  EXPECT_EQ(menu->items->GetAllAmount(14), 27);
  ASSERT_EQ(panel->notices().size(), 1u);
  EXPECT_EQ(panel->notices().front()->GetComponent<Text>()->text, "+ 27");
  Frames(10);  // still standing there: nothing more
  EXPECT_EQ(menu->items->GetAllAmount(14), 27);
}

TEST_F(DropTest, AMedkitHealsAHundredAndShowsNoNotice) {
  Drop(1, Vec3{0, 0.5f, 0});
  hero->transform().SetPosition(Vec3{0, 0, 0});
  Frames(3);
  EXPECT_EQ(health->currentHealth(), 200.f);
  EXPECT_TRUE(panel->notices().empty());
}

TEST_F(DropTest, StackedNoticesLeaveAfterTwoThenTwoAndThreeQuartersThenThreeAndAHalfSeconds) {
  for (int i = 0; i < 3; ++i) panel->ActivateLootIncoming(0, 5);
  // Three notices raise the value from its resting 1.25 by 0.75 each: 1.25 + 3 × 0.75 = 3.5. Each
  // notice stays for the value its own arrival left, hence 2, 2.75 and 3.5 seconds.
  EXPECT_FLOAT_EQ(panel->textInScreen, 3.5f);
  const double t0 = world.time().realtimeSinceStartup;
  std::vector<double> left;  // when each line left, after their arrival
  std::size_t shown = 3;
  while (world.time().realtimeSinceStartup < t0 + 4.0) {
    Frame(1.f / 100.f);
    // One time is recorded per notice gone, so two leaving in the same frame would still give two
    // entries.
    for (; shown > panel->notices().size(); --shown)
      left.push_back(world.time().realtimeSinceStartup - t0);
  }
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[0], 2.0, 0.02);
  EXPECT_NEAR(left[1], 2.75, 0.02);
  EXPECT_NEAR(left[2], 3.5, 0.02);
  EXPECT_FLOAT_EQ(panel->textInScreen, 1.25f);
}

TEST_F(DropTest, APickupLastsThirtySecondsOfRealTime) {
  // Game time stands still here, so the pickup can expire by real time alone; the looks at 29.9 s
  // and 30.1 s bracket the limit.
  world.SetTimeScale(0.f);
  Drop(0, Vec3{5, 0.5f, 5});
  Seconds(29.9, 0.1f);
  EXPECT_EQ(Out().size(), 1u);
  Seconds(0.2, 0.1f);
  EXPECT_TRUE(Out().empty());
}

TEST_F(DropTest, APickupFallsPastTheTaggedCarAndLandsOnTheKerb) {
  LootItem& item = Drop(2, Vec3{0, 4, 0});
  Seconds(3.0);
  EXPECT_TRUE(item.landed());
  EXPECT_NEAR(item.transform().position().y, 0.2f, 0.05f) << "on the kerb, not the car roof";
  EXPECT_TRUE(item.visual->activeSelf());
  EXPECT_FALSE(item.collisionSensor->enabled());
  // A car that is not tagged stops it.
  car->tag = "Untagged";
  // The new pickup is found as the one out that is not the first, which is still within its thirty
  // seconds.
  LootItem* second = nullptr;
  panel->CreateItemLoot(3, Vec3{0, 4, 0});
  for (LootItem* i : Out())
    if (i != &item) second = i;
  ASSERT_NE(second, nullptr);
  Seconds(3.0);
  EXPECT_NEAR(second->transform().position().y, 1.95f, 0.05f);
}

TEST_F(DropTest, APickupPaysOnceForTwoHeroCollidersAndGoesBackToThePoolOnce) {
  // The hand is a child of the hero with a collider of its own, so one move brings two colliders
  // onto the pickup.
  GameObject& hand = scene().Create("Protagonista_Hand", &hero->transform());
  hand.AddComponent<SphereCollider>().radius = 0.3f;
  LootItem& item = Drop(0, Vec3{0, 0.5f, 0});
  const int amount = item.finalAmount;
  hero->transform().SetPosition(Vec3{0, 0, 0});
  Frames(3);
  EXPECT_EQ(menu->player->Dineros, amount);
  EXPECT_EQ(panel->notices().size(), 1u);
  const auto& queue = ObjectPool::pool[panel->LootItemPrefab->GetInstanceID()];
  // Two entries for one object would let the pool hand the same pickup out twice.
  EXPECT_EQ(
      std::count_if(queue.begin(), queue.end(),
                    [&item](const Ref<GameObject>& g) { return g.get() == &item.gameObject(); }),
      1);
  item.ReturnToPool();  // a late timer changes nothing
  EXPECT_EQ(
      std::count_if(queue.begin(), queue.end(),
                    [&item](const Ref<GameObject>& g) { return g.get() == &item.gameObject(); }),
      1);
}

TEST_F(DropTest, NoticesCutOffByThePanelsDeactivationGoBackToThePool) {
  panel->ActivateLootIncoming(0, 5);
  panel->ActivateLootIncoming(0, 6);
  // One second is less than the first notice's two, so both are still up when the panel goes off.
  Seconds(1.0);
  panel->gameObject().SetActive(false);
  EXPECT_TRUE(panel->notices().empty());
  EXPECT_FLOAT_EQ(panel->textInScreen, 1.25f);
  EXPECT_EQ(panel->content->transform().childCount(), 0);
  panel->gameObject().SetActive(true);
  panel->ActivateLootIncoming(0, 7);
  // The value starts again from 1.25 and gives 2; had the two cut-off notices kept their 1.5, this
  // would read 3.5.
  EXPECT_FLOAT_EQ(panel->textInScreen, 2.f);
}

TEST_F(DropTest, APooledPickupReusedForAnotherKindGrantsOnlyThatKind) {
  LootItem& first = Drop(2, Vec3{0, 0.5f, 0});
  first.ReturnToPool();
  // Returned copies join the back of the queue, so once the nine others have gone round, the first
  // is at the front again.
  for (int i = 0; i < 9; ++i) Drop(2, Vec3{0, 0.5f, 0}).ReturnToPool();  // the pool's other nine
  LootItem& again = Drop(5, Vec3{0, 0.5f, 0});
  EXPECT_EQ(&again, &first) << "the same pooled copy";
  // A single entry shows that the item from the first use was cleared before kind 5 was filled in.
  ASSERT_EQ(again.itemCollection->items.size(), 1u);
  EXPECT_EQ(again.itemCollection->items[0].id, 17);
  EXPECT_TRUE(again.visualesItem[5]->activeSelf());
  EXPECT_FALSE(again.visualesItem[2]->activeSelf());
  EXPECT_FALSE(again.collected());
}

}  // namespace
}  // namespace gw::test
