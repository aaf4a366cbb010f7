// Settings, shop, free rewards and the defeat from the console, across two runs.
#include "e2e/game_runner.hpp"

namespace gw::test {
namespace {

class StoreRunTest : public GameRunner {};

TEST_F(StoreRunTest, SettingsShopFreeRewardsAndDefeatThenKeepThem) {
  const std::string script =
      "tap AcceptButton\nwait 3\n"
      "tap OptionsButton\nslide FXSlider 0\nslide CamViewSlider 4\nshow options\n"
      "debug orbes 600\ntap ShopButton\ntap ShopOrbsTab\ntap DinerosOffer0Button\nshow hud\n"
      "tap ShopFreeTab\ntap FreeReward0\nwait 0.2\n"
      "ads close\ntap FreeReward1\nwait 0.2\nshow shop\nshow hud\n"
      "tap PlayButton\nwanted add 9\nhurt 1000\nshow panels\nshow hud\n"
      "ads close\ntap ReviveButton\nwait 0.5\nshow hero\n"
      "goto SpawnPoint\nwait 0.5\nhurt 1000\nads reward\ntap ReviveButton\nwait 0.5\nshow "
      "hero\nshow ads\nquit\n";
  const GameOutput r = Play(script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
  const std::string options = Shown(r.out, "options", 0);
  EXPECT_TRUE(options.find("FX: 0.0 \"Muted\" -80.0 dB") != std::string::npos) << r.out;
  EXPECT_TRUE(options.find("CamView: 4.0 \"Very Far\" far clip 1000") != std::string::npos)
      << r.out;
  // 600 orbs bought 9,000 money.
  EXPECT_TRUE(Shown(r.out, "hud", 0).find("Dineros: 9500\nOrbes: 10\n") != std::string::npos)
      << r.out;
  // Reward 0 earned; reward 1's video closed early: unpaid, still available.
  const std::string shop = Shown(r.out, "shop", 0);
  EXPECT_TRUE(shop.find("free rewards: taken available locked") != std::string::npos) << r.out;
  EXPECT_TRUE(r.Has("GetReward(1) = False") ||
              Shown(r.out, "hud", 1).find("Dineros: 9500") != std::string::npos)
      << r.out;
  // Defeated: the panel, the wanted level cleared.
  const std::string defeat = Shown(r.out, "panels", 0);
  EXPECT_TRUE(defeat.find("YOU HAVE BEEN DEFEATED") != std::string::npos) << r.out;
  EXPECT_TRUE(Shown(r.out, "hud", 2).find("Wanted: 0\n") != std::string::npos) << r.out;
  // The closed video sends him to the hospital; the earned one revives him in place.
  const std::string hospital = Shown(r.out, "hero", 0);
  EXPECT_TRUE(hospital.find("position: -199.51 0.") != std::string::npos) << r.out;
  EXPECT_TRUE(hospital.find("health: 100/100\n") != std::string::npos) << r.out;
  const std::string revived = Shown(r.out, "hero", 1);
  EXPECT_TRUE(revived.find("position: 12.00 ") != std::string::npos) << r.out;
  EXPECT_TRUE(revived.find("health: 100/100\n") != std::string::npos) << r.out;
  EXPECT_TRUE(Shown(r.out, "ads", 0).find("video objects: 1\n") != std::string::npos) << r.out;

  // A second run keeps the settings and the money.
  const GameOutput again = Play("wait 3\nshow options\nshow hud\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  const std::string kept = Shown(again.out, "options", 0);
  EXPECT_TRUE(kept.find("\"Muted\"") != std::string::npos) << again.out;
  EXPECT_TRUE(kept.find("far clip 1000") != std::string::npos) << again.out;
  EXPECT_TRUE(Shown(again.out, "hud", 0).find("Dineros: 9500\n") != std::string::npos) << again.out;
}

}  // namespace
}  // namespace gw::test
