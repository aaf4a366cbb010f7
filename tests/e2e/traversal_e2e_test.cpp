// Getting around the city from the console, from the menu, in one run: a pistol from
// the equipment screen, aim-on, the aim touch locking on to a bandit, the sniper zoom,
// aim-off, a climb that ends aiming; then a dive in the pool and out, the home teleport
// refused while wanted and granted once clear, the shop's door, the gap in the plaza, a
// drive by the on-screen buttons, and after five minutes a reward rated five stars; a
// restart never asks again.
#include "e2e/game_runner.hpp"

namespace gw::test {
namespace {

class TraversalRunTest : public GameRunner {};

// Aiming, from the main menu after the first loading, back to the menu at its end.
constexpr const char* kAimingScript =
    "debug dineros 30000\ntap EquipmentButton\ntap Category1\n"
    "tap \"Item 21/Button\"\ntap \"Item 21/ConfirmPanel/ConfirmButton\"\ntap \"Item 21/Button\"\n"
    "tap PlayButton\nwait 1\nshow aim\n"
    // Aim on: the aiming view a second later; the aim touch locks on; the zoom.
    "tap AimOn\nshow aim\nwait 1.2\nshow camera\n"
    "goto Bandit\ndrag camera 0.2 0\nshow aim\nslide SniperSlider 40\nshow aim\n"
    "lift camera\ntap AimOff\nshow aim\nshow camera\n"
    // A climb while aiming ends aiming; its end brings the aim button back.
    "goto ClimbStart\ntap AimOn\ndrag move 0 1\nframes 30\nclick Jump\nframes 30\nlift move\n"
    "show hero\nshow aim\nclick Jump\nwait 2\nshow hero\nshow aim\n"
    "tap MenuButton\n";
// The `show hero` blocks of the aiming part, before the traversal's own.
constexpr int kAimingHeroBlocks = 2;

// The traversal, from the main menu.
constexpr const char* kTraversalScript =
    "tap PlayButton\n"
    // Down in the pool and out again.
    "put -320 -5.9 0\nwait 1\nshow hero\nput -300 0.2 10\nwait 0.5\nshow hero\n"
    // Home: refused while wanted, granted once clear.
    "wanted add 1\ntap MenuButton\ntap OptionsButton\ntap TeleportButton\nshow panels\n"
    "tap TPAlertAcceptButton\nwanted clear\ntap TeleportButton\nframes 3\nshow hero\n"
    // The shop's door, then the gap in the plaza.
    "put 40 0 -30\nwait 0.5\nshow hero\nshow traversal\n"
    "put 315 1 0\nwait 2\nshow hero\nshow traversal\n"
    // A drive by the on-screen buttons.
    "goto Sedan1\nwait 0.5\ntap Conducir\nwait 1\nshow car\ntap ExitCar\nwait 1\nshow car\n"
    // Five minutes on, a chest, and five stars for the game.
    "wait 300\ngoto CommonChest\nwait 3\ntap LootClaimButton\nwait 5\nshow review\n"
    "tap RateNowButton\ntap Star5\ntap ConfirmRateButton\nwait 2\nshow review\n"
    "show hud\nquit\n";

TEST_F(TraversalRunTest, AroundTheCityAndOneRatingForGood) {
  const GameOutput r =
      Play(std::string("tap AcceptButton\nwait 3\n") + kAimingScript + kTraversalScript);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(r.Has("error:")) << r.out;
  auto has = [&r](const char* topic, int n, const char* text) {
    return Shown(r.out, topic, n).find(text) != std::string::npos;
  };
  // A pistol: aim-on shown; aiming: aim-off, the shooting look, then the aiming view.
  EXPECT_TRUE(has("aim", 0, "weapon: Pistol (Pistola)\n")) << r.out;
  EXPECT_TRUE(
      has("aim", 0, "combat: attack hidden, aim-on shown, aim-off hidden, joystick JoystickNormal"))
      << r.out;
  EXPECT_TRUE(has("aim", 1, "aiming: yes (IsAiming)\n")) << r.out;
  EXPECT_TRUE(
      has("aim", 1, "combat: attack hidden, aim-on hidden, aim-off shown, joystick JoystickShoot"))
      << r.out;
  EXPECT_TRUE(has("camera", 0, "view: aiming\nstate: 1 Aiming\n")) << r.out;
  EXPECT_TRUE(has("camera", 0, "main camera: field of view 50, draws everything but layers 8 20\n"))
      << r.out;
  EXPECT_TRUE(has("camera", 0, "weapons camera: on, draws layer 20, pose 0.25 -0.10 0.40"))
      << r.out;
  // The aim touch on a bandit locks on; the slider zooms the sniper view.
  EXPECT_TRUE(has("aim", 2, "lock-on: on, target Bandit (")) << r.out;
  EXPECT_TRUE(has("aim", 3, "zoom: slider 40, sniper field of view 40\n")) << r.out;
  // Aim off: everything back, the lock-on let go.
  EXPECT_TRUE(has("aim", 4, "aiming: no\n")) << r.out;
  EXPECT_TRUE(
      has("aim", 4, "combat: attack hidden, aim-on shown, aim-off hidden, joystick JoystickNormal"))
      << r.out;
  EXPECT_TRUE(has("aim", 4, "lock-on: off")) << r.out;
  EXPECT_TRUE(
      has("camera", 1,
          "view: plain\nstate: 0 Default\nmain camera: field of view 60, draws everything\n"))
      << r.out;
  // On the wall aiming has ended and no combat button shows; down again, aim-on is back.
  EXPECT_TRUE(has("hero", 0, "climbing: yes\n")) << r.out;
  EXPECT_TRUE(has("aim", 5, "aiming: no\n")) << r.out;
  EXPECT_TRUE(has("aim", 5, "combat: attack hidden, aim-on hidden, aim-off hidden")) << r.out;
  EXPECT_TRUE(has("hero", 1, "climbing: no\n")) << r.out;
  EXPECT_TRUE(has("aim", 6, "combat: attack hidden, aim-on shown, aim-off hidden")) << r.out;

  // Under water: the effect and the oxygen bar; out of it: neither.
  EXPECT_TRUE(Shown(r.out, "hero", kAimingHeroBlocks + 0)
                  .find("water: under water (water effect shown, oxygen bar shown)\n") !=
              std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "hero", kAimingHeroBlocks + 1).find("water: no\n") != std::string::npos)
      << r.out;
  // Home: the alert with its two spaces, then the hero at home with the menu closed.
  EXPECT_TRUE(r.Has("[screen] TPAlertPanel")) << r.out;
  EXPECT_TRUE(Shown(r.out, "panels", 0).find("You can not teleport to home:  You are wanted\n") !=
              std::string::npos)
      << r.out;
  const std::string home = Shown(r.out, "hero", kAimingHeroBlocks + 2);
  EXPECT_TRUE(home.find("position: 80.28 0.2") != std::string::npos) << r.out;
  EXPECT_TRUE(home.find(" 231.20\n") != std::string::npos) << r.out;
  EXPECT_TRUE(
      r.out.find("[screen] HUD", r.out.find("tap TeleportButton\n", r.out.find("wanted clear"))) !=
      std::string::npos)
      << r.out;
  // The door: at the back door's arrival, the interior and its lights on.
  EXPECT_TRUE(Shown(r.out, "hero", kAimingHeroBlocks + 3).find("position: -40.00 0.00 123.00\n") !=
              std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "traversal", 0).find("ShopInterior: shown, lights on\n") !=
              std::string::npos)
      << r.out;
  // The gap: caught under the city and set on the canopy above it.
  EXPECT_TRUE(Shown(r.out, "hero", kAimingHeroBlocks + 4)
                  .find("position: 315.00 6.25 0.00\ngrounded: yes\n") != std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "traversal", 1).find("catch: 1 caught, 0 with no ground above\n") !=
              std::string::npos)
      << r.out;
  // The binders drive and leave.
  EXPECT_TRUE(Shown(r.out, "car", 0).find("driving: yes\ncar: Sedan1\n") != std::string::npos)
      << r.out;
  EXPECT_TRUE(Shown(r.out, "car", 1).find("driving: no\n") != std::string::npos) << r.out;
  // Rated after five minutes.
  EXPECT_TRUE(Shown(r.out, "review", 0).find("panel: invitation shown\n") != std::string::npos)
      << r.out;
  const std::string rated = Shown(r.out, "review", 1);
  EXPECT_TRUE(rated.find("reviewed: yes\n") != std::string::npos) << r.out;
  EXPECT_TRUE(rated.find("1 cards shown") != std::string::npos) << r.out;
  EXPECT_TRUE(Shown(r.out, "hud", 0).find("Fps: ") != std::string::npos) << r.out;

  // After a restart no rewarding moment asks again.
  const GameOutput again = Play(
      "wait 3\ntap PlayButton\nwait 300\ngoto CommonChest\nwait 3\ntap LootClaimButton\n"
      "wait 6\nshow review\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  const std::string kept = Shown(again.out, "review", 0);
  EXPECT_TRUE(kept.find("reviewed: yes\n") != std::string::npos) << again.out;
  EXPECT_TRUE(kept.find("panel: hidden\nrequests: 0 scheduled, 0 shown") != std::string::npos)
      << again.out;
  EXPECT_FALSE(again.Has("[screen] RatePanel")) << again.out;
}

}  // namespace
}  // namespace gw::test
