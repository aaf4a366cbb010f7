/*
 * Records icons on entry only; leaving the area keeps the last picture, which
 * LockpickMinigame::isSolved compares with its target.
 */
#include "loot/lockpick_sensor.hpp"

#include "platform/game_object.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/ui/image.hpp"

namespace gw {

void LockpickSensor::OnTriggerEnter2D(Collider2D& other) {
  if (const Image* icon = other.gameObject().GetComponent<Image>()) iconSetted = icon->sprite;
}

}  // namespace gw
