/*
 * Carries a pooled pickup through one drop. SetItemCollection reads ID and amount, so both must be
 * set before it; it clears the state flags, which makes the pickup react to the hero again. A
 * contact that is not passable leads to Land, a contact with the hero pays out, and the timer
 * covers a pickup nobody takes. Collection and expiry both end in ReturnToPool, where returned_
 * lets only the first of them through.
 */
#include "loot/loot_item.hpp"

#include <algorithm>

#include "core/player_inventory.hpp"
#include "hero/object_pool.hpp"
#include "loot/loot_incoming_panel.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

GameObject& MakeLootItemTemplate(Scene& scene, Transform& parent, float pickupRadius) {
  GameObject& pickup = scene.Create("LootItem", &parent);
  LootItem& item = pickup.AddComponent<LootItem>();
  CollectableItem& collect = pickup.AddComponent<CollectableItem>();
  // The object goes back to the pool after use, so the collectable must leave it alive.
  collect.destroyAfterCollect = false;
  item.itemCollection = collect;
  auto& sensor = pickup.AddComponent<SphereCollider>();
  // Land switches off only this solid sphere; the trigger area below stays on, so a resting pickup
  // can still be collected.
  sensor.radius = 0.2f;
  item.collisionSensor = sensor;
  auto& area = pickup.AddComponent<SphereCollider>();
  area.radius = pickupRadius;
  area.isTrigger = true;
  item.rb = pickup.AddComponent<Rigidbody>();
  item.visual = scene.Create("LootGlow", &pickup.transform());
  item.visualLight = item.visual->AddComponent<MeshRenderer>();
  // The position in this list is the pickup's ID: 0 money, 1 medkit, 2 to 7 ammunition.
  // SetItemCollection indexes both visual lists by ID, so a new kind must keep that order.
  static const char* const kKinds[] = {"money", "medkit",  "pistol", "smg",
                                       "rifle", "shotgun", "sniper", "rockets"};
  for (const char* k : kKinds) {
    item.visualesItem.emplace_back(
        &scene.Create(std::string("LootVisual_") + k, &pickup.transform()));
    item.visualesMat.push_back(Material{std::string("glow_") + k, Color::white()});
  }
  return pickup;
}

void LootItem::SetItemCollection() {
  landed_ = false;
  collected_ = false;
  returned_ = false;
  if (collisionSensor) collisionSensor->SetEnabled(true);
  if (visual) visual->SetActive(false);
  // Undoes what Land did to the body on the previous drop; otherwise a reused pickup would hang
  // frozen where it appears.
  if (Rigidbody* body = rb.get()) {
    body->isKinematic = false;
    body->useGravity = true;
    body->velocity = Vec3{0, 0, 0};
    body->constraints = RigidbodyConstraints::FreezeRotation;
  }
  for (int i = 0; i < static_cast<int>(visualesItem.size()); ++i)
    if (visualesItem[i]) visualesItem[i]->SetActive(i == ID);
  if (visualLight && ID >= 0 && ID < static_cast<int>(visualesMat.size()))
    visualLight->material = visualesMat[ID];
  finalAmount = GetAmountRandomValue();
  if (CollectableItem* c = itemCollection.get()) {
    c->Rearm();
    // A reused pickup would otherwise still hold the item of its last drop.
    c->items.clear();
    // Ammunition ids start at 2: ID 2 takes ammoID[0], which is 14, and ID 7 takes ammoID[5],
    // which is 18. With six entries, ID 8 fails the test, and the collectable is disabled just as
    // for money and medkits.
    const bool ammo = ID >= 2 && ID - 2 < static_cast<int>(ammoID.size());
    c->SetEnabled(ammo);
    if (ammo) {
      ItemReference r;
      r.id = ammoID[ID - 2];
      r.amount = finalAmount;
      c->items.push_back(r);
    }
  }
}

int LootItem::GetAmountRandomValue() {
  if (ID == 1) return 1;
  const float a = static_cast<float>(amount);
  // An amount of 20 gives 15 to 25; an amount of 1 draws between 0.75 and 1.25 and so stays 1.
  return RoundToInt(world().random().Range(0.75f * a, 1.25f * a));
}

void LootItem::Land() {
  landed_ = true;
  if (visual) visual->SetActive(true);
  if (Rigidbody* body = rb.get()) {
    body->velocity = Vec3{0, 0, 0};
    body->constraints = RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotation;
    body->useGravity = false;
    body->isKinematic = true;
  }
  if (collisionSensor) collisionSensor->SetEnabled(false);
}

void LootItem::OnCollisionEnter(const Collision& collision) {
  if (landed_ || collected_ || !collision.gameObject) return;
  const GameObject& other = *collision.gameObject;
  const bool passable =
      !other.isStatic && std::find(tagMask.begin(), tagMask.end(), other.tag) != tagMask.end();
  if (!passable) {
    Land();
    return;
  }
  // Falls past: this pair no longer touches.
  if (collisionSensor && collision.collider)
    Physics::Of(world()).IgnoreCollision(*collisionSensor, *collision.collider);
}

// collected_ is set before anything is paid, so a second collider of the hero touching the area
// cannot pay twice.
void LootItem::OnTriggerEnter(Collider& other) {
  if (collected_ || returned_) return;
  GameObject& hero = other.gameObject();
  if (hero.name.find("Protagonista") == std::string::npos) return;
  collected_ = true;
  LootIncomingPanel* panel = LootIncomingPanel::instance;
  if (ID == 1) {
    // The healing is a fixed 100; finalAmount, which is 1 for a medkit, goes only to the panel.
    if (auto* health = hero.GetComponentInParent<HealthController>()) health->AddHealth(100);
    if (panel) panel->SetMedkitHealingEffect(1, hero.transform(), finalAmount);
  } else if (ID == 0) {
    if (PlayerInventory* p = PlayerInventory::Current()) p->AddDineros(finalAmount);
    if (MenuManager::instance) MenuManager::instance->CheckMoney(true, false, false);
    if (panel) panel->ActivateLootIncoming(0, finalAmount);
  } else {
    if (panel) panel->ActivateLootIncoming(ID, finalAmount);
    // The kit's collectable grants the ammunition on this same contact.
    if (CollectableItem* c = itemCollection.get(); c && c->enabled()) c->Collect();
  }
  if (panel) panel->PlayAudio();
  ReturnToPool();
}

void LootItem::StartLifetime() {
  StartSequence(Lifetime());
}

Sequence LootItem::Lifetime() {
  co_await WaitForSecondsRealtime{time};
  ReturnToPool();
}

void LootItem::ReturnToPool() {
  // Only SetItemCollection clears this flag, so a pickup that was never prepared is also ignored
  // here.
  if (returned_) return;
  returned_ = true;
  if (lastParent) transform().SetParent(&lastParent->transform());
  if (primitive)
    ObjectPool::RecicleObject(*primitive, gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace gw
