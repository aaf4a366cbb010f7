/*
 * Returns the first "Player"-tagged object, in search order, whose name matches.
 */
#include "police/hero_finder.hpp"

namespace gw {

GameObject* FindHero(const Scene& scene) {
  for (GameObject* g : scene.FindGameObjectsWithTag("Player"))
    if (g->name.find("Protagonista") != std::string::npos) return g;
  return nullptr;
}

}  // namespace gw
