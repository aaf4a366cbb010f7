/*
 * Sorts scene objects into roles by tag and name, and turns the scene into a top-down map. RoleOf
 * is the base of the rest: CityArea uses it to choose which colliders set the map's bounds, and
 * MapMarkers to choose the units and merge their parts into one marker each. AddMapMarkers then
 * projects those markers with MapPixel and hands them to the painter as rectangles. Nothing is
 * kept between calls, so each call reads the scene afresh.
 */
#include "view/map_view.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "view/canvas_painter.hpp"

namespace gw::view {
namespace {

// Ignores case in the name alone: word is compared as given, so it must be passed in lower case.
bool NameHas(std::string_view name, std::string_view word) noexcept {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return std::search(name.begin(), name.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == b; }) != name.end();
}

// A capitalised word in a name: "Car" in "ParkedCar1" and "PoliceCar", not in
// "Carrera".
bool HasWord(std::string_view name, std::string_view word) noexcept {
  // A rejected hit does not end the search: in "CarreraCar" the match at 0 is followed by a small
  // r, and the one at 7 ends the name and counts.
  for (std::size_t at = name.find(word); at != std::string_view::npos;
       at = name.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (end == name.size() || !std::islower(static_cast<unsigned char>(name[end]))) return true;
  }
  return false;
}

// The first test that matches wins, so their order is part of the rule. "helicopter" contains
// "cop" and would turn into police if that test came before "heli"; "PoliceCar" is a car because
// the car test comes before the police one.
std::optional<ShapeRole> NamedRole(const GameObject& g) noexcept {
  const std::string_view name = g.name;
  if (g.CompareTag("Player")) return ShapeRole::Hero;
  if (NameHas(name, "heli")) return ShapeRole::Helicopter;
  if (g.CompareTag("Car") || HasWord(name, "Car") || NameHas(name, "vehicle") ||
      HasWord(name, "Van"))
    return ShapeRole::Car;
  if (NameHas(name, "police") || NameHas(name, "cop") || NameHas(name, "swat"))
    return ShapeRole::Police;
  if (NameHas(name, "pedestrian") || NameHas(name, "walker")) return ShapeRole::Pedestrian;
  if (NameHas(name, "bandit") || NameHas(name, "zombie") || NameHas(name, "enemy"))
    return ShapeRole::Enemy;
  if (NameHas(name, "ground") || NameHas(name, "floor") || NameHas(name, "street"))
    return ShapeRole::Ground;
  if (NameHas(name, "building") || NameHas(name, "block") || NameHas(name, "house") ||
      NameHas(name, "wall") || NameHas(name, "rooftop"))
    return ShapeRole::Building;
  return std::nullopt;
}

}  // namespace

// With owner given, it is set on both ways out, so a caller that passes it can use it without a
// null check.
ShapeRole RoleOf(const GameObject& object, const GameObject** owner) noexcept {
  // The object itself first, then its parents: the nearest that says what it is.
  const Transform* t = &object.transform();
  for (; t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (const std::optional<ShapeRole> r = NamedRole(g)) {
      if (owner) *owner = &g;
      return *r;
    }
  }
  // No name or tag on the way up said anything, so the outermost parent stands as owner and its
  // static flag decides between building and prop.
  const Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  if (owner) *owner = &root->gameObject();
  return root->gameObject().isStatic ? ShapeRole::Building : ShapeRole::Prop;
}

Color RoleColor(ShapeRole role) noexcept {
  switch (role) {
    case ShapeRole::Building:
      return {0.62f, 0.58f, 0.52f};
    case ShapeRole::Ground:
      return {0.30f, 0.42f, 0.28f};
    case ShapeRole::Hero:
      return {0.95f, 0.75f, 0.10f};
    case ShapeRole::Pedestrian:
      return {0.30f, 0.60f, 0.95f};
    case ShapeRole::Police:
      return {0.10f, 0.15f, 0.60f};
    case ShapeRole::Enemy:
      return {0.90f, 0.45f, 0.10f};
    case ShapeRole::Car:
      return {0.85f, 0.20f, 0.15f};
    case ShapeRole::Helicopter:
      return {0.20f, 0.20f, 0.20f};
    case ShapeRole::Prop:
      return {0.70f, 0.45f, 0.70f};
  }
  // Reached just for a value outside the enum; the switch has no default case.
  return {1, 1, 1};
}

std::string_view RoleName(ShapeRole role) noexcept {
  switch (role) {
    case ShapeRole::Building:
      return "building";
    case ShapeRole::Ground:
      return "ground";
    case ShapeRole::Hero:
      return "hero";
    case ShapeRole::Pedestrian:
      return "pedestrian";
    case ShapeRole::Police:
      return "police";
    case ShapeRole::Enemy:
      return "enemy";
    case ShapeRole::Car:
      return "car";
    case ShapeRole::Helicopter:
      return "helicopter";
    case ShapeRole::Prop:
      return "prop";
  }
  return "prop";
}

// An object that is its own unit is not a part, and neither is anything when unit is null.
bool IsUnitPart(const GameObject& object, const GameObject* unit) noexcept {
  return unit && unit != &object;
}

bool IsUnit(ShapeRole role) noexcept {
  return role == ShapeRole::Hero || role == ShapeRole::Pedestrian || role == ShapeRole::Police ||
         role == ShapeRole::Enemy || role == ShapeRole::Car || role == ShapeRole::Helicopter;
}

// For 800 by 600 pixels and a half side of 100 the scale is 600 / 200 = 3 pixels a metre, so a
// point 10 m east and 10 m north of the centre lands at (430, 270). The area's centre.y holds a z.
Vec2 MapPixel(const MapArea& area, Vec2 pixels, Vec3 world) noexcept {
  // The square of the area fits the window's shorter side; north (+z) is up.
  const float perMetre = std::min(pixels.x, pixels.y) / (2.f * std::max(area.halfSide, 1.f));
  return {pixels.x * 0.5f + (world.x - area.centre.x) * perMetre,
          pixels.y * 0.5f - (world.z - area.centre.y) * perMetre};
}

MapArea CityArea(Scene& scene) {
  // What stands in the city: its buildings and units (a ground plate, props far out
  // and volumes are not the city).
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  bool any = false;
  for (GameObject* g : scene.objects()) {
    if (!g || !g->activeInHierarchy()) continue;
    for (const auto& c : g->components()) {
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      if (!collider || !collider->enabled() || collider->isTrigger) continue;
      const ShapeRole role = RoleOf(*g);
      if (role != ShapeRole::Building && !IsUnit(role)) continue;
      const Vec3 p = collider->worldShape().center;
      low = glm::min(low, Vec2{p.x, p.z});
      high = glm::max(high, Vec2{p.x, p.z});
      any = true;
    }
  }
  // Without this the untouched limits of 1e9 and -1e9 would give a negative extent; an empty scene
  // gets MapArea's defaults.
  if (!any) return {};
  const Vec2 extent = high - low;
  // The limits come from collider centres, so 30 m are added for what reaches beyond them. Extents
  // of 100 by 60 give 50 + 30 = 80; a lone collider gives 30, raised to 40.
  return {(low + high) * 0.5f, std::max(std::max(extent.x, extent.y) * 0.5f + 30.f, 40.f)};
}

std::vector<MapMarker> MapMarkers(Scene& scene) {
  std::vector<MapMarker> markers;
  std::unordered_set<const GameObject*> marked;
  for (GameObject* g : scene.objects()) {
    if (!g || !g->activeInHierarchy()) continue;
    const auto* collider = g->GetComponent<Collider>();
    if (!collider) continue;
    const GameObject* unit = nullptr;
    const ShapeRole role = RoleOf(*g, &unit);
    // A trigger counts when it sits on a child of the unit, where it is the body; a trigger on the
    // unit's own object is passed over.
    if (collider->isTrigger && !IsUnitPart(*g, unit)) continue;
    // One marker per unit, however many colliders it and its parts have.
    if (IsUnit(role) && marked.insert(unit).second)
      markers.push_back({role, unit, unit->transform().position()});
  }
  // Hero markers move to the end and the others keep their scene order, which a plain partition
  // would not promise.
  std::stable_partition(markers.begin(), markers.end(),
                        [](const MapMarker& m) { return m.role != ShapeRole::Hero; });
  return markers;
}

void AddMapMarkers(CanvasPainter& painter, Scene& scene, const MapArea& area, Vec2 pixels) {
  for (const MapMarker& m : MapMarkers(scene)) {
    const float half = m.role == ShapeRole::Hero ? 9.f : 5.f;
    const Vec2 at = MapPixel(area, pixels, m.position);
    // The dark square goes in first and is 1.5 pixels larger on each side, so it shows as an edge:
    // 13 pixels under 10, or 21 under 18 for the hero.
    painter.AddRect(at - Vec2{half + 1.5f}, Vec2{2 * half + 3.f}, {0.05f, 0.05f, 0.05f, 1.f});
    painter.AddRect(at - Vec2{half}, Vec2{2 * half}, RoleColor(m.role));
  }
}

}  // namespace gw::view
