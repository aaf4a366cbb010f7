// The city part registry and the build of the game scene from it.
#include "city/demo_city.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "city/embedded_city_data.hpp"

namespace gw::app {

namespace {
// Keeps one program-wide list of named builders and runs them to fill a scene. RegisterCityPart
// adds or replaces entries, Ordered sorts pointers to them, and BuildDemoCity calls each builder
// with a shared context whose currentPart tells Part which JSON section to return. Those pointers
// lead into the vector itself, so a builder must not register further parts while a build is
// running.
struct PartEntry {
  std::string name;
  CityPartBuilder builder;
  int order;
};
// A function-local static is constructed on first use, so static initialisers in other sources can
// register in whatever order they run.
std::vector<PartEntry>& Parts() {
  static std::vector<PartEntry> parts;
  return parts;
}
std::vector<PartEntry*> Ordered() {
  std::vector<PartEntry*> out;
  for (auto& p : Parts()) out.push_back(&p);
  // Names are unique in the list, so order plus name leaves no ties and the build order is the
  // same on every run: "player" (0), "interface" (10), "options" (100), "loading" (1000).
  std::sort(out.begin(), out.end(), [](const PartEntry* a, const PartEntry* b) {
    return std::tie(a->order, a->name) < std::tie(b->order, b->name);
  });
  return out;
}
Vec3 ReadVec3(const nlohmann::json& j) {
  Vec3 v{0.f};
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    v = Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return v;
}
bool IsVec3(const nlohmann::json& j) {
  return j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number();
}
const nlohmann::json& EmptyObject() {
  // Part returns a reference, so its empty answer must outlive the call.
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}
}  // namespace

Vec3 ReadVec(const nlohmann::json& section, const char* key, Vec3 fallback) {
  const auto it = section.find(key);
  return it != section.end() && IsVec3(*it) ? ReadVec3(*it) : fallback;
}

const nlohmann::json& CityContext::Part(std::string_view name) const {
  const std::string key(name.empty() ? std::string_view(currentPart) : name);
  auto parts = data_->find("parts");
  if (parts == data_->end() || !parts->is_object()) return EmptyObject();
  auto it = parts->find(key);
  if (it == parts->end() || !it->is_object()) return EmptyObject();
  return *it;
}

bool CityContext::HasSpot(std::string_view name) const {
  auto spots = data_->find("spots");
  return spots != data_->end() && spots->is_object() && spots->contains(std::string(name));
}

CitySpot CityContext::Spot(std::string_view name) const {
  CitySpot spot;
  if (!HasSpot(name)) {
    world_->log().Write("City: no spot named " + std::string(name));
    return spot;
  }
  // operator[] on const JSON requires the key to exist; the HasSpot check above guarantees it.
  const auto& s = (*data_)["spots"][std::string(name)];
  if (s.is_object()) {
    if (s.contains("position")) spot.position = ReadVec3(s["position"]);
    if (s.contains("euler")) spot.euler = ReadVec3(s["euler"]);
  }
  return spot;
}

bool RegisterCityPart(std::string name, CityPartBuilder builder, int order) {
  auto& parts = Parts();
  auto it =
      std::find_if(parts.begin(), parts.end(), [&](const PartEntry& p) { return p.name == name; });
  if (it != parts.end())
    *it = PartEntry{std::move(name), std::move(builder), order};
  else
    parts.push_back(PartEntry{std::move(name), std::move(builder), order});
  return true;
}

nlohmann::json EmbeddedCityData() {
  nlohmann::json data = nlohmann::json::object();
  for (std::string_view text : kEmbeddedCityFiles) MergeCityData(data, text);
  return data;
}

void MergeCityData(nlohmann::json& data, std::string_view text) {
  // A merge patch replaces arrays whole and removes a key whose new value is null. Parsing comes
  // first, so invalid text throws before data has changed.
  data.merge_patch(nlohmann::json::parse(text));
}

void BuildDemoCity(World& world, GameSession& session, const nlohmann::json& data) {
  // The context stores pointers, so world, session and data must stay alive until the last builder
  // returns.
  CityContext context(world, session, data);
  for (PartEntry* p : Ordered()) {
    context.currentPart = p->name;
    p->builder(context);
  }
  context.currentPart.clear();
}

std::vector<std::string> CityPartNames() {
  std::vector<std::string> names;
  for (PartEntry* p : Ordered()) names.push_back(p->name);
  return names;
}

}  // namespace gw::app
