// The traversal aids: the home teleport, the doors, the catch under the city, the
// despawn zone, the floating props, the underwater sound and the climbable set-up.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "core/contracts/driving.hpp"
#include "core/contracts/wanted_level.hpp"
#include "hero/detach_colliders.hpp"
#include "hero/falling_teleport.hpp"
#include "hero/hero_scene.hpp"
#include "hero/home_teleport.hpp"
#include "hero/subir_y_bajar.hpp"
#include "hero/tele_door.hpp"
#include "hero/under_water_sound.hpp"
#include "hero/v_despawn.hpp"
#include "platform/inventory/inventory.hpp"

namespace gw::test {
namespace {

class TraversalTest : public HeroScene {
 protected:
  void SetUp() override {
    Build();
    // Both callbacks read the fixture's fields when asked, so a test sets driving or wanted
    // between steps and the next question gets the new value.
    Driving::Of(world).isDriving = [this] { return driving; };
    WantedLevel::Of(world).wantedValue = [this] { return wanted; };
  }
  // Puts the hero somewhere and lets the physics step see him there.
  void Put(Vec3 at) {
    rig.hero->transform().SetPosition(at);
    // Clears the speed he had, so a fall from an earlier step doesn't carry on at the new place.
    body().velocity = Vec3{0, 0, 0};
    Frames(2);
  }
  // Counts exact matches since the log began, so an expected 1 means that the message came once in
  // the whole test so far.
  int Logged(std::string_view line) {
    int n = 0;
    for (const std::string& l : world.log().Lines()) n += l == line;
    return n;
  }
  bool driving = false;
  float wanted = 0;
};

TEST_F(TraversalTest, HomeIsRefusedWithTheFirstFailingReason) {
  struct Case {
    bool airborne;
    bool inCar;
    float wantedValue;
    const char* alert;
  };
  // Rows with two reasons fix the order of the checks: wanted comes before driving, and driving
  // before being off the ground. An airborne hero who is also wanted is told the first of these.
  const Case cases[] = {
      {true, false, 1, "You can not teleport to home:  You are wanted"},
      {false, true, 0, "You can not teleport to home:  You are driving"},
      {true, true, 0, "You can not teleport to home:  You are driving"},
      {true, false, 0, "You can not teleport to home:  You are not grounded"},
      {false, true, 3, "You can not teleport to home:  You are wanted"},
  };
  GameObject& alert = scene().Create("TPAlert");
  HomeTeleport& home = scene().Create("HomeButton").AddComponent<HomeTeleport>();
  home.alertPanel.panel = alert;
  home.alertPanel.alertText = scene().Create("AlertText", &alert.transform()).AddComponent<Text>();
  home.alertPanel.acceptText = scene().Create("Accept", &alert.transform()).AddComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alert);
    Put(c.airborne ? Vec3{0, 30, 0} : Vec3{0, 0, 0});
    driving = c.inCar;
    wanted = c.wantedValue;
    // Makes sure the placing worked: 30 units up he must be off the ground, at the origin on it.
    ASSERT_EQ(cc().isGrounded(), !c.airborne);
    const Vec3 before = pos();
    home.GoToHome();
    // A granted teleport happens at the end of a frame, so the refusal is judged after several
    // frames have passed.
    Frames(3);
    EXPECT_TRUE(alert.activeSelf());
    EXPECT_EQ(home.alertPanel.alertText->text, c.alert);
    EXPECT_EQ(home.alertPanel.acceptText->text, "Accept");
    EXPECT_EQ(home.teleports(), 0);
    EXPECT_LT(Distance(pos(), HomeTeleport::kHome), Distance(before, HomeTeleport::kHome) + 50)
        << "not moved home";
    // Closed after each case, so the next one finds the panel open only if GoToHome showed it
    // again.
    home.DrawAlertPanel(false);
    EXPECT_FALSE(alert.activeSelf());
  }
}

TEST_F(TraversalTest, HomeIsGrantedAtTheFrameEndAndTheMenuClosesTwoFrameEndsLater) {
  // The box is 1 high with its centre half a unit below kHome, so its top is level with the
  // arrival point and he stands there without dropping.
  Box("HomeGround", HomeTeleport::kHome - Vec3{0, 0.5f, 0}, Vec3{20, 1, 20}, kLayerGround);
  GameObject& menu = scene().Create("Inventory");
  auto& inventory = menu.AddComponent<Inventory>();
  // Turned by 90 degrees beforehand, so the identity rotation checked later shows that the
  // teleport resets it.
  rig.hero->transform().SetRotation(Euler(0, 90, 0));
  inventory.OpenInventory();
  HomeTeleport& home = scene().Create("HomeButton").AddComponent<HomeTeleport>();
  ASSERT_TRUE(home.canTP());
  home.GoToHome();
  EXPECT_NE(pos(), HomeTeleport::kHome) << "not before the end of the frame";
  Frame();
  // The move comes at the end of the first frame, while the menu stays open through the second and
  // closes in the third.
  EXPECT_EQ(pos(), HomeTeleport::kHome);
  EXPECT_EQ(rig.hero->transform().rotation(), (Quat{1, 0, 0, 0}));
  EXPECT_TRUE(inventory.isOpen);
  Frame();
  EXPECT_TRUE(inventory.isOpen) << "two frame ends";
  Frame();
  EXPECT_FALSE(inventory.isOpen) << "closed at the third";
  EXPECT_EQ(home.teleports(), 1);
}

TEST_F(TraversalTest, ADoorPlacesTheHeroAtTheOtherArrivalAndSwitchesTheInterior) {
  GameObject& interior = scene().Create("Interior");
  interior.SetActive(false);
  GameObject& outside = Trigger("DoorOutside", Vec3{20, 1, 0}, Vec3{2, 2, 1});
  GameObject& inside = Trigger("DoorInside", Vec3{60, 1, 0}, Vec3{2, 2, 1});
  GameObject& outArrival = scene().Create(TeleDoor::kArrival, &outside.transform());
  // Three units from a door whose trigger is 1 deep (z from -0.5 to 0.5). An arrival inside the
  // trigger would send him straight back.
  outArrival.transform().SetPosition(Vec3{20, 0, -3});
  GameObject& inArrival = scene().Create(TeleDoor::kArrival, &inside.transform());
  inArrival.transform().SetPosition(Vec3{60, 0, 3});
  // Turned by half a circle so that the test can tell whether the hero takes on the arrival's
  // facing and not just its place.
  inArrival.transform().SetRotation(Euler(0, 180, 0));
  auto& enter = outside.AddComponent<TeleDoor>();
  auto& leave = inside.AddComponent<TeleDoor>();
  // The doors point at each other, and each leads to the arrival that hangs under the other one.
  enter.goTo = leave;
  enter.interiorObject = interior;
  enter.activar = true;
  leave.goTo = enter;
  leave.interiorObject = interior;
  // The flag is the state the door gives the interior: going in shows it, coming out hides it.
  leave.activar = false;
  Frame();

  Put(Vec3{20, 0, 0});
  EXPECT_NEAR(Distance(pos(), Vec3{60, 0, 3}), 0, 0.1f);
  EXPECT_NEAR(EulerAngles(rig.hero->transform().rotation()).y, 180, 0.5f);
  EXPECT_TRUE(interior.activeSelf());
  // Ten more frames would show a hero being thrown back and forth between the two doors.
  Frames(10);
  EXPECT_NEAR(Distance(pos(), Vec3{60, 0, 3}), 0, 0.3f) << "the arrival is outside the door";
  Put(Vec3{60, 0, 0});
  EXPECT_NEAR(Distance(pos(), Vec3{20, 0, -3}), 0, 0.1f);
  EXPECT_FALSE(interior.activeSelf());

  driving = true;
  Put(Vec3{20, 0, 0});
  EXPECT_NEAR(Distance(pos(), Vec3{20, 0, 0}), 0, 0.3f) << "not while driving";
  EXPECT_FALSE(interior.activeSelf());
  // One use for the first trip; the attempt while driving isn't counted.
  EXPECT_EQ(enter.uses(), 1);
}

TEST_F(TraversalTest, TheCatchSetsTheHeroAboveTheHighestGroundWhereHeFell) {
  // The volume reaches 600 units from its centre to each side and from y = -70 to -50, so all
  // three falls below start inside it.
  GameObject& catchVolume = Trigger("FallCatch", Vec3{0, -60, 0}, Vec3{1200, 20, 1200});
  auto& fall = catchVolume.AddComponent<FallingTeleport>();
  fall.layersToDetect = LayerMask::GetMask({kLayerGround});
  Box("Tower", Vec3{-150, 10, 120}, Vec3{6, 20, 6}, kLayerGround);
  // Its top is at 40.5, right above the tower. If the layer mask were ignored, he would be set on
  // the sign instead of the roof.
  Box("Sign", Vec3{-150, 40, 120}, Vec3{6, 1, 6}, kLayerHookable);  // not ground
  struct Case {
    Vec3 fellAt;
    Vec3 landed;
    const char* what;
  };
  // He is placed one unit above the highest ground: the street at 0 gives 1 and the tower's roof
  // at 20 gives 21. Beyond the ground nothing is found, and he is left to go on falling.
  const Case cases[] = {
      {{150, -60, -90}, {150, 1, -90}, "far from the volume's centre: above the street"},
      {{-150, -60, 120}, {-150, 21, 120}, "under a tower: above its roof, not the street"},
      {{550, -60, 550}, {550, -60, 550}, "nothing below: he stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Placed directly and not through Put, which would clear the fall speed this test needs.
    rig.hero->transform().SetPosition(c.fellAt);
    body().velocity = Vec3{0, -40, 0};
    Frame();
    EXPECT_NEAR(pos().x, c.landed.x, 0.01f);
    EXPECT_NEAR(pos().z, c.landed.z, 0.01f);
    if (c.landed.y > 0) {
      EXPECT_NEAR(pos().y, c.landed.y, 0.05f);
      EXPECT_EQ(body().velocity.y, 0.f) << "he arrives without his fall";
    } else {
      EXPECT_LE(pos().y, c.landed.y) << "not lifted anywhere";
    }
    // Takes him out of the volume and stops his fall, so the next case is a new entry with its own
    // count.
    Put(Vec3{0, 0, 0});
  }
  EXPECT_EQ(fall.catches(), 2);
  EXPECT_EQ(fall.misses(), 1);
}

TEST_F(TraversalTest, TheDespawnZoneRemovesItsOwnObjectWhenTheHeroLeaves) {
  GameObject& prop = scene().Create("Scooter");
  prop.transform().SetPosition(Vec3{0, 0, 0});
  // The zone is a child of the scooter and reaches 5 units from its centre, so x = 2 is inside and
  // x = 30 outside.
  GameObject& zone = Trigger("DespawnZone", Vec3{0, 1, 0}, Vec3{10, 4, 10}, &prop.transform());
  zone.AddComponent<vDespawn>();
  Frames(2);
  Put(Vec3{2, 0, 0});
  EXPECT_FALSE(prop.destroyPending());
  // A Ref turns false when its object is gone, so it can be checked after the destruction, where
  // the plain reference to prop can't be used.
  Ref<GameObject> propRef(&prop);
  Put(Vec3{30, 0, 0});
  EXPECT_FALSE(propRef) << "the zone's root went";
  EXPECT_TRUE(rig.hero) << "the hero who left stays";
  EXPECT_FALSE(rig.hero->destroyPending());
}

TEST_F(TraversalTest, AFloatingPropRisesAThirdOfAUnitAndBackEachPiSeconds) {
  GameObject& crate = scene().Create("Crate");
  crate.transform().SetPosition(Vec3{3, 0.5f, 3});
  crate.AddComponent<SubirYBajar>();
  // The -1 marks a sample that was never taken; it lies outside both tolerances, so a missed
  // moment fails the test.
  float atHalfPi = -1, atPi = -1;
  while (world.time().fixedTime < std::numbers::pi + 0.01) {
    Frame();
    const double t = world.time().fixedTime;
    const float up = crate.transform().position().y - 0.5f;
    // The height is |sin t| / 3, so the prop never sinks below its start and one rise and fall
    // takes π seconds.
    ASSERT_NEAR(up, std::abs(std::sin(t)) / 3, 1e-5) << "at " << t << " s";
    // The window is narrow enough for the tolerances: 0.011 s from π gives a height of at most
    // about 0.0037, below the 0.004 allowed.
    if (std::abs(t - std::numbers::pi / 2) < 0.011) atHalfPi = up;
    if (std::abs(t - std::numbers::pi) < 0.011) atPi = up;
  }
  EXPECT_NEAR(atHalfPi, 1.f / 3.f, 1e-4f) << "at the top at π/2 s";
  EXPECT_NEAR(atPi, 0.f, 4e-3f) << "back down at π s";
  EXPECT_EQ(crate.transform().position().x, 3.f);
}

TEST_F(TraversalTest, TheUnderwaterSoundFadesInOverOneAndAQuarterSeconds) {
  GameObject& effect = scene().Create("UnderwaterEffect");
  effect.SetActive(false);
  auto& source = effect.AddComponent<AudioSource>();
  // With the source's own start switched off, the playing checked below has to come from the sound
  // component.
  source.playOnAwake = false;
  source.clip = AudioClip("underwater", 10.f);
  source.loop = true;
  effect.AddComponent<UnderWaterSound>().audioSource = source;
  // The second round shows that the fade begins again from 0 and does not go on from the full
  // volume of the first.
  for (int shown = 0; shown < 2; ++shown) {
    effect.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.volume, 0.f) << "each showing starts silent";
    // 50 frames of 0.0125 s are 0.625 s, half of the 1.25 s fade, so the volume is 0.5.
    Frames(50, 0.0125f);
    EXPECT_NEAR(source.volume, 0.5f, 1e-4f) << "at 0.625 s";
    Frames(50, 0.0125f);
    EXPECT_NEAR(source.volume, 1.f, 1e-4f) << "at 1.25 s";
    // Past the end of the fade the volume has to stay at exactly 1 and not go on rising.
    Frames(10, 0.0125f);
    EXPECT_EQ(source.volume, 1.f);
    effect.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(TraversalTest, TheClimbablesGatherUnderTheContainerOnceAndTheirChildrenStay) {
  GameObject& city = scene().Create("City");
  GameObject& tower =
      scene().Create("Tower", Tag{"FreeClimb"}, Layer{kLayerClimbable}, &city.transform());
  GameObject& antenna = scene().Create("Antenna", &tower.transform());
  GameObject& wall = scene().Create("Wall", Tag{"FreeClimb"}, Layer{kLayerClimbable});
  GameObject& setup = scene().Create("SetUp");
  auto& detach = setup.AddComponent<DetachColliders>();
  // Looked up without running a frame: adding the component has already made the container and
  // moved the climbables.
  GameObject* container = scene().Find(DetachColliders::kContainerName);
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->isStatic);
  EXPECT_EQ(detach.contador, 2);
  EXPECT_EQ(tower.transform().parent(), &container->transform());
  EXPECT_EQ(wall.transform().parent(), &container->transform());
  // The antenna isn't a climbable itself, so it is handed to the tower's former parent when the
  // tower moves away.
  EXPECT_EQ(antenna.transform().parent(), &city.transform()) << "children stay in the city";
  EXPECT_EQ(tower.transform().childCount(), 0);

  // A second set-up finds the container already filled, says so in the log and moves nothing, so
  // the count stays at 2.
  scene().Create("SetUpAgain").AddComponent<DetachColliders>();
  EXPECT_EQ(Logged("Los edificios ya están en el container"), 1);
  EXPECT_EQ(container->transform().childCount(), 2);

  // Undoes the handing over: the tower gets back the child it had before.
  detach.MoveToParent();
  EXPECT_EQ(antenna.transform().parent(), &tower.transform());

  // Putting back with an empty container, then with none at all.
  GameObject& empty = scene().Create("EmptyContainer");
  auto& late = scene().Create("Late").AddComponent<DetachColliders>();
  late.colliderContainer = empty;
  late.MoveToParent();
  EXPECT_EQ(Logged("El container está vacío"), 1);
  late.colliderContainer = nullptr;
  late.MoveToParent();
  EXPECT_EQ(Logged("No existe ningún container"), 1);
}

}  // namespace
}  // namespace gw::test
