/*
 * Keeps the cars inside the trigger in order of entry and reports the current one to the driving
 * mode. Cars are identified by their rigid body's object, so several colliders of one car share an
 * entry.
 */
#include "police/car_detector.hpp"

#include <algorithm>

#include "core/contracts/driving.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gw {

void CarDetector::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != 25) return;
  // A part with no rigid body above it is no car.
  Rigidbody* rb = other.attachedRigidbody();
  if (!rb) return;
  GameObject* object = &rb->gameObject();
  // Erasing before appending moves a re-entering car to the newest place and also drops destroyed
  // ones.
  std::erase_if(inside_, [object](const Ref<GameObject>& g) { return !g || g.get() == object; });
  inside_.emplace_back(object);
  car = object;
  Call(Driving::Of(world()).setCar, object);
}

void CarDetector::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Car")) return;
  Rigidbody* rb = other.attachedRigidbody();
  if (!rb) return;
  GameObject* object = &rb->gameObject();
  std::erase_if(inside_, [object](const Ref<GameObject>& g) { return !g || g.get() == object; });
  // Another car leaving does not change the current choice.
  if (car.get() != object) return;
  car = inside_.empty() ? nullptr : inside_.back().get();
  Call(Driving::Of(world()).setCar, car.get());
}

}  // namespace gw
