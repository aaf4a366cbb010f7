#pragma once

// Finding the hero: the object tagged "Player" whose name contains "Protagonista".
// Other objects may carry the tag "Player" too (the car the hero drives), so units
// that chase the hero look for him by name among them.

#include "platform/scene.hpp"

namespace gw {

// The hero, or null when the scene has none.
[[nodiscard]] GameObject* FindHero(const Scene& scene);

}  // namespace gw
