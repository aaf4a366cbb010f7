#pragma once

// Assembles the driving mode and the garage as the game scene holds them: car
// templates (a rigid body with the car controller and its user control, "Body" with
// its paint, "CameraPos", "Explosion system" on the detector's layer with the car's
// health, crime marker and smoke), the hero's driving mode with its detector, map
// marker, driving camera rig and car controls ("Conducir" to drive, "ExitCar" to get
// out, "CarLeft"/"CarRight"/"CarFwd"/"CarBwd" held as virtual buttons), and the
// garage (volume, spawner, panel with one row "Car <row>" per car, colour picker and
// the brand banner). Used by the demo city and by tests, so both drive the same cars.

#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class Scene;
class GameObject;
class Transform;
class ModoConduccion;
class CarDetector;
class GarageSystem;
class GarageTrigger;
class DisplayCar;

inline constexpr int kLayerCar = 25;  // a car's "Explosion system" while parked

struct CarOptions {
  std::string name = "Car";
  std::string marca = "Grallwick";
  std::string modelo = "Coupe";
  float topSpeed = 60;
  int health = 300;
  // A motorbike carries a rider figure shown while driven.
  bool motorbike = false;
};

// A car, active at the origin (under parent when given; an inactive parent makes a
// template).
GameObject& BuildCar(Scene& scene, const CarOptions& options, Transform* parent = nullptr);

struct DrivingRig {
  Ref<ModoConduccion> driving;
  Ref<CarDetector> detector;
  Ref<GameObject> driveButton;
  Ref<GameObject> carControls;
};

// Adds the driving mode to the hero (who has his movement rig); canvas holds the
// buttons (null: the scene root).
DrivingRig BuildDrivingMode(Scene& scene, GameObject& hero, Transform* canvas = nullptr);

struct GarageRig {
  Ref<GarageSystem> garage;
  Ref<GarageTrigger> trigger;
  Ref<DisplayCar> banner;
  Ref<GameObject> panel;
};

// A garage whose volume is centred at volume, summoning at spawn, selling the cars.
GarageRig BuildGarage(Scene& scene, Vec3 volume, Vec3 spawn, const std::vector<GameObject*>& cars,
                      Transform* canvas = nullptr);

}  // namespace gw
