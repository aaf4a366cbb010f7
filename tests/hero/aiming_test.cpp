// Aiming: the combat buttons follow the equipped weapon, aim-on and aim-off switch the
// shooting look, the lock-on touch and the kit's always-aim, the lock-on button gives
// way to the swing and zip buttons, the sniper slider zooms the sniper view, and a
// climb ends aiming and brings the weapon's buttons back.
#include "core/contracts/aiming.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hero/aim_scene.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/third_person_input.hpp"

namespace gw::test {
namespace {

// Adds a name lookup and a bandit factory to the aiming scene. Object hands on whatever Find
// returns, so a caller that dereferences it needs the object to be in the scene.
class AimingTest : public AimScene {
 protected:
  GameObject* Object(const char* name) { return scene().Find(name); }
  // The collider centre sits one unit above the given position, so callers pass a point on the
  // ground. The returned reference is the scene's own component, whose address the tests compare
  // with the lock-on target.
  AIController& Bandit(Vec3 at) {
    GameObject& f = scene().Create("Bandit");
    f.transform().SetPosition(at);
    f.AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    auto& ai = f.AddComponent<MeleeAIController>();
    ai.stats.detectRange = 0;  // it stands still
    return ai;
  }
};

TEST_F(AimingTest, TheEquippedWeaponChoosesTheCombatButtons) {
  struct Row {
    int slot;
    const char* buttons;  // attack, aim-on, aim-off
    bool aimWeapon;
  };
  // The order matters: 0, 1, 2, 0 makes the buttons change on the way into the melee slot and out
  // of it, and the last row shows that slot 0 looks the same after other weapons.
  const Row rows[] = {{0, "010", true}, {1, "100", false}, {2, "010", true}, {0, "010", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slot);
    Equip(r.slot);
    EXPECT_EQ(Buttons(), r.buttons);
    EXPECT_EQ(rig.cameraJoystick->isAimWeapon, r.aimWeapon);
    // What every menu close, the hospital and the car do: no aim button comes back
    // over a melee weapon.
    aim().Apuntar(false);
    EXPECT_EQ(Buttons(), r.buttons);
  }
}

TEST_F(AimingTest, AimOnDrawsAimOffReversesAndTheAimTouchLocksOn) {
  AIController& bandit = Bandit(pos() + Vec3{0, 0, 6});
  Equip(0);
  GameObject& hero = *rig.hero;
  auto& weapons = *hero.GetComponent<DrawHideWeapons>();
  // Hidden first, so that the check after aim-on proves aiming drew them.
  weapons.HideWeapons(true);
  ASSERT_TRUE(Shown(ui().Attack)) << "on the ground the combat buttons can be touched";
  // The joystick takes the touch, yet no lock-on may start while aiming is off. The pointer is
  // lifted again so the press after aim-on counts as a new one.
  EXPECT_EQ(ui::PointerDown(rig.cameraJoystick->gameObject(), Vec2{0, 0}),
            ui::PointerResult::Handled);
  ui::PointerUp(rig.cameraJoystick->gameObject(), Vec2{0, 0});
  EXPECT_FALSE(hero.GetComponent<LockOn>()->isLockingOn()) << "no lock-on touch before aiming";

  ASSERT_EQ(ui::Click(Object("AimOn")), ui::PointerResult::Handled);
  EXPECT_FALSE(weapons.weaponsHidden());
  EXPECT_EQ(Buttons(), "001");
  EXPECT_EQ(aim().joystickImg->sprite.name, "JoystickShoot");
  EXPECT_TRUE(SetLockon::instance->isActiveAndEnabled());
  EXPECT_TRUE(shooter->alwaysAim);
  EXPECT_TRUE(anim().GetBool("IsAiming"));

  LockOn& lockOn = *hero.GetComponent<LockOn>();
  // The pointer is not lifted again before aim-off, so aim-off has to drop the target while the
  // finger is still down.
  ui::PointerDown(rig.cameraJoystick->gameObject(), Vec2{0, 0});
  ui::Drag(rig.cameraJoystick->gameObject(), Vec2{10, 0});
  EXPECT_EQ(lockOn.currentTarget(), &bandit);
  Frame();
  EXPECT_EQ(lockOn.currentTarget(), &bandit) << "held while the finger stays down";

  ASSERT_EQ(ui::Click(Object("AimOff")), ui::PointerResult::Handled);
  EXPECT_EQ(Buttons(), "010");
  EXPECT_EQ(aim().joystickImg->sprite.name, "JoystickNormal");
  EXPECT_FALSE(SetLockon::instance->isActiveAndEnabled());
  EXPECT_FALSE(lockOn.isLockingOn());
  EXPECT_EQ(lockOn.currentTarget(), nullptr);
  EXPECT_FALSE(shooter->alwaysAim);
  EXPECT_FALSE(anim().GetBool("IsAiming"));
}

TEST_F(AimingTest, TheLockonButtonShowsOnlyWhileNeitherSwingNorZipDoes) {
  // The two groups stand alone, so the test can show or hide each without a real swing or zip.
  // Nothing here assigns vlockon, which must be filled in by the time the rows have run.
  GameObject& g = scene().Create("TestLockon");
  auto& button = g.AddComponent<LockonButton>();
  button.balanceo = &scene().Create("Swing").AddComponent<CanvasGroup>();
  button.hook = &scene().Create("Zip").AddComponent<CanvasGroup>();
  button.lockon = &g.AddComponent<CanvasGroup>();
  button.lockonImg = &g.AddComponent<Image>();
  button.spriteON = Sprite{"on"};
  button.spriteOFF = Sprite{"off"};
  struct Row {
    bool swing, zip, shown;
  };
  // The last row repeats the first, so the button must also come back after it was hidden.
  for (const Row r : {Row{false, false, true}, Row{true, false, false}, Row{false, true, false},
                      Row{true, true, false}, Row{false, false, true}}) {
    SCOPED_TRACE(std::to_string(r.swing) + std::to_string(r.zip));
    button.balanceo->SetVisible(r.swing);
    button.hook->SetVisible(r.zip);
    Frame();
    EXPECT_EQ(Shown(button.lockon), r.shown);
    EXPECT_EQ(Hidden(button.lockon), !r.shown);
  }
  EXPECT_EQ(button.lockonImg->sprite.name, "on");
  AIController& bandit = Bandit(pos() + Vec3{0, 0, 5});
  button.vlockon->SetLockOn(true);
  button.vlockon->NextTarget();
  ASSERT_EQ(button.vlockon->currentTarget(), &bandit);
  // The button needs an update to notice the target before its sprite is read.
  Frame();
  EXPECT_EQ(button.lockonImg->sprite.name, "off") << "a target is held";
}

TEST_F(AimingTest, TheSniperSliderZoomsTheSniperViewTheOtherWayRound) {
  GameObject& slider = *Object("SniperSlider");
  // A reference, so later reads see what the slider wrote. The camera state must stay in place for
  // the whole test.
  float& fov = rig.cameraRig->cameraStates[2].fieldOfView;
  EXPECT_FLOAT_EQ(fov, 70.f) << "it starts wide, at slider 10";
  EXPECT_FLOAT_EQ(slider.GetComponent<Slider>()->value(), 10.f);
  struct Row {
    float slide, fieldOfView;
  };
  // The view is 80 minus the slider value, in whole numbers: 70 gives 10, and 25.4 gives 54.6,
  // expected as 55.
  for (const Row r : {Row{10, 70}, Row{40, 40}, Row{70, 10}, Row{25.4f, 55}}) {
    SCOPED_TRACE(r.slide);
    ASSERT_EQ(ui::Slide(slider, r.slide), ui::PointerResult::Handled);
    EXPECT_FLOAT_EQ(fov, r.fieldOfView);
    EXPECT_FLOAT_EQ(SniperZoom::instance->curFOV, r.fieldOfView);
  }

  // Aiming the sniper, the main camera takes the zoom.
  Equip(2);
  aim().Apuntar(true);
  // The slider changes the camera state at once, as the rows above show without a frame, but the
  // main camera is read only after one.
  ui::Slide(slider, 40);
  Frame();
  EXPECT_FLOAT_EQ(rig.cameraComponent->fieldOfView, 40.f);

  // View, curFOV and slider must go back together. A slider left at 40 would no longer match a
  // view of 70.
  SniperZoom::instance->ResetZoom();
  EXPECT_FLOAT_EQ(fov, 70.f);
  EXPECT_FLOAT_EQ(SniperZoom::instance->curFOV, 70.f);
  EXPECT_FLOAT_EQ(slider.GetComponent<Slider>()->value(), 10.f);
  Frame();
  EXPECT_FLOAT_EQ(rig.cameraComponent->fieldOfView, 70.f);
}

TEST_F(AimingTest, AClimbEndsAimingAndItsEndBringsTheWeaponsButtonsBack) {
  // Centred at z 1.5 and one unit deep, the wall has its near face at z 1, just ahead of the
  // starting point.
  Box("Wall", Vec3{0, 5, 1.5f}, Vec3{10, 10, 1}, kLayerClimbable);
  struct Row {
    int slot;
    bool aiming;
    const char* after;
  };
  for (const Row r :
       {Row{0, false, "010"}, Row{0, true, "010"}, Row{1, false, "100"}, Row{1, true, "100"}}) {
    SCOPED_TRACE(std::to_string(r.slot) + (r.aiming ? " aiming" : ""));
    // Each climb starts at the foot of the wall (jumping off it leaves him further back).
    body().SetPosition(Vec3{0, 0, 0});
    // Body and transform are moved together so that physics and scene agree on the start, and the
    // frames after it let him settle before the weapon is equipped.
    rig.hero->transform().SetPosition(Vec3{0, 0, 0});
    Frames(3);
    Equip(r.slot);
    if (r.aiming) aim().Apuntar(true);
    Frames(2);
    Tap("Jump");
    // The climb begins some frames after the jump, so this polls with a limit. The assert then
    // stops the test if he never caught the wall.
    for (int i = 0; i < 60 && !rig.climb->isClimbing; ++i) Frame();
    ASSERT_TRUE(rig.climb->isClimbing);
    EXPECT_EQ(Buttons(), "000");
    EXPECT_TRUE(Hidden(ui().aimOnButton));
    EXPECT_FALSE(shooter->alwaysAim);
    EXPECT_TRUE(rig.hero->GetComponent<DrawHideWeapons>()->weaponsHidden());
    EXPECT_TRUE(rig.climb->disarmed);

    Tap("Jump");  // lets go of the wall
    for (int i = 0; i < 60 && rig.climb->isClimbing; ++i) Frame();
    ASSERT_FALSE(rig.climb->isClimbing);
    EXPECT_FALSE(rig.climb->disarmed);
    Seconds(1.0);
    EXPECT_TRUE(cc().isGrounded());
    // Rows that aimed expect the same buttons as rows that did not: a gun comes back with aim-on
    // (\"010\"), not aim-off, so aiming does not resume by itself.
    EXPECT_EQ(Buttons(), r.after);
    EXPECT_FALSE(shooter->alwaysAim);
  }
}

TEST_F(AimingTest, TheEndOfLoadingStartsTheHerosShooter) {
  // Switched off first, so that the call below has something to change.
  shooter->SetEnabled(false);
  // The member can be empty, so this ends the test here rather than at the call.
  ASSERT_TRUE(Aiming::Of(world).startShooter);
  Aiming::Of(world).startShooter();
  EXPECT_TRUE(shooter->isActiveAndEnabled());
  // Started, it fires on "RT" with the gun in hand and the weapons drawn.
  Equip(0);
  aim().Apuntar(true);
  world.input().PressButton("RT");
  Frames(3);
  world.input().ReleaseButton("RT");
  EXPECT_EQ(shooter->shotsFired, 1) << "one shot per 0.2 s";
  // Ammo is checked beside the shot counter, so a shot that cost nothing would fail too.
  EXPECT_EQ(shooter->rWeapon->ammo, 11);
}

}  // namespace
}  // namespace gw::test
