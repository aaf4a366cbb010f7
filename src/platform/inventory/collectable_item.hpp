#pragma once

// The character kit's collectable: a pickup in the world with a trigger volume. When
// a collider tagged as the collector (the hero, "Player") enters it, the item
// manager receives the pickup's items, onCollected is raised and the pickup object
// is destroyed (or only switched off, with destroyAfterCollect false).
//
// Life: waiting -> collected (once: a second collider of the same physics step, or
// any later contact, changes nothing) -> gone at the end of the frame.

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/ui/event.hpp"

namespace gw {

class CollectableItem : public Behaviour {
 public:
  CollectableItem() = default;
  // A copy waits to be collected again, with the template's items and bound
  // listeners.
  CollectableItem(const CollectableItem& other)
      : Behaviour(other),
        items(other.items),
        collectorTag(other.collectorTag),
        destroyAfterCollect(other.destroyAfterCollect),
        onCollected(other.onCollected) {}

  // Handed to the item manager on pickup (none for a pickup that only counts).
  std::vector<ItemReference> items;
  // Tag of the colliders that collect it.
  std::string collectorTag = "Player";
  // Destroy the pickup object once collected (else it is only deactivated).
  bool destroyAfterCollect = true;
  // Raised once, when collected (templates bind it to what the pickup counts for).
  Event<> onCollected;

  void OnTriggerEnter(Collider& other) override;

  // Collects it now (as a collector's touch would); false when already collected.
  bool Collect();
  [[nodiscard]] bool collected() const noexcept { return collected_; }
  // Waits to be collected again (a pooled pickup handed out once more).
  void Rearm() noexcept { collected_ = false; }

 private:
  bool collected_ = false;
};

}  // namespace gw
