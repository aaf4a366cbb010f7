#pragma once

// The demo city: the game scene (index 1) built from code plus the city data file
// (app/data/city.json, embedded in the binary; --city FILE reads another one). Each
// part of the city registers a builder; building the scene runs them in order
// (lower order first, then by name), each with the world, the session, the named
// spots of the data file and its own section of it.
//
// The parts of this folder: "player" (kCityOrderCore) makes the game manager (save
// requester, cloud manager, hero start), the spawn point "SpawnPoint" at the spot
// "spawn" and the hero "Protagonista" (tag Player, layer 8) with the kit's item
// manager and the player state; "interface" (kCityOrderInterface) the play screen,
// the main menu (the kit's inventory screen), the sound bank, the quit dialog and
// the debug panel; "loading" (kCityOrderLoading) the loading screen. Later parts
// find the hero by name and add their components to it.
//
// Any app source can add a part without touching this file:
//
//   static const bool kHero = gw::app::RegisterCityPart("hero", [](gw::app::CityContext& c) {
//     gw::GameObject* hero = c.scene().Find("Protagonista");
//     gw::GameObject& anchor = c.scene().Create("Anchor");
//     anchor.transform().SetPosition(c.Spot("roof").position);
//     float speed = c.Part().value("speed", 6.f);  // "parts": {"hero": {"speed": 6}}
//   }, gw::app::kCityOrderHero);

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/world.hpp"

namespace gw::app {

class GameSession;

// A named place of the city: "spots": {"spawn": {"position": [x,y,z], "euler": [x,y,z]}}.
struct CitySpot {
  Vec3 position{0.f};
  Vec3 euler{0.f};  // degrees
  [[nodiscard]] Quat rotation() const { return Euler(euler.x, euler.y, euler.z); }
};

// Suggested orders: engine services and player state first, the interface next,
// the loading screen last (it collects what the others made).
inline constexpr int kCityOrderCore = 0;
inline constexpr int kCityOrderInterface = 10;
inline constexpr int kCityOrderHero = 50;
inline constexpr int kCityOrderPolice = 60;
inline constexpr int kCityOrderDefault = 100;
inline constexpr int kCityOrderLoading = 1000;

// The layer of the police part's blocks (rooftops): the hero stands on, climbs and
// zips to them too.
inline constexpr int kCityBlockLayer = 11;

class CityContext {
 public:
  CityContext(World& world, GameSession& session, const nlohmann::json& data)
      : world_(&world), session_(&session), data_(&data) {}

  [[nodiscard]] World& world() const noexcept { return *world_; }
  [[nodiscard]] Scene& scene() const noexcept { return world_->scene(); }
  [[nodiscard]] GameSession& session() const noexcept { return *session_; }
  // The whole data file.
  [[nodiscard]] const nlohmann::json& data() const noexcept { return *data_; }
  // The section "parts": {"<name>": {...}} of the part being built (or of name); an
  // empty object when the file has none.
  [[nodiscard]] const nlohmann::json& Part(std::string_view name = {}) const;
  // A named spot; the origin (and a log line) when the file has no such spot.
  [[nodiscard]] CitySpot Spot(std::string_view name) const;
  [[nodiscard]] bool HasSpot(std::string_view name) const;

  // Set while a part's builder runs.
  std::string currentPart;

 private:
  World* world_;
  GameSession* session_;
  const nlohmann::json* data_;
};

using CityPartBuilder = std::function<void(CityContext&)>;

// Adds a part to every city the app builds; call it from a static initialiser in any
// app source. A second part of the same name replaces the first. Returns true.
bool RegisterCityPart(std::string name, CityPartBuilder builder, int order = kCityOrderDefault);

// The embedded city data: app/data/city.json, then every other app/data/*.json by
// name merged into it (objects merge key by key, so a part can ship its own file
// with its "spots" and "parts" sections).
[[nodiscard]] nlohmann::json EmbeddedCityData();
// Merges one more data text into data the same way (throws on invalid JSON).
void MergeCityData(nlohmann::json& data, std::string_view text);

// The three numbers under key of a data section ("scooter": [30, 0.5, 30]), or fallback
// when the key is missing or not three numbers.
[[nodiscard]] Vec3 ReadVec(const nlohmann::json& section, const char* key, Vec3 fallback);

// Builds the game scene into world: every registered part in order.
void BuildDemoCity(World& world, GameSession& session, const nlohmann::json& data);

// The names of the registered parts in build order (for `help` and tests).
[[nodiscard]] std::vector<std::string> CityPartNames();

}  // namespace gw::app
