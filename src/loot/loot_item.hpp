#pragma once

// A dropped pickup: money (0), a medkit (1) or one of six ammunition kinds (2..7). It
// falls until it touches something that stops it (an object marked static, or one
// whose tag is not among the obstacles a pickup falls past), then rests glowing
// until the hero walks into it or 30 s of real time have passed. Pickups come from
// and go back to the object pool.
//
// Life: falling → landed → collected (once: later contacts do nothing) or expired →
// back in the pool (once).

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/collectable_item.hpp"
#include "platform/kit/mesh_renderer.hpp"
#include "platform/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gw {

class LootItem : public Behaviour {
 public:
  // One visual per id.
  std::vector<Ref<GameObject>> visualesItem;
  Ref<MeshRenderer> visualLight;
  std::vector<Material> visualesMat;
  // The kit's collectable that grants the ammunition (ids 2..7).
  Ref<CollectableItem> itemCollection;
  // The solid sphere used while falling.
  Ref<SphereCollider> collisionSensor;
  Ref<Rigidbody> rb;
  // Shown once landed.
  Ref<GameObject> visual;
  int amount = 0;
  int finalAmount = 0;
  int ID = 0;
  Ref<GameObject> lastParent;
  std::vector<std::string> tagMask;
  std::vector<int> ammoID{14, 15, 13, 17, 19, 18};
  Ref<GameObject> primitive;
  Ref<GameObject> go;
  // Seconds of real time until it disappears.
  float time = 30.f;

  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  // Gets ready to fall with a fresh amount and the visuals of its id.
  void SetItemCollection();
  // 1 for a medkit, else rounded(uniform in [0.75 × amount, 1.25 × amount]).
  [[nodiscard]] int GetAmountRandomValue();
  // Back under its pool parent and into the pool (once per drop).
  void ReturnToPool();
  // Starts the disappearance timer of a fresh drop.
  void StartLifetime();

  [[nodiscard]] bool landed() const noexcept { return landed_; }
  [[nodiscard]] bool collected() const noexcept { return collected_; }

 private:
  Sequence Lifetime();
  void Land();
  bool landed_ = false;
  bool collected_ = false;
  bool returned_ = true;
};

// A pickup template under parent: the pickup with the kit's collectable first after
// it (the pickup's own contact handler must run first: it hands the pool its object
// back), the falling sphere, a trigger area of pickupRadius, its body, the landed
// glow and one visual per id named "LootVisual_<kind>".
GameObject& MakeLootItemTemplate(Scene& scene, Transform& parent, float pickupRadius);

}  // namespace gw
