#pragma once

// The kit's swimming: tells whether the character is in water and whether his head is
// under it. Water is any trigger volume tagged "Water"; its surface is the top of the
// volume. The character is in the water while his body's centre (0.5 above his feet)
// lies inside such a volume, and under water while his head (headHeight above his
// feet) lies below its surface.
//
// The state is read from where the character stands now, not only from trigger
// events: a teleport that moves him out (or a collider switched off in the water,
// which sends no exit) leaves the water at the next physics step all the same.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class Collider;

class Swimming : public Behaviour {
 public:
  static constexpr const char* kWaterTag = "Water";
  // Height of the head above the object's origin (the feet).
  float headHeight = 1.6f;

  // In a water volume now.
  [[nodiscard]] bool isSwimming() const;
  // The head is below the surface of the water he is in.
  [[nodiscard]] bool isUnderWater() const;
  // Height of the surface of the water he is in (the highest one); 0 out of water.
  [[nodiscard]] float waterLevel() const;

  // The water volumes he overlaps (a stay also counts: an enter may have been missed).
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }
  void OnTriggerExit(Collider& other) override;

 private:
  // Of the volumes he overlaps, the one holding the body's centre now with the highest
  // surface, or null.
  [[nodiscard]] const Collider* Water() const;
  std::vector<Ref<Collider>> waters_;
};

}  // namespace gw
