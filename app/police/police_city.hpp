#pragma once

// The demo city's police part: the wanted manager with its stars and button, the
// police templates, two pedestrian spawners with their areas and boxes, bandits,
// parked cars and street furniture. BuildPoliceCity is what the city part runs; it is
// public so that the benchmark can build the same city with more walkers.

#include <string_view>

#include "platform/world.hpp"
#include "police/police_templates.hpp"

namespace gw::app {

struct PoliceCityOptions {
  // Waypoints per area; each area holds twice as many walkers.
  int waypointsPerArea = 6;
  // Areas per spawner (two spawners).
  int areasPerSpawner = 3;
  // Seconds between two decay steps of the wanted value.
  int decreaseTime = 10;
  // What the officers, special units, bandits and helicopters fight with.
  FighterTuning fighters;
};

// Builds the police part into the world's scene around the hero (if any).
void BuildPoliceCity(World& world, const PoliceCityOptions& options);

}  // namespace gw::app
