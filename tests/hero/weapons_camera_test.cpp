// The aiming view and the weapons camera: the view a second of real time after aiming
// starts (never when aiming ends first), the pose of the weapon's class or of the
// weapon itself, the kick of a shot and the tilt of a reload, a pose that holds when a
// kick or a tilt is under way, every part of a weapon on the weapons layer, and the
// keyboard-and-mouse walker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hero/aim_scene.hpp"
#include "hero/character_control.hpp"
#include "platform/kit/character_controller.hpp"

namespace gw::test {
namespace {

// Each test drives the whole chain, from equipping through aiming to the frames that pass, and
// reads the result from the camera's culling mask, the weapons camera's enabled flag and the
// logged pose.
class WeaponsCameraTest : public AimScene {
 protected:
  ChangeCameraLayer& wc() { return *rig.weaponsCamera; }
  // What GetVariables logs: the position line and the rotation line.
  std::pair<std::string, std::string> Variables() {
    // GetVariables is expected to append its two lines last, so they are read straight after the
    // call. The strings are copied into the pair, so later log lines can't change a result already
    // taken.
    wc().GetVariables();
    const auto& lines = world.log().Lines();
    return {lines[lines.size() - 2], lines.back()};
  }
  int mask() { return rig.cameraComponent->cullingMask; }
  // A culling mask has one bit per layer, and -1 draws them all. The aiming view clears bits 20
  // and 8; layer 20 is the one the weapon's parts are checked for below.
  static constexpr int kViewMask = ~((1 << 20) | (1 << 8));
};

TEST_F(WeaponsCameraTest, TheViewChangesOneSecondOfRealTimeAfterAimingStarts) {
  Equip(0);
  aim().Apuntar(true);
  // 0.9 s and then 0.2 s more put the change between 0.9 and 1.1 s, with no need for an exact
  // frame.
  Seconds(0.9);
  EXPECT_EQ(mask(), -1);
  EXPECT_FALSE(wc().weaponsCam->enabled());
  Seconds(0.2);
  EXPECT_EQ(mask(), kViewMask);
  EXPECT_TRUE(wc().weaponsCam->enabled());
  aim().Apuntar(false);
  EXPECT_EQ(mask(), -1) << "ending aiming undoes it at once";
  EXPECT_FALSE(wc().weaponsCam->enabled());

  // Aim-off within the second: the view never changes.
  aim().Apuntar(true);
  Seconds(0.5);
  aim().Apuntar(false);
  // 90 frames of 1/60 s are 1.5 s, well past the moment when the wait begun by the aborted aim
  // would have ended. Checking each frame also catches a change that lasts only briefly.
  for (int i = 0; i < 90; ++i) {
    Frame();
    ASSERT_EQ(mask(), -1) << "frame " << i;
    ASSERT_FALSE(wc().weaponsCam->enabled());
  }

  // The second is real time: at half the game's speed it is still one second.
  world.SetTimeScale(0.5f);
  // A wait in game time would have counted only 0.55 s after these 1.1 s, so the mask would still
  // be -1 at the second check.
  aim().Apuntar(true);
  Seconds(0.9);
  EXPECT_EQ(mask(), -1);
  Seconds(0.2);
  EXPECT_EQ(mask(), kViewMask);
  world.SetTimeScale(1.f);
}

TEST_F(WeaponsCameraTest, AWeaponsOwnPoseAfterItsClassPoseWins) {
  struct Row {
    int id;
    const char* position;
    const char* rotation;
  };
  // The first two rows share the class Sniper but expect different poses, so the class alone can't
  // decide. The rotation in the first is 5 degrees about z: sin 2.5° = 0.04362 and cos 2.5° =
  // 0.99905.
  const Row rows[] = {
      {kSniper, "LocalPosition: (0.00, 0.05, 0.80)",
       "LocalRotation: (0.00000, 0.00000, 0.04362, 0.99905)"},
      {45, "LocalPosition: (0.00, 0.10, 0.50)",
       "LocalRotation: (0.00000, 0.00000, 0.00000, 1.00000)"},
      {kPistol, "LocalPosition: (0.20, 0.00, 0.30)",
       "LocalRotation: (0.00000, 0.00000, 0.00000, 1.00000)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    area().AddItemToEquipSlot(2,
                              Weapon(r.id, ItemType::ShooterWeapon,
                                     r.id == kPistol ? TipoArma::Pistola : TipoArma::Sniper),
                              false);
    // From the second row on, slot 2 is already the one in use. Going through slot 0 makes
    // Equip(2) a change of slot, so the weapon just put there is taken up.
    area().SetEquipSlot(0);
    Equip(2);
    aim().Apuntar(true);
    Seconds(1.1);
    const auto v = Variables();
    EXPECT_EQ(v.first, r.position);
    EXPECT_EQ(v.second, r.rotation);
    aim().Apuntar(false);
    EXPECT_EQ(Variables().first, "LocalPosition: (0.00, 0.00, 0.00)") << "the default pose";
  }
}

TEST_F(WeaponsCameraTest, KicksAndTiltsNeverMoveThePoseTheyRanInto) {
  const std::string pose = "LocalPosition: (0.20, 0.00, 0.30)";
  const std::string home = "LocalPosition: (0.00, 0.00, 0.00)";
  const std::string upright = "LocalRotation: (0.00000, 0.00000, 0.00000, 1.00000)";
  // 40 degrees about z as a quaternion: sin 20° = 0.34202 and cos 20° = 0.93969.
  const std::string tilted = "LocalRotation: (0.00000, 0.00000, 0.34202, 0.93969)";
  struct Step {
    std::function<void()> act;
    std::string position, rotation;  // expected after the step ("" = not checked)
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  auto on = [this] { aim().Apuntar(true); };
  auto off = [this] { aim().Apuntar(false); };
  auto shoot = [this] { shooter->Shoot(); };
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this lambda; the
  // remaining steps still run.
  auto reload = [this] { ASSERT_TRUE(shooter->Reload()); };
  // The step runs after wait has returned, so the inner lambda holds its own copy of s.
  auto wait = [this](double s) { return [this, s] { Seconds(s); }; };
  // The times make the events overlap. A kick lasts 0.1 s, so a shot at 0.95 s is still kicking
  // when the pose changes at 1 s. In the second row the pose comes 1 s into a 2 s tilt, and the
  // check at 2.6 s shows that the tilt's end turns nothing back. In the fourth, a second shot at
  // 0.05 s leaves y at 1.00, not 2.00, and doesn't prolong the kick, which is over at 0.12 s.
  const Row rows[] = {
      {"a shot at 0.95 s after aim-on",
       {{on, "", ""}, {wait(0.95), home, ""}, {shoot, "", ""}, {wait(0.3), pose, upright}}},
      {"a 2 s reload, then aim-on",
       {{shoot, "", ""},
        {wait(0.2), home, upright},
        {reload, "", tilted},
        {on, "", ""},
        {wait(1.1), pose, upright},
        {wait(1.5), pose, upright}}},
      {"aim-off during a kick",
       {{on, "", ""},
        {wait(1.2), pose, ""},
        {shoot, "LocalPosition: (0.20, 1.00, 0.30)", ""},
        {wait(0.05), "", ""},
        {off, home, upright},
        {wait(0.2), home, upright}}},
      {"a kick is 1 unit for half the 0.2 s interval; shots meanwhile add none",
       {{on, "", ""},
        {wait(1.2), pose, ""},
        {shoot, "LocalPosition: (0.20, 1.00, 0.30)", ""},
        {wait(0.05), "", ""},
        {shoot, "LocalPosition: (0.20, 1.00, 0.30)", ""},
        {wait(0.07), pose, upright}}},
      {"two reloads tilt 40 degrees about z and return",
       {{on, "", ""},
        {wait(1.2), pose, upright},
        {shoot, "", ""},
        {reload, "", tilted},
        {wait(2.1), pose, upright},
        {shoot, "", ""},
        {reload, "", tilted},
        {wait(2.1), pose, upright}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Equip(0);
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      r.steps[i].act();
      // No frame passes between the act and this reading, so a kick, a tilt or an aim-off must
      // show at once; time moves only in the wait steps.
      const auto v = Variables();
      if (!r.steps[i].position.empty()) {
        EXPECT_EQ(v.first, r.steps[i].position) << "step " << i;
      }
      if (!r.steps[i].rotation.empty()) {
        EXPECT_EQ(v.second, r.steps[i].rotation) << "step " << i;
      }
    }
    aim().Apuntar(false);
    // The rows share one world. 2.5 s outlasts the 2 s reload, the longest motion a row can leave
    // behind.
    Seconds(2.5);  // any tilt or kick left ends before the next row
  }
  EXPECT_TRUE(world.log().Contains("Recoiling"));
}

TEST_F(WeaponsCameraTest, EveryPartOfANewWeaponIsOnTheWeaponsLayer) {
  Equip(0);
  const GunWeapon* gun = shooter->rWeapon.get();
  ASSERT_NE(gun, nullptr);
  int parts = 0;
  // A std::function, because the lambda has to call itself by name to go down through the
  // children.
  std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
    EXPECT_EQ(g.layer(), 20) << g.name;
    ++parts;
    for (GameObject* c : g.transform().children()) walk(*c);
  };
  walk(gun->gameObject());
  EXPECT_EQ(parts, 3);
  Equip(2);
  // The weapon is read again from the shooter, since gun was taken before the change of slot.
  walk(shooter->rWeapon->gameObject());
}

TEST_F(WeaponsCameraTest, TheWalkerLooksWithTheRawMouseAndRunsWithLeftShift) {
  GameObject& walker = scene().Create("Walker");
  walker.transform().SetPosition(Vec3{50, 0, 50});
  walker.AddComponent<CharacterController>();
  GameObject& cam = scene().Create("Camera", &walker.transform());
  auto& control = walker.AddComponent<CharacterControl>();
  // The first frame lets the control start: it locks the cursor and finds its camera among the
  // walker's children.
  Frame();
  EXPECT_EQ(world.input().cursorLockState, Input::CursorLockMode::Locked);
  ASSERT_EQ(control.cam.get(), &cam);

  // 6 × 100 × 1/60 = 10 degrees a frame.
  world.input().SetAxis("Mouse Y", -6);
  Frames(12);
  EXPECT_NEAR(control.xRotation, 120.f, 0.01f);
  EXPECT_NEAR(EulerAngles(cam.transform().localRotation.value()).x, 70.f, 0.01f);
  world.input().SetAxis("Mouse Y", 6);
  Frames(6);
  // From 120, six frames of 10 degrees lead to 60. Had the limit of 70 been stored, the value
  // would now be 10; only the camera's own angle is clamped.
  EXPECT_NEAR(control.xRotation, 60.f, 0.01f) << "stored unclamped";
  EXPECT_NEAR(EulerAngles(cam.transform().localRotation.value()).x, 60.f, 0.01f);
  Frames(18);
  EXPECT_NEAR(control.xRotation, -120.f, 0.01f);
  // The camera stops at -70, which Euler angles between 0 and 360 give as 290.
  EXPECT_NEAR(EulerAngles(cam.transform().localRotation.value()).x, 360.f - 70.f, 0.01f);
  world.input().SetAxis("Mouse Y", 0);
  world.input().SetAxis("Mouse X", 5.4f);  // 9 degrees a frame, about the world's up
  Frames(10);
  world.input().SetAxis("Mouse X", 0);
  EXPECT_NEAR(EulerAngles(walker.transform().rotation()).y, 90.f, 0.05f);

  struct Row {
    bool shift;
    float speed;
  };
  // The row with shift comes last because the key stays pressed until the end of the test.
  for (const Row r : {Row{false, 10}, Row{true, 16}}) {
    SCOPED_TRACE(r.shift);
    if (r.shift) world.input().PressKey("LeftShift");
    world.input().SetAxis("Vertical", 1);
    const Vec3 from = walker.transform().position();
    Seconds(1.0);
    const Vec3 moved = walker.transform().position() - from;
    // The margin is one frame of travel, about 0.17 at speed 10, since a second may count one
    // frame more or less.
    EXPECT_NEAR(moved.x, r.speed, r.speed / 60.f + 1e-3f) << "forward is +x after the turn";
    EXPECT_NEAR(moved.z, 0.f, 0.05f);
  }
  world.input().SetAxis("Vertical", 0);
  world.input().ReleaseKey("LeftShift");
}

}  // namespace
}  // namespace gw::test
