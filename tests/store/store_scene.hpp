#pragma once

// The hero's test world with the simulated advertising platform and the rewarded-
// video service: `Ads(answer, seconds)` queues the next video's answer, as the
// console's `ads ANSWER [SECONDS]` does.

#include <memory>
#include <string>

#include "hero/hero_scene.hpp"
#include "platform/services/simulated_ads.hpp"
#include "platform/world.hpp"
#include "store/admob_manager.hpp"

namespace gw::test {

// The simulated advertising platform in a world (a showing video holds the world's
// focus until it closes) and, once made, the rewarded-video service on it.
struct AdsPlatform {
  SimulatedAds* ads = nullptr;
  AdmobManager* admob = nullptr;

  explicit AdsPlatform(World& world) {
    auto simulated = std::make_unique<SimulatedAds>();
    ads = simulated.get();
    world.services().Set<AdsService>(std::move(simulated));
    ads->onFocus = [&world](bool hasFocus) { world.SetFocus(hasFocus); };
  }
  // The service on its own object, initialised, with its first video loaded.
  AdmobManager& MakeAdmob(World& world) {
    GameObject& g = world.scene().Create("AdmobManager");
    admob = &g.AddComponent<AdmobManager>();
    admob->idApp = "app-id";
    admob->idRewarded = "rewarded-id";
    world.RunFor(2.2);
    return *admob;
  }
};

class StoreScene : public HeroScene {
 protected:
  StoreScene() : platform(world), ads(platform.ads) {}

  AdmobManager& MakeAdmob() {
    admob = &platform.MakeAdmob(world);
    return *admob;
  }
  // Queues the next video's answer, given seconds of real time late.
  void Ads(const std::string& answer, double seconds = 0) {
    AdAnswer a{};
    ASSERT_TRUE(ParseAdAnswer(answer, a)) << answer;
    ads->QueueAnswer(a, seconds);
  }
  int Logged(std::string_view line) {
    int n = 0;
    for (const std::string& l : world.log().Lines()) n += l == line;
    return n;
  }

  AdsPlatform platform;
  SimulatedAds* ads = nullptr;
  AdmobManager* admob = nullptr;
};

}  // namespace gw::test
