/*
 * Repeats a straight-ahead Move on a timer; the controller holds those inputs between calls, and a
 * missing controller is skipped.
 */
#include "platform/vehicle/traffic_car.hpp"

#include "platform/game_object.hpp"
#include "platform/vehicle/car_controller.hpp"

namespace gw {

void TrafficCar::Start() {
  InvokeRepeating(kMoveCall, 0.f, moveInterval, [this] { MoveCar(); });
}

void TrafficCar::MoveCar() {
  ++movesMade;
  if (auto* car = GetComponent<CarController>()) car->Move(0.f, cruiseThrottle, 0.f, 0.f);
}

}  // namespace gw
