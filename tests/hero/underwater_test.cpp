// The hero's underwater view: the water effect with its sound and the oxygen bar show
// while he is down in the pool, and both hide however he leaves the water.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hero/death_manager.hpp"
#include "hero/falling_teleport.hpp"
#include "hero/hero_scene.hpp"
#include "hero/home_teleport.hpp"
#include "hero/tele_door.hpp"
#include "hero/under_water_sound.hpp"
#include "hero/underwater_trigger.hpp"
#include "platform/kit/swimming.hpp"

namespace gw::test {
namespace {

// A pool 6 deep (surface at 0) sunk into the street, the button panel's water effect
// and oxygen bar, and the hero with the kit's swimming and the underwater trigger.
class UnderwaterTest : public HeroScene {
 protected:
  void SetUp() override {
    // The ground has to go because the pool lies below street level; the boxes below replace it
    // and leave a hole.
    scene().Destroy(*scene().Find("Ground"));
    // The street around the pool's hole (x and z from -10 to 10), and the pool's floor.
    Box("StreetWest", Vec3{-210, -0.5f, 0}, Vec3{400, 1, 800}, kLayerGround);
    // Runs from x = 10 to 410 with its top at 0; the western box mirrors it.
    Box("StreetEast", Vec3{210, -0.5f, 0}, Vec3{400, 1, 800}, kLayerGround);
    // Fills the strip between west and east from z = 10 to 400, and its southern twin does the
    // same on the other side, which leaves a hole of 20 by 20.
    Box("StreetNorth", Vec3{0, -0.5f, 205}, Vec3{20, 1, 390}, kLayerGround);
    Box("StreetSouth", Vec3{0, -0.5f, -205}, Vec3{20, 1, 390}, kLayerGround);
    // Its top is at -6, level with the lower edge of the water volume, which reaches from -6 up to
    // 0.
    Box("PoolFloor", Vec3{0, -6.5f, 0}, Vec3{20, 1, 20}, kLayerGround);
    Trigger("Pool", Vec3{0, -3, 0}, Vec3{20, 6, 20}).tag = Swimming::kWaterTag;

    HeroRigOptions o;
    // He starts on the eastern street, 20 units from the pool's edge, so the tests begin dry.
    o.position = Vec3{30, 0, 0};
    Build(o);
    effect = &scene().Create("UnderwaterEffect");
    effect->SetActive(false);
    sound = &effect->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = AudioClip("underwater", 10.f);
    sound->loop = true;
    effect->AddComponent<UnderWaterSound>().audioSource = *sound;
    oxygen = &scene().Create("OxygenBar");
    oxygen->SetActive(false);
    // The trigger takes its effect from the button panel, so the panel is filled in before the
    // trigger is added.
    ui().underwaterEffect = *effect;
    ui().oxygenBar = *oxygen;
    rig.hero->AddComponent<Swimming>();
    trigger = &rig.hero->AddComponent<UnderwaterTrigger>();
    Frames(2);
  }
  void Put(Vec3 at) {
    rig.hero->transform().SetPosition(at);
    body().velocity = Vec3{0, 0, 0};
    Frames(2);
  }
  // Down on the pool's floor until the view is under water.
  void Dive() {
    Put(Vec3{0, -6, 0});
    // The effect depends on the camera's height, not just the hero's, so the camera gets time to
    // follow him down.
    Frames(30);
    ASSERT_TRUE(trigger->isSwiming);
    ASSERT_LT(rig.camera->transform().position().y, UnderwaterTrigger::kEffectBelow);
    // The view, the bar and the sound have to be on here, or finding them off later would prove
    // nothing.
    ASSERT_TRUE(effect->activeSelf());
    ASSERT_TRUE(oxygen->activeSelf());
    ASSERT_TRUE(sound->isPlaying());
  }
  GameObject* effect = nullptr;
  GameObject* oxygen = nullptr;
  AudioSource* sound = nullptr;
  UnderwaterTrigger* trigger = nullptr;
};

TEST_F(UnderwaterTest, TheViewShowsOnlyWhileDownInTheWater) {
  // The same three signs are checked on the dry street first, so Dive can't pass on values that
  // were set from the start.
  EXPECT_FALSE(trigger->isSwiming);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(oxygen->activeSelf());
  Dive();
  EXPECT_EQ(trigger->waterEffect.get(), effect) << "taken from the button panel";
}

TEST_F(UnderwaterTest, LeavingTheWaterHidesTheEffectAndItsSoundHoweverHeLeft) {
  GameObject& interior = scene().Create("Interior");
  GameObject& poolDoor = Trigger("PoolDoor", Vec3{-7, -5, -7}, Vec3{2, 2, 2});
  // Lies in the pool and belongs to the way back; the test uses the doors just in the outward
  // direction.
  scene().Create(TeleDoor::kArrival, &poolDoor.transform()).transform().SetPosition(Vec3{0, -6, 6});
  GameObject& streetDoor = Trigger("StreetDoor", Vec3{60, 1, 0}, Vec3{1, 1, 1});
  scene()
      .Create(TeleDoor::kArrival, &streetDoor.transform())
      .transform()
      .SetPosition(Vec3{60, 0, 4});
  auto& through = poolDoor.AddComponent<TeleDoor>();
  auto& back = streetDoor.AddComponent<TeleDoor>();
  through.goTo = back;
  through.interiorObject = interior;
  back.goTo = through;

  // The box's top is 0.2 below the spawn point, so he has ground to land on there.
  Box("HospitalGround", DeathManager().HospitalSpawn - Vec3{0, 0.7f, 0}, Vec3{20, 1, 20},
      kLayerGround);
  Box("HomeGround", HomeTeleport::kHome - Vec3{0, 0.5f, 0}, Vec3{20, 1, 20}, kLayerGround);
  // Reaches from y = -90 to -70, far below the pool's floor, so diving can't set it off.
  GameObject& catchVolume = Trigger("FallCatch", Vec3{0, -80, 0}, Vec3{1000, 20, 1000});
  catchVolume.AddComponent<FallingTeleport>().layersToDetect = LayerMask::GetMask({kLayerGround});
  auto& death = rig.hero->AddComponent<DeathManager>();
  auto& home = scene().Create("HomeButton").AddComponent<HomeTeleport>();
  Frame();

  struct Way {
    const char* name;
    // A std::function, because the ways capture different things: the fixture, the death manager
    // or the home button.
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"swimming out",
       [this] {
         // Four units past the edge and at street height, about 15 units from the diving spot,
         // which satisfies the distance check below.
         Put(Vec3{14, 0, 0});
       }},
      {"a door",
       [this] {
         // Inside the door's trigger, which stands on the pool's floor away from the spot where
         // Dive puts him.
         Put(Vec3{-7, -6, -7});
       }},
      {"the hospital", [&death] { death.RestHospital(); }},
      {"the home button", [&home] { home.GoToHome(); }},
      {"the catch",
       [this] {
         // Placed under the street east of the pool, so the catch finds ground above him and sets
         // him on it.
         Put(Vec3{30, -80, 30});
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way starts with a new dive, which also shows that the view comes back after the
    // previous exit.
    Dive();
    way.leave();
    // Some ways act at the end of a frame or through a physics step, so the result is read after
    // three frames.
    Frames(3);
    // Guards the checks below: they should hold because he left the water, not because the view
    // went out while he was still at the bottom.
    EXPECT_GT(Distance(pos(), Vec3{0, -6, 0}), 10.f) << "he left the pool";
    EXPECT_FALSE(trigger->isSwiming);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(oxygen->activeSelf());
  }
}

}  // namespace
}  // namespace gw::test
