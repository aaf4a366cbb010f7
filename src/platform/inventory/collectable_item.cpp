/*
 * Turns a tagged collider's entry, or a direct Collect call, into one hand-over of items, one
 * event and the pickup's removal.
 */
#include "platform/inventory/collectable_item.hpp"

#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"

namespace gw {

void CollectableItem::OnTriggerEnter(Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(collectorTag)) return;
  Collect();
}

bool CollectableItem::Collect() {
  if (collected_) return false;
  // Set before the calls below, so a listener that calls Collect again gets false.
  collected_ = true;
  if (!items.empty() && ItemManager::instance) ItemManager::instance->CollectItems(items);
  onCollected.Invoke();
  if (destroyAfterCollect)
    scene().Destroy(gameObject());
  else
    gameObject().SetActive(false);
  return true;
}

}  // namespace gw
