// The gun in the right hand: fire on "RT" at the gun's rate through the cross-hair,
// clip and reload from the owned rounds, always-aim and "IsAiming", the camera states
// it drives, the hooks the game fills, and the HUD's equipment and ammo displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/kit/equipment_display.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/hero_animator.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// The item id that ties rounds to a gun: OwnRounds gives it to the ammo item, and a gun finds its
// reserve when its ammoID is the same.
constexpr int kPistolRounds = 14;

class ShooterManagerTest : public test::WorldTest {
 protected:
  // Builds a hero with one equip area of three slots, and a target straight ahead. The tests put
  // guns in slots 0 and 1 and leave slot 2 empty as the way to put a gun away.
  ShooterManagerTest() {
    hero = &scene().Create("Hero", Tag{"Player"}, Layer{8});
    items = &hero->AddComponent<ItemManager>();
    inventory = &hero->AddComponent<Inventory>();
    inventory->equipAreas.resize(1);
    inventory->equipAreas[0].equipSlots.resize(3);
    items->inventory = *inventory;
    anim = &hero->AddComponent<Animator>();
    anim->SetController(MakeHeroAnimatorController());
    input = &hero->AddComponent<ThirdPersonInput>();
    shooter = &hero->AddComponent<ShooterManager>();
    // The main camera looks along +z from the hero's head; the target stands ahead.
    GameObject& cam = scene().Create("Main Camera", Tag{"MainCamera"});
    camera = &cam.AddComponent<Camera>();
    camRig = &cam.AddComponent<ThirdPersonCamera>();
    camRig->target = hero;
    cam.transform().SetPosition(Vec3{0, 1.6f, 0});
    target = &scene().Create("Target");
    target->transform().SetPosition(Vec3{0, 1.6f, 10});
    // The box reaches from z = 9 to 11 at the camera's own height, so a shot through the middle of
    // the view strikes it.
    target->AddComponent<BoxCollider>().size = Vec3{2, 2, 2};
    targetHealth = &target->AddComponent<HealthController>();
    // At 10 damage a shot, no test comes near killing the target.
    targetHealth->maxHealth = 1000;
    targetHealth->ResetHealth();
  }

  std::shared_ptr<Item> Gun(int id, TipoArma arma, int clip, float shot, float reload, int ammoID) {
    auto item = std::make_shared<Item>();
    item->id = id;
    item->name = "Gun" + std::to_string(id);
    item->type = ItemType::ShooterWeapon;
    item->arma = arma;
    item->attributes = {{ItemAttributes::Damage, 10}};
    item->weapon = WeaponStats{10, 10, clip, shot, reload, ammoID};
    return item;
  }
  // The item is added without auto-equip and then selected, so a gun comes into the hand through
  // one selection and its hooks and events are raised once.
  void Equip(std::shared_ptr<Item> gun, int slot = 0) {
    area().AddItemToEquipSlot(slot, std::move(gun), false);
    area().SetEquipSlot(slot);
  }
  void OwnRounds(int amount) {
    auto rounds = std::make_shared<Item>();
    rounds->id = kPistolRounds;
    rounds->type = ItemType::Ammo;
    rounds->amount = amount;
    items->items.push_back(rounds);
  }
  EquipArea& area() { return inventory->equipAreas[0]; }

  GameObject* hero = nullptr;
  ItemManager* items = nullptr;
  Inventory* inventory = nullptr;
  Animator* anim = nullptr;
  ThirdPersonInput* input = nullptr;
  ShooterManager* shooter = nullptr;
  Camera* camera = nullptr;
  ThirdPersonCamera* camRig = nullptr;
  GameObject* target = nullptr;
  HealthController* targetHealth = nullptr;
};

TEST_F(ShooterManagerTest, HoldingRtFiresAtTheGunsRateThroughTheCrossHair) {
  std::vector<float> kicks;
  CharacterKitHooks::Of(world).shot = [&](float interval) { kicks.push_back(interval); };
  Frame();
  Equip(Gun(21, TipoArma::Pistola, 12, 0.25f, 1.f, 0));
  world.input().PressButton("RT");
  Seconds(1.0);  // shots at 0, 0.25, 0.5, 0.75 and, on the frame reaching 1 s, the fifth
  world.input().ReleaseButton("RT");
  Frame();
  // The fifth shot is due on the very last frame, and rounding of the frame times decides whether
  // it falls inside the second.
  EXPECT_GE(shooter->shotsFired, 4);
  EXPECT_LE(shooter->shotsFired, 5);
  EXPECT_EQ(static_cast<int>(kicks.size()), shooter->shotsFired);
  EXPECT_FLOAT_EQ(kicks.front(), 0.25f);
  EXPECT_EQ(shooter->rWeapon->ammo, 12 - shooter->shotsFired);
  // Each shot costs the target 10, which shows that none missed.
  EXPECT_FLOAT_EQ(targetHealth->currentHealth(), 1000.f - 10.f * shooter->shotsFired);
  EXPECT_EQ(shooter->lastStruck.get(), target);

  // Locked shooting input (a swing) holds the fire.
  const int before = shooter->shotsFired;
  // The button was released and is pressed afresh, so only the lock can be what stops the shots.
  input->SetLockShooterInput(true);
  world.input().PressButton("RT");
  Seconds(0.5);
  EXPECT_EQ(shooter->shotsFired, before);
}

TEST_F(ShooterManagerTest, AnEmptyClipReloadsFromTheOwnedRoundsAfterTheReloadTime) {
  std::vector<float> reloads;
  CharacterKitHooks::Of(world).reload = [&](float t) { reloads.push_back(t); };
  OwnRounds(3);
  Frame();
  Equip(Gun(21, TipoArma::Pistola, 2, 0.1f, 1.5f, kPistolRounds));
  // A new gun arrives with its clip full and takes nothing from the rounds owned.
  EXPECT_EQ(shooter->ReserveAmmo(), 3);
  EXPECT_TRUE(shooter->Shoot());
  // No frame passes between these two calls, so a direct Shoot is not held back by the 0.1 s
  // interval.
  EXPECT_TRUE(shooter->Shoot());
  ASSERT_EQ(reloads, std::vector<float>{1.5f}) << "the second shot emptied the clip";
  EXPECT_TRUE(shooter->isReloading());
  EXPECT_FALSE(shooter->Shoot()) << "no shot while reloading";
  // 1.4 s and then 1.6 s in all lie on either side of the 1.5 s reload, so the clip must still be
  // empty at the first look and full at the second.
  Seconds(1.4);
  EXPECT_EQ(shooter->rWeapon->ammo, 0);
  Seconds(0.2);
  EXPECT_FALSE(shooter->isReloading());
  EXPECT_EQ(shooter->rWeapon->ammo, 2);
  // Filling the clip took 2 of the 3 rounds.
  EXPECT_EQ(shooter->ReserveAmmo(), 1);

  // The last round: the clip takes what is left, then nothing more reloads.
  shooter->Shoot();
  shooter->Shoot();
  Seconds(1.6);
  EXPECT_EQ(shooter->rWeapon->ammo, 1);
  EXPECT_EQ(shooter->ReserveAmmo(), 0);
  shooter->Shoot();
  EXPECT_FALSE(shooter->Reload());
  // The first emptying and the one that took the last round each started a reload. Emptying the
  // clip with no reserve left does not call the hook.
  EXPECT_EQ(reloads.size(), 2u);
  EXPECT_FALSE(shooter->Shoot());
}

TEST_F(ShooterManagerTest, AGunInHandIsItsOwnObjectHandedToTheHookBeforeItIsSetUp) {
  std::vector<std::string> handed;
  // Starts at a value no clip can have, so a hook that never ran is not mistaken for one that saw
  // 0.
  int clipSeen = -1;
  CharacterKitHooks::Of(world).rightWeapon = [&](GameObject& w) {
    // The name and child count are noted inside the hook, which proves that the weapon object
    // already has its two children when the game receives it.
    handed.push_back(w.name + " " + std::to_string(w.transform().childCount()));
    clipSeen = w.GetComponent<GunWeapon>()->clipSize;
  };
  Frame();
  Equip(Gun(21, TipoArma::Pistola, 12, 0.25f, 1.f, 0), 0);
  EXPECT_EQ(handed, std::vector<std::string>{"Gun21 2"});
  EXPECT_EQ(clipSeen, 0) << "the hook runs before the kit's set-up";
  shooter->Shoot();
  Equip(Gun(44, TipoArma::Sniper, 5, 1.f, 2.f, 0), 1);
  // The guns share a parent, and a gun put away stays under it. It is therefore looked up by name
  // from the sniper rifle now in hand.
  GameObject* pistol = shooter->rWeapon->transform().parent()->Find("Gun21")
                           ? &shooter->rWeapon->transform().parent()->Find("Gun21")->gameObject()
                           : nullptr;
  ASSERT_NE(pistol, nullptr);
  EXPECT_FALSE(pistol->activeSelf()) << "only the gun in hand shows";
  EXPECT_EQ(shooter->rWeapon->arma, TipoArma::Sniper);
  area().SetEquipSlot(0);
  EXPECT_EQ(shooter->rWeapon->ammo, 11) << "a gun keeps the rounds left in its clip";
  // Pistol, sniper, pistol again: the hook runs on each selection, even for a gun that was in the
  // hand before.
  EXPECT_EQ(handed.size(), 3u);
}

TEST_F(ShooterManagerTest, AlwaysAimRunsTheHookFirstAndDrivesIsAimingAndTheCameraState) {
  std::vector<std::string> order;
  CharacterKitHooks::Of(world).alwaysAim = [&](bool v) {
    // The flag is read while the hook runs. "off (flag on)" can only be noted if the hook comes
    // before the flag changes.
    order.push_back(std::string(v ? "on" : "off") + (shooter->alwaysAim ? " (flag on)" : ""));
  };
  // The plain view's own value, set before the first frame so that it can be told from those of
  // the aiming states and recognised when it comes back.
  camera->fieldOfView = 55;
  Frame();
  Equip(Gun(44, TipoArma::Sniper, 5, 1.f, 2.f, 0));
  input->SetAlwaysAim(true);
  // The animator's flag changes at once, while the camera state needs the frame that follows.
  EXPECT_TRUE(anim->GetBool("IsAiming"));
  Frame();
  EXPECT_EQ(camRig->currentState(), 2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.f);
  camRig->cameraStates[2].fieldOfView = 25;  // a zoom shows on the next frame
  Frame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 25.f);

  // Another gun class aims in state 1; with no gun nobody aims.
  Equip(Gun(21, TipoArma::Pistola, 12, 0.25f, 1.f, 0), 1);
  Frame();
  EXPECT_EQ(camRig->currentState(), 1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
  area().SetEquipSlot(2);
  // Always-aim is still switched on here; the empty hand alone stops the aiming.
  EXPECT_FALSE(anim->GetBool("IsAiming"));
  Frame();
  EXPECT_EQ(camRig->currentState(), 0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.f) << "the plain view gets its own back";

  input->SetAlwaysAim(false);
  // Two entries for two calls: changing guns and emptying the hand in between did not run the
  // hook.
  EXPECT_EQ(order, (std::vector<std::string>{"on", "off (flag on)"}));
  EXPECT_FALSE(shooter->alwaysAim);
}

TEST_F(ShooterManagerTest, TheDisplaysFollowTheEquippedItemAndTheRounds) {
  GameObject& hud = scene().Create("HUD");
  auto& equipment = hud.AddComponent<EquipmentDisplay>();
  auto& ammo = hud.AddComponent<AmmoDisplay>();
  ammo.text = &hud.AddComponent<Text>();
  int changes = 0;
  equipment.onChangeEquipment.AddListener([&] { ++changes; });
  OwnRounds(30);
  Frame();
  EXPECT_FALSE(equipment.hasItem());
  EXPECT_EQ(changes, 0);

  Equip(Gun(21, TipoArma::Pistola, 12, 0.25f, 1.f, kPistolRounds));
  // Adding the item to its slot and selecting it count as one change.
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(equipment.hasItem());
  EXPECT_EQ(equipment.item()->id, 21);
  shooter->Shoot();
  Frame();
  // Rounds in the clip, then rounds in reserve: 12 - 1 = 11, and the 30 owned are untouched until
  // a reload.
  EXPECT_EQ(ammo.text->text, "11/30");
  ammo.Hide();
  Frame();
  EXPECT_EQ(ammo.text->text, "");
  ammo.Show();
  // The text is rewritten on the next frame, so Hide and Show are each followed by one before the
  // check.
  Frame();
  EXPECT_EQ(ammo.text->text, "11/30");

  // Selecting an empty slot raises the change once: no item shown.
  area().SetEquipSlot(2);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(equipment.hasItem());
  Frame();
  EXPECT_EQ(ammo.text->text, "");
}

}  // namespace
}  // namespace gw
