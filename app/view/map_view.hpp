#pragma once

// What the view knows of scene objects: what each one is (for its colour), and the
// top-down map of the city with a marker for every unit.

#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui/color.hpp"

namespace gw {
class Scene;
class GameObject;
}  // namespace gw

namespace gw::view {

class CanvasPainter;

// What a scene object is, for its colour: read from its tag and its name or those of
// its parents ("Wanted" under "Pedestrian(Clone)" is a pedestrian's). owner, when
// given, is set to the object that said so (the unit).
enum class ShapeRole { Building, Ground, Hero, Pedestrian, Police, Enemy, Car, Helicopter, Prop };
[[nodiscard]] ShapeRole RoleOf(const GameObject& object,
                               const GameObject** owner = nullptr) noexcept;
[[nodiscard]] Color RoleColor(ShapeRole role) noexcept;
// "hero", "pedestrian", ...
[[nodiscard]] std::string_view RoleName(ShapeRole role) noexcept;
// The roles that are units (they move and get a marker on the map).
[[nodiscard]] bool IsUnit(ShapeRole role) noexcept;
// Whether object is a part of the unit that RoleOf named as its owner (a walker's
// trigger box is its body; a volume that calls itself a unit is still a volume).
[[nodiscard]] bool IsUnitPart(const GameObject& object, const GameObject* unit) noexcept;

// The ground area a map shows: its centre and half its side, in metres.
struct MapArea {
  Vec2 centre{0, 0};  // x, z
  float halfSide = 100;
};
// The map's projection: ground point (x, z) to a pixel of a window of that size.
[[nodiscard]] Vec2 MapPixel(const MapArea& area, Vec2 pixels, Vec3 world) noexcept;
// The map area that holds every collider of the scene.
[[nodiscard]] MapArea CityArea(Scene& scene);

struct MapMarker {
  ShapeRole role;
  const GameObject* object;  // the unit
  Vec3 position;
};
// Every active unit with a collider (a pedestrian's may be only its trigger box), in
// scene order with the hero last (drawn on top).
[[nodiscard]] std::vector<MapMarker> MapMarkers(Scene& scene);
// The markers as squares in their role's colour with a dark edge; the hero's larger.
void AddMapMarkers(CanvasPainter& painter, Scene& scene, const MapArea& area, Vec2 pixels);

}  // namespace gw::view
