/*
 * Merges touch pad, stick and swing-stick axes into one camera input, and checks when the rig
 * counts that input as active. The fixture wires one hero, one rig and three joysticks together;
 * tests then set world axes through Axes and read the rig, running a frame where its rotation has
 * to update. An inactive rig takes its yaw from the hero, an active one adds its own input.
 */
#include "platform/kit/third_person_camera.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/kit/virtual_joystick.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class CameraInputTest : public WorldTest {
 protected:
  void SetUp() override {
    GameObject& hero = scene().Create("Hero");
    // The scene has no ground, so gravity is off to keep the hero in place while frames run.
    hero.AddComponent<Rigidbody>().useGravity = false;
    hero.AddComponent<ThirdPersonController>();
    input = &hero.AddComponent<ThirdPersonInput>();
    climb = &hero.AddComponent<FreeClimb>();
    GameObject& c = scene().Create("Cam", Tag{"MainCamera"});
    rig = &c.AddComponent<ThirdPersonCamera>();
    rig->target = &hero;
    stick = &scene().Create("Stick").AddComponent<VirtualJoystick>();
    hide = &scene().Create("Hide").AddComponent<VirtualJoystick>();
    move = &scene().Create("Move").AddComponent<VirtualJoystick>();
    rig->cameraJoystick = stick;
    rig->cameraJoystickHide = hide;
    rig->movementJoystick = move;
    hero.transform().SetRotation(Euler(0, 90, 0));
  }
  void Axes(float px, float py, float jx, float jy, float hx = 0, float hy = 0) {
    Input& in = world.input();
    in.SetAxis("Mouse X", px);
    in.SetAxis("Mouse Y", py);
    in.SetAxis("CameraX", jx);
    in.SetAxis("CameraY", jy);
    in.SetAxis("CameraHideX", hx);
    in.SetAxis("CameraHideY", hy);
  }
  ThirdPersonCamera* rig = nullptr;
  ThirdPersonInput* input = nullptr;
  FreeClimb* climb = nullptr;
  VirtualJoystick *stick = nullptr, *hide = nullptr, *move = nullptr;
};

TEST_F(CameraInputTest, TouchPadAndJoysticksCombinePerAxis) {
  struct Row {
    float px, py, jx, jy, hx, hy, x, y;
  };
  // In the fourth row the hide pair is (-0.3, 0): one non-zero axis drops both stick values, so y
  // is the touch pad's 0.1, not 0.9.
  const Row rows[] = {
      {0.5f, 0.2f, 0.8f, 0.1f, 0, 0, 0.8f, 0.2f},       // positive stick: the larger
      {-0.5f, 0.3f, -0.2f, -0.4f, 0, 0, -0.5f, -0.4f},  // negative stick: the smaller
      {0.5f, -0.3f, 0, 0, 0, 0, 0.5f, -0.3f},           // stick at rest: the touch pad
      {0.1f, 0.1f, 0.9f, 0.9f, -0.3f, 0, -0.3f, 0.1f},  // swing variant replaces the stick
      {0.1f, 0.1f, 0.9f, 0.9f, 0, 0.6f, 0.1f, 0.6f},
  };
  for (const Row& r : rows) {
    Axes(r.px, r.py, r.jx, r.jy, r.hx, r.hy);
    const Vec2 v = rig->CameraInput();
    EXPECT_FLOAT_EQ(v.x, r.x);
    EXPECT_FLOAT_EQ(v.y, r.y);
  }
  // The last row's axes still stand and would give (0.1, 0.6), so zero can only come from the
  // lock. Each lock is set alone.
  input->SetLockAllInput(true);
  EXPECT_EQ(rig->CameraInput(), (Vec2{0, 0}));
  input->SetLockAllInput(false);
  rig->lockCamera = true;
  EXPECT_EQ(rig->CameraInput(), (Vec2{0, 0}));
}

TEST_F(CameraInputTest, InactiveCameraFollowsTheHeroActiveOneTurnsFreely) {
  Frame();
  EXPECT_FALSE(rig->CameraInputActive());
  EXPECT_EQ(rig->smoothCameraRotation, 2.f);
  EXPECT_NEAR(rig->mouseX, 90.f, 1e-3f);
  Axes(0, 0, 1, 0);
  stick->lockCamera = true;
  Frame();
  EXPECT_EQ(rig->smoothCameraRotation, 8.f);
  // The stick's 1 adds 3 degrees in one frame to the 90 taken from the hero.
  EXPECT_NEAR(rig->mouseX, 93.f, 1e-3f);
  stick->lockCamera = false;
  // One cause at a time: the stick's flag is already cleared, and climbing ends before the move
  // stick's flag is set.
  climb->isClimbing = true;
  EXPECT_TRUE(rig->CameraInputActive());
  climb->isClimbing = false;
  move->lockCamera = true;
  EXPECT_TRUE(rig->CameraInputActive());
}

}  // namespace
}  // namespace gw::test
