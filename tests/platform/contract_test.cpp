// The service registry by type, and contracts: kept per world, empty members answer
// as an absent provider, and a provider that captured a handle to itself answers as
// absent once it is destroyed.
#include "platform/contract.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// A contract of each member shape the game uses: a yes/no question, a pointer to a
// live field, an optional answer and a call with no answer.
struct Weather : Contract<Weather> {
  std::function<bool()> raining;
  std::function<int*()> puddles;
  std::function<std::optional<float>()> wind;
  std::function<void(int)> setCloud;
};

// The provider: fills the contract of its world when made, capturing a handle to itself.
class WeatherStation : public Behaviour {
 public:
  bool rain = true;
  int puddleCount = 3;
  int cloud = 0;
  void Awake() override {
    Weather& w = Weather::Of(world());
    const Ref<WeatherStation> self(this);
    w.raining = [self] { return self && self->rain; };
    w.puddles = [self]() -> int* { return self ? &self->puddleCount : nullptr; };
    w.wind = [self]() -> std::optional<float> {
      if (!self) return std::nullopt;
      return 2.5f;
    };
    w.setCloud = [self](int c) {
      if (self) self->cloud = c;
    };
  }
};

// What every caller of the contract sees.
struct Seen {
  bool raining;
  int* puddles;
  std::optional<float> wind;
};
Seen Ask(const Weather& w) {
  return {gw::Ask(w.raining, false), gw::Ask(w.puddles, nullptr), gw::Ask(w.wind, std::nullopt)};
}

// A service that counts its own destruction.
struct Radio {
  Radio(int* d, int c) : destroyed(d), channel(c) {}
  Radio(const Radio&) = delete;
  ~Radio() { ++*destroyed; }
  int* destroyed;
  int channel;
};

// The registry by type: a replaced service is destroyed and the new one answers, a
// removed one answers as absent, and each world's registry is its own.
TEST(ContractTest, ServicesAnswerByTypeThroughReplaceAndRemove) {
  int destroyed = 0;
  Services a;
  Services b;
  EXPECT_EQ(a.Get<Radio>(), nullptr);
  a.Set(std::make_unique<Radio>(&destroyed, 1));
  ASSERT_NE(a.Get<Radio>(), nullptr);
  EXPECT_EQ(a.Get<Radio>()->channel, 1);
  EXPECT_EQ(b.Get<Radio>(), nullptr) << "another registry holds nothing of it";
  EXPECT_EQ(a.Get<const Radio>(), a.Get<Radio>()) << "asked as const, the same service";
  a.Set(std::make_unique<Radio>(&destroyed, 2));
  EXPECT_EQ(destroyed, 1) << "the replaced one is destroyed";
  EXPECT_EQ(a.Get<Radio>()->channel, 2);
  a.Remove<Radio>();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(a.Get<Radio>(), nullptr);
  a.Remove<Radio>();  // removing twice is harmless
  EXPECT_EQ(destroyed, 2);
}

TEST(ContractTest, EachWorldHasItsOwnAndANewWorldHoldsNothingOfTheLastOne) {
  {
    World first;
    first.scene().Create("Station").AddComponent<WeatherStation>();
    ASSERT_TRUE(Weather::Of(first).raining);
    EXPECT_TRUE(Ask(Weather::Of(first)).raining);
    // Asked twice, the same contract.
    EXPECT_EQ(&Weather::Of(first), &Weather::Of(first));
    World beside;
    EXPECT_NE(&Weather::Of(beside), &Weather::Of(first));
    EXPECT_FALSE(Weather::Of(beside).raining);
  }
  World second;
  const Weather& w = Weather::Of(second);
  EXPECT_FALSE(w.raining);
  EXPECT_FALSE(w.puddles);
  EXPECT_FALSE(w.wind);
  EXPECT_FALSE(w.setCloud);
}

TEST(ContractTest, AProviderHoldingAHandleToItselfAnswersAbsentOnceDestroyed) {
  World world;
  GameObject& station = world.scene().Create("Station");
  WeatherStation& provider = station.AddComponent<WeatherStation>();
  const Weather& w = Weather::Of(world);
  Call(w.setCloud, 4);
  EXPECT_EQ(provider.cloud, 4);
  const Seen live = Ask(w);
  EXPECT_TRUE(live.raining);
  EXPECT_EQ(live.puddles, &provider.puddleCount);
  EXPECT_EQ(live.wind, 2.5f);

  world.scene().Destroy(station);
  world.Tick(1.f / 60.f);
  const Seen gone = Ask(w);
  EXPECT_FALSE(gone.raining);
  EXPECT_EQ(gone.puddles, nullptr);
  EXPECT_EQ(gone.wind, std::nullopt);
  Call(w.setCloud, 5);  // reaches nothing, harmlessly
}

TEST(ContractTest, AnEmptyMemberAnswersAsAnAbsentProvider) {
  World world;
  // Rows: which members a provider filled; every caller of an empty one sees exactly
  // what it sees with no provider at all.
  struct Row {
    const char* name;
    bool raining, puddles, wind, setCloud;
  };
  const Row rows[] = {{"no provider", false, false, false, false},
                      {"only the call", false, false, false, true},
                      {"only the questions", true, true, true, false}};
  int puddles = 7, cloud = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Weather& w = Weather::Of(world);
    w = {};
    if (r.raining) w.raining = [] { return true; };
    if (r.puddles) w.puddles = [&puddles] { return &puddles; };
    if (r.wind) w.wind = [] { return std::optional<float>(1.f); };
    if (r.setCloud) w.setCloud = [&cloud](int c) { cloud = c; };
    cloud = 0;
    const Seen seen = Ask(w);
    EXPECT_EQ(seen.raining, r.raining);
    EXPECT_EQ(seen.puddles, r.puddles ? &puddles : nullptr);
    EXPECT_EQ(seen.wind.has_value(), r.wind);
    Call(w.setCloud, 9);
    EXPECT_EQ(cloud, r.setCloud ? 9 : 0);
  }
}

}  // namespace
}  // namespace gw::test
