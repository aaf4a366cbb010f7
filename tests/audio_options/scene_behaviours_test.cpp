// The small scene behaviours: the spinner, the light mask, the camera's culling
// distances and the driving buttons' binder.
#include <gtest/gtest.h>

#include <numbers>

#include "audio_options/auto_asign_event_trigger.hpp"
#include "audio_options/culling_layer_distance.hpp"
#include "audio_options/light_mask.hpp"
#include "audio_options/rotate.hpp"
#include "platform/kit/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/pointer.hpp"
#include "vehicles/vehicle_scene.hpp"

namespace gw::test {
namespace {

using SceneBehavioursTest = WorldTest;

// The component's angle is never set here, so the expected 10 + 50 shows that it starts from the
// object's own rotation: half a second at 100 degrees a second adds 50 to the yaw of 10, and the
// tilt of 20 stays.
TEST_F(SceneBehavioursTest, TheSpinnerTurnsAHundredDegreesASecondKeepingItsTilt) {
  GameObject& sign = scene().Create("Spinner");
  sign.transform().SetEulerAngles(Vec3{20, 10, 0});
  auto& spin = sign.AddComponent<Rotate>();
  Seconds(0.5);
  EXPECT_NEAR(spin.angle.y, 10 + 50, 1e-3f);
  EXPECT_NEAR(spin.angle.x, 20, 1e-3f);
  const Vec3 e = sign.transform().eulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-2f);
  EXPECT_NEAR(e.y, 60, 1e-2f);
  // With game time stopped, a spinner driven by real time would go on to 160 during the next
  // second.
  world.SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(spin.angle.y, 60, 1e-3f) << "game time only";
}

TEST_F(SceneBehavioursTest, TheLightMaskFollowsItsComponent) {
  GameObject& mask = scene().Create("InteriorLights");
  mask.SetActive(false);
  GameObject& interior = scene().Create("Interior");
  // Inactive before the component is added, so lightMask is already assigned when the object is
  // first activated.
  interior.SetActive(false);
  interior.AddComponent<LightMask>().lightMask = mask;
  EXPECT_FALSE(mask.activeSelf());
  interior.SetActive(true);
  EXPECT_TRUE(mask.activeSelf());
  interior.SetActive(false);
  EXPECT_FALSE(mask.activeSelf());
  // Switched on again first; otherwise the mask would already be off and disabling the component
  // alone would prove nothing.
  interior.SetActive(true);
  interior.GetComponent<LightMask>()->SetEnabled(false);
  EXPECT_FALSE(mask.activeSelf());
}

TEST_F(SceneBehavioursTest, CullingDistancesGoToTheCameraOnItsFirstFrame) {
  GameObject& cam = scene().Create("Main Camera", Tag{"MainCamera"});
  auto& camera = cam.AddComponent<Camera>();
  // A leftover value beyond the four-entry list below: it must end as 0, so the copy has to cover
  // the remaining layers too.
  camera.layerCullDistances[31] = 7;
  auto& culling = cam.AddComponent<CullingLayerDistance>();
  // The index is the layer: layer 2 gets 50 and layer 3 gets 120.
  culling.distances = {0, 0, 50, 120};
  EXPECT_EQ(camera.layerCullDistances[2], 0.f) << "not before the first frame";
  Frame();
  EXPECT_EQ(camera.layerCullDistances[2], 50.f);
  EXPECT_EQ(camera.layerCullDistances[3], 120.f);
  EXPECT_EQ(camera.layerCullDistances[0], 0.f);
  EXPECT_EQ(camera.layerCullDistances[31], 0.f) << "layers past the list: the far clip";
}

class BinderTest : public VehicleScene {};

TEST_F(BinderTest, TheDrivingButtonsEnterAndLeaveThroughTheirBinders) {
  GameObject& driveButton = *rigDriving.driveButton;
  GameObject& exitButton = *scene().Find("ExitCar");
  // The binders take over from the buttons' own listeners and hand the driving mode
  // its controls groups.
  driveButton.GetComponent<Button>()->onClick.RemoveAllListeners();
  exitButton.GetComponent<Button>()->onClick.RemoveAllListeners();
  CanvasGroup& carGroup = *rigDriving.carControls->GetComponent<CanvasGroup>();
  GameObject& footGroupObject = scene().Create("BinderFootControls");
  auto& footGroup = footGroupObject.AddComponent<CanvasGroup>();
  // Both references are cleared so that the pointer checks below pass only if the binders fill
  // them in.
  driving->carControls = nullptr;
  driving->playerControls = nullptr;
  auto& enter = driveButton.AddComponent<AutoAsignEventTrigger>();
  // The flag picks the direction: true makes this the entering button, which supplies the car
  // group; false makes the other the leaving button, which supplies the on-foot group.
  enter.conducir = true;
  enter.MobileControlsCar = carGroup;
  auto& leave = exitButton.AddComponent<AutoAsignEventTrigger>();
  leave.conducir = false;
  leave.MobileControlsPlayer = footGroup;
  // The groups are checked after this frame and before any click, so a button press cannot be what
  // assigned them.
  Frame();
  EXPECT_EQ(driving->carControls.get(), &carGroup);
  EXPECT_EQ(driving->playerControls.get(), &footGroup);

  ASSERT_TRUE(DriveButton());
  EXPECT_EQ(ui::Click(driveButton), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_TRUE(driving->isDriving);
  // Any alpha above zero passes, so the group need not be fully opaque after two frames, while the
  // on-foot group must be at exactly 0.
  EXPECT_GT(carGroup.alpha, 0.f) << "the binder's car controls show";
  EXPECT_EQ(footGroup.alpha, 0.f);
  EXPECT_EQ(ui::Click(exitButton), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_FALSE(driving->isDriving);
  EXPECT_GT(footGroup.alpha, 0.f);
}

}  // namespace
}  // namespace gw::test
