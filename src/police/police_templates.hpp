#pragma once

// The templates of the units the wanted manager sends: the police car, the special
// unit's van, the two kinds of officer and the helicopter, plus the fighter template
// that the city's bandits share. Built under an inactive root object (so the templates
// never run themselves; the manager activates each copy). The demo city and the tests
// both build them here, so the tests play the units the city plays.

#include <string_view>

#include "platform/math.hpp"
#include "platform/physics/layer_mask.hpp"
#include "police/fighter_tuning.hpp"
#include "police/wanted.hpp"

namespace gw {

class GameObject;
class GlobalWanted;
class Scene;
class Transform;

// The city's buildings: they block spawn points, a fighter's sight and the helicopter.
inline constexpr int kLayerBuildings = 11;

struct PoliceTemplateOptions {
  // What the units fight with.
  FighterTuning fighters;
  // What blocks a fighter's sight: the ground and the cars (layer 0), the climbable
  // and hookable walls (9, 10) and the buildings.
  int sightObstacles = LayerMask::GetMask({0, 9, 10, kLayerBuildings});
  // What the helicopter keeps its line of fire clear of.
  int helicopterObstacles = LayerMask::GetMask({kLayerBuildings});
};

struct PoliceTemplates {
  GameObject* copCar = nullptr;
  GameObject* swatCar = nullptr;
  GameObject* cop = nullptr;
  GameObject* swat = nullptr;
  GameObject* helicopter = nullptr;

  // Gives the wanted manager these templates.
  void AssignTo(GlobalWanted& manager) const;
};

// A unit's crime marker: a child trigger box of the given size on the unit's layer.
Wanted& AddCrimeMarker(Scene& scene, GameObject& unit, Wanted::Enemy type, Vec3 size);

// A police car (or any car the manager may send): a 2 x 1.5 x 4.5 box of 1,500 kg
// with 300 health that drives to the hero on the navigation mesh and lets officers out.
GameObject& CarTemplate(Scene& scene, Transform& root, std::string_view name, Wanted::Enemy type);

// A fighter on foot: a body, a ragdoll, the kit's AI fighter with its weapon
// (MakeFighter) and its crime marker of the kind (officers, bandits, guards).
GameObject& FighterTemplate(Scene& scene, Transform& root, std::string_view name,
                            Wanted::Enemy type, const UnitTuning& tuning,
                            int sightObstacles = PoliceTemplateOptions{}.sightObstacles);

// The police helicopter: 1,000 health, a turret kept turned to the hero carrying the
// machine gun and two missile launchers.
GameObject& HelicopterTemplate(Scene& scene, Transform& root, const HelicopterTuning& tuning,
                               int obstacles = PoliceTemplateOptions{}.helicopterObstacles);

// Every template the wanted manager sends, under root.
PoliceTemplates BuildPoliceTemplates(Scene& scene, Transform& root,
                                     const PoliceTemplateOptions& options = {});

}  // namespace gw
