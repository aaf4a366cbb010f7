// Driving: getting in and out, the nudge, the camera's view distance, the one way in
// and out, wrecks, police cars, smoke and the brand banner.
#include <gtest/gtest.h>

#include "platform/kit/camera.hpp"
#include "platform/settings.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "vehicles/vehicle_scene.hpp"

namespace gw::test {
namespace {

class DrivingTest : public VehicleScene {
 protected:
  // Looked up anew on each call, since the camera belongs to a copy that comes and goes with the
  // drive. Null when there is no CamParent.
  Camera* DrivingCamera() {
    return driving->CamParent ? driving->CamParent->GetComponentInChildren<Camera>(true) : nullptr;
  }
  Rigidbody& CarBody() { return *car->GetComponent<Rigidbody>(); }
};

TEST_F(DrivingTest, GettingInHidesTheHeroInTheCarAndGettingOutPutsHimBeside) {
  // Set before getting in, because the driving camera and later the hero's own camera are both
  // expected to take their far plane from it.
  world.settings().SetFloat("CamView", 3.f);
  ASSERT_EQ(driving->car.get(), car);
  ASSERT_TRUE(DriveButton());
  // Goes through the button, where most other tests call EnterCar directly.
  ASSERT_EQ(ui::Click(*rigDriving.driveButton), ui::PointerResult::Handled);
  Frames(2);
  EXPECT_TRUE(driving->isDriving);
  // The car and its explosion object take on the hero's tag, and the latter moves to layer 8, the
  // layer that CheckHealth asks of a target. Getting out has to undo all three.
  EXPECT_EQ(car->tag, "Player");
  EXPECT_EQ(Explosion(*car).tag, "Player");
  EXPECT_EQ(Explosion(*car).layer(), 8);
  EXPECT_EQ(rig.hero->transform().parent(), &car->transform());
  EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(bodies[0]->enabled);
  EXPECT_FALSE(rig.hero->transform().Find("Armature")->gameObject().activeSelf());
  EXPECT_TRUE(rig.input->lockInput());
  EXPECT_FALSE(rig.camera->activeSelf());
  ASSERT_NE(DrivingCamera(), nullptr);
  EXPECT_FLOAT_EQ(DrivingCamera()->farClipPlane, 750.f);
  EXPECT_EQ(driving->carControls->alpha, 1.f);
  EXPECT_EQ(driving->playerControls->alpha, 0.f);
  EXPECT_TRUE(car->GetComponent<CarUserControl>()->enabled());
  EXPECT_EQ(rig.hero->transform().Find("MinimapIcon"), nullptr) << "the marker rides on the car";

  // Taken before the click, because the exit is measured from where the car stands at that moment.
  const Vec3 at = car->transform().position();
  ASSERT_EQ(ui::Click(*scene().Find("ExitCar")), ui::PointerResult::Handled);
  EXPECT_FALSE(driving->isDriving);
  EXPECT_EQ(car->tag, "Car");
  EXPECT_EQ(Explosion(*car).tag, "CompanionAI");
  EXPECT_EQ(Explosion(*car).layer(), kLayerCar);
  EXPECT_EQ(rig.hero->transform().parent(), nullptr);
  // Minus right is the car's left side: with right at (1, 0, 0) and the car at x = 2, the hero
  // stands at x = 0.5.
  EXPECT_NEAR(Distance(pos(), at - car->transform().right() * 1.5f), 0.f, 1e-3f);
  EXPECT_TRUE(bodies[0]->enabled);
  EXPECT_FALSE(rig.input->lockInput());
  EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(rig.camera->activeSelf());
  EXPECT_FLOAT_EQ(rig.cameraComponent->farClipPlane, 750.f);
  EXPECT_FALSE(car->GetComponent<CarUserControl>()->enabled());
  // The camera copy is gone and the marker is back on the hero only after some frames, unlike the
  // state checked above.
  Frames(3);
  EXPECT_EQ(Count("CarCameraRig(Clone)"), 0);
  EXPECT_NE(rig.hero->transform().Find("MinimapIcon"), nullptr);
}

TEST_F(DrivingTest, TheExitIsOnTheRoofWhenTheDriversSideIsWalled) {
  for (bool walled : {false, true}) {
    SCOPED_TRACE(walled ? "walled" : "open");
    GameObject* wall = nullptr;
    const Vec3 at = car->transform().position();
    if (walled) wall = &Box("Wall", at + Vec3{-2.5f, 1, 0}, Vec3{1, 3, 6}, 0);
    driving->car = car;
    driving->EnterCar();
    Frames(2);
    // Read again after the two frames, since the nudge on entering may have moved the car away
    // from at.
    const Vec3 now = car->transform().position();
    driving->ExitCar();
    // The fallback is 1.5 units straight up from the car's position, the same distance as at the
    // side.
    const Vec3 expected = walled ? now + Vec3{0, 1.5f, 0} : now - car->transform().right() * 1.5f;
    EXPECT_NEAR(Distance(pos(), expected), 0.f, 1e-3f);
    if (wall) scene().Destroy(*wall);
    Frames(2);
  }
}

TEST_F(DrivingTest, AStillCarIsNudgedUntilItMovesAndNotAfterwards) {
  // 0.025 serves as the limit between standing and moving in all three speed checks of this test.
  ASSERT_LT(Magnitude(CarBody().velocity), 0.025f);
  const float startZ = car->transform().position().z;
  driving->EnterCar();
  float fastest = 0;
  for (int i = 0; i < 5; ++i) {
    Frame();
    // Keeps the peak over five frames, so the test does not depend on which of them the nudge
    // falls in.
    fastest = std::max(fastest, Magnitude(CarBody().velocity));
  }
  EXPECT_GT(fastest, 0.025f);
  // The car faces +z, so a smaller z means that it went backwards.
  EXPECT_LT(car->transform().position().z, startZ) << "it rolls back";
  Seconds(2);
  EXPECT_LE(Magnitude(CarBody().velocity), 0.025f) << "one nudge only: it came to rest";
}

// One way in: entering ends a zip or a swing first, so their later end cannot undo
// the lock and the freeze; a second EnterCar while driving changes nothing.
TEST_F(DrivingTest, DrivingDuringAZipOrASwingEndsThemFirst) {
  Box("ZipWall", Vec3{0, 20, 40.5f}, Vec3{30, 40, 1}, kLayerClimbable);
  for (const char* what : {"zip", "swing"}) {
    SCOPED_TRACE(what);
    if (std::string(what) == "zip") {
      Look(0, 0);
      Frames(3);
      ASSERT_TRUE(hook().canHook);
      Tap("Hook");
      ASSERT_TRUE(hook().isHooking);
    } else {
      // The swing is started in the air, so the jump gets 14 frames first; the zip starts from the
      // ground, looking at the wall.
      Tap("Jump");
      Frames(14);
      Tap("Balanceo");
      ASSERT_TRUE(swing().balanceando);
    }
    driving->car = car;
    driving->EnterCar();
    EXPECT_FALSE(hook().isHooking);
    EXPECT_FALSE(swing().balanceando);
    // Long enough for a late end of the zip or swing to show, as it would release the input lock
    // or the freeze checked next.
    Seconds(2);
    EXPECT_TRUE(driving->isDriving);
    EXPECT_TRUE(rig.input->lockInput());
    EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_LT(Distance(pos(), car->transform().position()), 0.01f) << "frozen in the car";
    driving->EnterCar();
    Frames(2);
    // A second pass through the entry code would have left another copy of the camera rig.
    EXPECT_EQ(Count("CarCameraRig(Clone)"), 1) << "one camera";
    driving->ExitCar();
    rig.cameraRig->SetEnabled(true);
    Seconds(1);
  }
}

TEST_F(DrivingTest, LeavingRestoresTheHeroAndStopsTheCar) {
  // The model changed while driving: the renderer hidden on entering comes back.
  driving->EnterCar();
  Frames(2);
  // bodies[0] was switched off on entering. Bringing back only the renderer of the model that is
  // current on leaving would keep it hidden.
  inventory->curModel = 1;
  driving->ExitCar();
  EXPECT_TRUE(bodies[0]->enabled);
  EXPECT_TRUE(bodies[1]->enabled);
  // In and out at once: nothing drives the car afterwards.
  Frames(5);
  driving->car = car;
  driving->EnterCar();
  driving->ExitCar();
  // The count is taken after getting out, so one single further move within the next second breaks
  // the equality.
  const int moves = car->GetComponent<CarController>()->moves();
  Seconds(1);
  EXPECT_EQ(car->GetComponent<CarController>()->moves(), moves);
  EXPECT_FALSE(driving->isDriving);
  // ExitCar on foot does nothing.
  const Vec3 standing = pos();
  driving->ExitCar();
  // Exact equality works because no frame runs between the two readings.
  EXPECT_EQ(pos(), standing);
}

TEST_F(DrivingTest, TakingATrafficCarOverEndsItsDrivingCalls) {
  auto& traffic = car->AddComponent<TrafficCar>();
  Seconds(1);
  ASSERT_TRUE(traffic.IsInvoking(TrafficCar::kMoveCall));
  // Copied now because entering removes the component; the reference traffic must not be used
  // after that.
  const int moves = traffic.movesMade;
  driving->EnterCar();
  Frames(2);
  EXPECT_EQ(car->GetComponent<TrafficCar>(), nullptr);
  EXPECT_GT(moves, 0);
}

TEST_F(DrivingTest, ABlockedCarMovesOnceACarButtonIsHeld) {
  // A wall right behind the car: the backward nudge cannot get it moving.
  Box("Back", car->transform().position() + Vec3{0, 1, -2.8f}, Vec3{4, 3, 1}, 0);
  driving->EnterCar();
  Frames(10);
  // Measured after ten frames against the wall, so the distance below comes from the held button
  // alone.
  const Vec3 start = car->transform().position();
  world.input().PressButton("CarFwd");
  Seconds(1.5);
  world.input().ReleaseButton("CarFwd");
  EXPECT_GT(car->transform().position().z - start.z, 2.f);
}

TEST_F(DrivingTest, WrecksAndPoliceCarsCannotBeEntered) {
  // The parked car blows up: a wreck on layer 0, untagged, let go by the driving mode.
  Health(*car).TakeDamage(1e6f);
  EXPECT_EQ(car->layer(), 0);
  EXPECT_EQ(car->tag, "Untagged");
  EXPECT_EQ(Explosion(*car).layer(), 0);
  EXPECT_EQ(driving->car.get(), nullptr);
  // 30 units away, a police car alongside: no drive button.
  rig.hero->transform().SetPosition(Vec3{0, 0, 30});
  // The transform and the body are both moved, so that they agree on the place before physics runs
  // again.
  body().SetPosition(Vec3{0, 0, 30});
  GameObject& police = Car("PoliceCar", Vec3{3, 0.76f, 30});
  police.tag = "Enemy";
  Frames(10);
  EXPECT_EQ(driving->car.get(), nullptr);
  EXPECT_FALSE(DriveButton());
  for (GameObject* refused : {car, &police}) {
    // Putting the car in by hand skips the search that would not offer it, so EnterCar itself has
    // to refuse the wreck and the police car.
    driving->car = refused;
    driving->EnterCar();
    EXPECT_FALSE(driving->isDriving);
  }
}

TEST_F(DrivingTest, TheHeroNeverDiesWithHisCar) {
  // One car is wrecked through its health, the other is taken out of the scene directly; both ways
  // out have to free the hero.
  for (const char* how : {"explodes", "destroyed"}) {
    SCOPED_TRACE(how);
    // Each pass needs a new car, as the last one was wrecked or destroyed.
    GameObject& c = Car(std::string("Victim") + how, pos() + Vec3{3, 0.76f, 0});
    Frames(3);
    driving->car = &c;
    driving->EnterCar();
    Frames(2);
    ASSERT_TRUE(driving->isDriving);
    if (std::string(how) == "explodes")
      Health(c).TakeDamage(1e6f);
    else
      scene().Destroy(c);
    Frames(2);
    EXPECT_FALSE(driving->isDriving);
    // While driving, the hero is a child of the car, so he must be detached before its object
    // goes, or he would go with it.
    ASSERT_TRUE(rig.hero);
    EXPECT_EQ(rig.hero->transform().parent(), nullptr);
    EXPECT_FALSE(rig.input->lockInput());
    Frames(5);
  }
}

TEST_F(DrivingTest, SmokeFollowsTheHealthFractions) {
  DestructibleHealth& h = Health(*car);
  auto* smoke = Explosion(*car).GetComponent<CarDamageEffects>();
  ASSERT_TRUE(smoke->canCheck);
  struct Step {
    float health;
    bool first, second;
  };
  // Health falls from step to step: no smoke at 180, the first effect from the 150 step on, and at
  // 75 the second one in addition to it.
  for (const Step& s : {Step{180, false, false}, Step{150, true, false}, Step{90, true, false},
                        Step{75, true, true}}) {
    h.ResetHealth(s.health);
    // Called directly after setting the health, so that the result needs neither a hit nor a
    // frame.
    VehicleDamage::Of(world).checkCarDamage(Explosion(*car));
    EXPECT_EQ(smoke->effectObjects[0]->activeSelf(), s.first) << s.health;
    EXPECT_EQ(smoke->effectObjects[1]->activeSelf(), s.second) << s.health;
  }
}

TEST_F(DrivingTest, ABrokenSmokeSetUpLogsAndNeverSmokes) {
  struct Case {
    int effects;
    std::vector<float> fractions;
    bool health;
    const char* line;
  };
  // Each row breaks one thing: no effects, no fractions, two effects for one fraction, and no
  // health component. The lines all differ, so one left in the log by an earlier row cannot
  // satisfy a later one.
  const Case cases[] = {
      {0, {0.5f}, true, "No se ha asignado ningun efecto para el humo"},
      {1, {}, true, "No se ha asignado ningun valor para los % de daños"},
      {2, {0.5f}, true, "No hay la misma cantidad de efectos que de porcentajes para activarlos"},
      {1, {0.5f}, false, "CarDamageEffects: no DestructibleHealth on Broken"},
  };
  for (const Case& c : cases) {
    GameObject& g = scene().Create("Broken");
    if (c.health) g.AddComponent<DestructibleHealth>();
    auto& fx = g.AddComponent<CarDamageEffects>();
    for (int i = 0; i < c.effects; ++i)
      fx.effectObjects.emplace_back(&scene().Create("Fx", &g.transform()));
    fx.healthPercentage = c.fractions;
    // The set-up is judged during this frame, so the effects and fractions have to be filled in
    // before it.
    Frame();
    EXPECT_TRUE(world.log().Contains(c.line)) << c.line;
    EXPECT_FALSE(fx.canCheck);
  }
}

// CheckHealth answers true when a target is to be dropped. On foot the hero's own health decides,
// at the wheel that of the car.
TEST_F(DrivingTest, EnemiesJudgeTheHeroByTheCarWhileHeDrives) {
  GameObject& other = scene().Create("Dummy", Tag{"Untagged"}, Layer{0});
  EXPECT_TRUE(ModoConduccion::CheckHealth(other)) << "not on layer 8: dropped";
  EXPECT_FALSE(ModoConduccion::CheckHealth(*rig.hero));
  driving->EnterCar();
  Frames(2);
  // Low but above zero, so the hero remains a target.
  Health(*car).ResetHealth(10.f);
  EXPECT_FALSE(ModoConduccion::CheckHealth(*rig.hero));
  // The hero's own health no longer counts while he drives; the car's does.
  cc().isImmortal = false;
  cc().TakeDamage(1e6f);
  ASSERT_TRUE(cc().isDead());
  EXPECT_FALSE(ModoConduccion::CheckHealth(*rig.hero));
  driving->ExitCar();
  // He died at the wheel, and that counts as soon as he is on foot again.
  EXPECT_TRUE(ModoConduccion::CheckHealth(*rig.hero));
}

TEST_F(DrivingTest, TheBannerShowsBrandAndModelForItsTimes) {
  GarageRig garage = BuildGarage(scene(), Vec3{0, 1, -60}, Vec3{10, 0.76f, -60}, {});
  DisplayCar& banner = *garage.banner;
  // With a fade of 1 s the alpha equals the seconds since getting in, hence 0.5 after half a
  // second. The tolerance of 0.05 is three frames of 1/60 s.
  banner.fadeTime = 1.f;
  Frame();
  driving->EnterCar();
  EXPECT_EQ(banner.marcTMP->text, "Grallwick");
  EXPECT_EQ(banner.modelTMP->text, "Coupe");
  Seconds(0.5);
  EXPECT_NEAR(banner.canvasGroup->alpha, 0.5f, 0.05f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(banner.canvasGroup->alpha, 1.f);
  Seconds(2.6);  // 4.1 s: fading out over 0.5 s
  EXPECT_GT(banner.canvasGroup->alpha, 0.f);
  EXPECT_LT(banner.canvasGroup->alpha, 1.f);
  // The waits add up to 0.5, 1.5, 4.1 and now 4.6 s since getting in.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(banner.canvasGroup->alpha, 0.f);
  // Getting out of a car with the banner already invisible hides it at once.
  driving->ExitCar();
  // Checked before another frame runs, so the text must be emptied within ExitCar itself.
  EXPECT_EQ(banner.marcTMP->text, "");
  Frame();
  EXPECT_FLOAT_EQ(banner.canvasGroup->alpha, 0.f);
}

}  // namespace
}  // namespace gw::test
