/*
 * Presses and drags the on-screen joysticks by pixels and reads the resulting input axes, for
 * movement, for the camera and for automatic fire at a target in the crosshair. Drag and Lift
 * stand in for a finger: a press at the knob's rest, a move, and a release that brings the axes
 * back to zero. The automatic fire tests build on the same fixture and add the layers for targets
 * and obstacles. Tests that change the static screen width reset it, since it is shared by all
 * joysticks.
 */
#include "hero/hero_scene.hpp"
#include "platform/kit/virtual_input.hpp"

namespace gw::test {
namespace {

class JoystickTest : public HeroScene {
 protected:
  void SetUp() override { Build(); }
  // Presses the joystick and drags the knob by (dx, dy) pixels from its rest.
  void Drag(TouchJoystick& j, float dx, float dy) {
    // Offsets are counted from the rest position, so the press itself gives no deflection.
    const Vec3 s = j.m_StartPos;
    j.OnPointerDown(Vec2{s.x, s.y});
    j.OnDrag(Vec2{s.x + dx, s.y + dy});
  }
  // The release point plays no part: the knob returns to its rest wherever the finger was.
  void Lift(TouchJoystick& j) { j.OnPointerUp(Vec2{0, 0}); }
  float Axis(const char* name) { return world.input().GetAxis(name); }
};

TEST_F(JoystickTest, MovementDeflectionGivesTwoAtFullPushFromTheFirstDrag) {
  TouchJoystick& j = *rig.moveJoystick;
  ASSERT_EQ(j.MovementRange, 100);
  struct Row {
    float dx, dy, h, v;
  };
  // The axis is 2 × offset / range, with the offset held within the range: 500 pixels count as 100
  // and give 2, and 50 give 1. Offsets are cut to whole pixels, so 30.7 counts as 30 and gives
  // 0.6.
  const Row rows[] = {{500, 0, 2, 0}, {-500, 0, -2, 0},   {0, 500, 0, 2},     {0, -500, 0, -2},
                      {50, 0, 1, 0},  {0, -25, 0, -0.5f}, {30.7f, 0, 0.6f, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy);
    Drag(j, r.dx, r.dy);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), r.h);
    EXPECT_FLOAT_EQ(Axis("Vertical"), r.v);
    Lift(j);
    EXPECT_EQ(Axis("Horizontal"), 0.f);
    EXPECT_EQ(Axis("Vertical"), 0.f);
    EXPECT_EQ(j.transform().position(), j.m_StartPos);
  }
}

TEST_F(JoystickTest, TheRangeFollowsTheScreenWidth) {
  Screen::width = 640;
  TouchJoystick& j = *rig.moveJoystick;
  Drag(j, 500, 0);
  // The range is worked out anew from the width, 50 pixels here against 100 before, while a full
  // push still reads 2.
  EXPECT_EQ(j.MovementRange, 50);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 2.f);
  EXPECT_EQ(j.transform().position().x - j.m_StartPos.x, 50.f);
  Lift(j);
  Screen::Reset();
}

TEST_F(JoystickTest, CameraJoystickHasACubicResponseScaledByFieldOfViewAndSensitivity) {
  Screen::width = 2560;  // a range of 150 pixels: half a push is a whole number
  TouchJoystick& j = *rig.cameraJoystickHide;  // a camera joystick that is not the aim one
  Camera& cam = *rig.cameraComponent;
  struct Row {
    float fov, camSens, push, expected;
  };
  // Expected is push³ × sensitivity × (2 - fov / 70) × 0.1. At a view of 60 a full push gives
  // about 0.114 and a half push an eighth of that, about 0.014; at a view of 20 a full push gives
  // about 0.171.
  const Row rows[] = {
      {60, 1, 1.f, 1 * (2 - 60.f / 70) * 0.1f},
      {60, 1, 0.5f, 0.125f * (2 - 60.f / 70) * 0.1f},
      {60, 3, 1.f, 3 * (2 - 60.f / 70) * 0.1f},
      {20, 1, 1.f, 1 * (2 - 20.f / 70) * 0.1f},  // zoomed in: the plain camera turns faster
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.fov << " " << r.camSens << " " << r.push);
    cam.fieldOfView = r.fov;
    world.settings().SetFloat("CamSens", r.camSens);
    Drag(j, r.push * 150.f, 0);
    EXPECT_EQ(j.MovementRange, 150);
    EXPECT_NEAR(Axis("CameraHideX"), r.expected, 1e-5f);
    EXPECT_EQ(Axis("CameraHideY"), 0.f);
    // A camera joystick holds this flag while it is pressed, the reverse of the movement joystick.
    EXPECT_TRUE(j.lockCamera);
    Lift(j);
    EXPECT_FALSE(j.lockCamera);
  }
  Screen::Reset();
}

TEST_F(JoystickTest, AimingUsesTheAimSensitivityAndSlowsWithZoom) {
  TouchJoystick& j = *rig.cameraJoystick;
  anim().SetBool("IsAiming", true);
  world.settings().SetFloat("AimSens", 2.f);
  rig.cameraComponent->fieldOfView = 35;
  // These 75 pixels count as a full push, and downwards makes the axis negative: -2 × (35 / 70) ×
  // 0.1 = -0.1. The factor here is fov / 70, so a narrower view turns more slowly, unlike with the
  // plain camera joystick.
  Drag(j, 0, -75);
  EXPECT_TRUE(j.testAiming);
  EXPECT_NEAR(Axis("CameraY"), -2.f * (35.f / 70) * 0.1f, 1e-5f);
  Lift(j);
}

TEST_F(JoystickTest, MovementJoystickLocksTheCameraOnlyAfterRelease) {
  TouchJoystick& j = *rig.moveJoystick;
  EXPECT_FALSE(j.lockCamera);
  Drag(j, 10, 0);
  EXPECT_FALSE(j.lockCamera);
  Lift(j);
  EXPECT_TRUE(j.lockCamera);
  // The camera still takes input although the flag is set on the movement joystick.
  EXPECT_TRUE(rig.cameraRig->CameraInputActive());
}

TEST_F(JoystickTest, ADisabledJoystickEnabledAgainRegistersItsAxesAgain) {
  TouchJoystick& j = *rig.moveJoystick;
  VirtualInput& vi = VirtualInput::Of(world);
  ASSERT_TRUE(vi.AxisExists("Vertical"));
  Drag(j, 0, 100);
  // Disabled in mid-drag, so the test also shows that the old deflection of 2 doesn't linger in
  // the axis.
  j.SetEnabled(false);
  EXPECT_FALSE(vi.AxisExists("Vertical"));
  EXPECT_EQ(Axis("Vertical"), 0.f);
  j.SetEnabled(true);
  EXPECT_TRUE(vi.AxisExists("Vertical"));
  Drag(j, 0, 100);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 2.f);
  Seconds(0.5);
  // Reading the axis isn't enough: the hero has to move, which shows that the movement code picks
  // up the newly registered axis.
  EXPECT_GT(pos().z, 1.f);  // the hero walks
}

class AutoShootTest : public JoystickTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the rig and its joysticks exist only after Build.
    JoystickTest::SetUp();
    Look(0, 0);
    TouchJoystick& j = *rig.cameraJoystick;
    j.isAimWeapon = true;
    j.layers = LayerMask::GetMask({kEnemy});
    j.obstacles = LayerMask::GetMask({kLayerGround, kLayerClimbable});
  }
  // Asking runs a frame before the button is read, so each call also moves the world on.
  bool Firing() {
    Frame();
    return world.input().GetButton("RT");
  }
  static constexpr int kEnemy = 11;
};

TEST_F(AutoShootTest, FiresOnlyAtAClearTargetThatIsNotTheHero) {
  TouchJoystick& j = *rig.cameraJoystick;
  struct Row {
    const char* name;
    bool target, wall, ownCollider, aimWeapon, fires;
    const char* logLine;
  };
  // The number in the log line is the place of the target among the ray's hits: 0 when it comes
  // first, 1 when the hero's own collider lies before it. A target behind a wall is still found
  // and logged but not fired at.
  const Row rows[] = {
      {"clear target", true, false, false, true, true, "Hit(0): Target (Target)"},
      {"target behind a wall", true, true, false, true, false, "Hit(0): Target (Target)"},
      {"only the hero's own collider", false, false, true, true, false, ""},
      {"hero's collider before a target", true, false, true, true, true, "Hit(1): Target (Target)"},
      {"no gun", true, false, false, false, false, ""},
      {"nothing", false, false, false, true, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<GameObject*> made;
    if (r.target) made.push_back(&Box("Target", Vec3{0, 1.6f, 30}, Vec3{2, 2, 2}, kEnemy));
    if (r.wall) made.push_back(&Box("Wall", Vec3{0, 2, 15}, Vec3{10, 10, 1}, kLayerClimbable));
    // On the enemy layer and in the line of fire, but a child of the hero, so it must be passed
    // over and not taken for a target.
    if (r.ownCollider) {
      GameObject& shield = scene().Create("Shield", Tag{"Untagged"}, Layer{kEnemy});
      shield.transform().SetParent(&rig.hero->transform(), false);
      shield.transform().localPosition = Vec3{0, 1.6f, 2};
      shield.AddComponent<BoxCollider>();
      made.push_back(&shield);
    }
    j.isAimWeapon = r.aimWeapon;
    // Cleared for each row, so the last line compared below can't come from an earlier one; an
    // empty log counts as an empty string.
    world.log().Clear();
    Frame();
    Drag(j, 5, 0);
    EXPECT_EQ(j.doShoot, r.fires);
    EXPECT_EQ(Firing(), r.fires);
    // Also holds behind a wall: the distance and the target are known, and the obstacle blocks
    // just the shot. The box is centred at 30 and 2 deep, so its near face is at 29.
    if (r.target && r.aimWeapon) {
      EXPECT_TRUE(j.shootable);
      EXPECT_NEAR(j.targetDist, 29.f, 0.01f);
    }
    EXPECT_EQ(world.log().Lines().empty() ? std::string() : world.log().Lines().back(), r.logLine);
    Lift(j);
    EXPECT_FALSE(j.doShoot);
    EXPECT_FALSE(Firing());
    for (GameObject* g : made) scene().Destroy(*g);
    Frame();
  }
}

TEST_F(AutoShootTest, ReleasingStopsFireAndPressingAimsAtOnce) {
  TouchJoystick& j = *rig.cameraJoystick;
  Box("Target", Vec3{0, 1.6f, 30}, Vec3{2, 2, 2}, kEnemy);
  Frame();
  j.OnPointerDown(Vec2{j.m_StartPos.x, j.m_StartPos.y});
  // A press with no drag is enough to start firing.
  EXPECT_TRUE(Firing());
  EXPECT_GT(rig.input->shotsFired, 0);
  Lift(j);
  EXPECT_FALSE(Firing());
  // Counted after the release; the three frames that follow must add nothing.
  const int shots = rig.input->shotsFired;
  Frames(3);
  EXPECT_EQ(rig.input->shotsFired, shots);
}

}  // namespace
}  // namespace gw::test
