// Everything that must end aiming does: closing the menu (after its save), the
// inventory button, the hospital, the equipment screen and getting into a car; each
// leaves the aim-on button, the plain view and no always-aim.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hero/attack_aim_button_manager.hpp"
#include "hero/change_camera_layer.hpp"
#include "hero/death_manager.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "vehicle_scene.hpp"

namespace gw::test {
namespace {

// The vehicle scene with a pistol equipped, so that the hero has a weapon to aim with.
class AimCallersTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    // The area and its slot must exist before AddItemToEquipSlot addresses both by index 0.
    items->inventory->equipAreas.resize(1);
    items->inventory->equipAreas[0].equipSlots.resize(1);
    shooter = &rig.hero->AddComponent<ShooterManager>();
    Frame();
    auto pistol = std::make_shared<Item>();
    pistol->id = 21;
    pistol->name = "Pistol";
    pistol->type = ItemType::ShooterWeapon;
    pistol->arma = TipoArma::Pistola;
    pistol->weapon = WeaponStats{10, 10, 12, 0.3f, 1.f, 0};
    items->inventory->equipAreas[0].AddItemToEquipSlot(0, pistol, true);
    Frames(4);
  }
  ShooterManager* shooter = nullptr;
};

TEST_F(AimCallersTest, EachCallerEndsAiming) {
  DeathManager& death = scene().Create("DeathManager").AddComponent<DeathManager>();
  Inventory& screen = *items->inventory;
  struct Row {
    const char* name;
    std::function<void()> end;
    // Runs after the checks, so that the next row starts from normal play; empty where nothing has
    // to be undone.
    std::function<void()> after;  // back to play
  };
  const Row rows[] = {
      {"the menu closes",
       [&] {
         screen.OpenInventory();
         screen.CloseInventory();
       },
       [] {}},
      {"the inventory button", [&] { ui().OpenCloseInventory(true); },
       [&] { ui().OpenCloseInventory(false); }},
      {"the hospital", [&] { death.RestHospital(); }, [] {}},
      {"the equipment screen", [&] { menu->OpenEquipment(); }, [&] { screen.CloseInventory(); }},
      {"getting into a car",
       [&] {
         driving->car = car;
         driving->EnterCar();
       },
       [&] { driving->ExitCar(); }},
  };
  AttackAimButtonManager& aim = *AttackAimButtonManager::instance;
  // The rows share one scene. Each first proves that aiming is on, so none can pass just because
  // there was nothing to end.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Clearing per row makes sure that the save line looked for below was written in this one.
    world.log().Clear();
    aim.Apuntar(true);
    Seconds(1.1);
    ASSERT_TRUE(shooter->alwaysAim);
    ASSERT_TRUE(rig.weaponsCamera->weaponsCam->enabled());
    r.end();
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    if (r.name == std::string("the menu closes")) {
      EXPECT_TRUE(world.log().Contains("Save data from OnOpenCloseInventory"));
    }
    EXPECT_FALSE(shooter->alwaysAim);
    EXPECT_FALSE(anim().GetBool("IsAiming"));
    EXPECT_EQ(aim.aimOn->alpha, 1.f);
    EXPECT_EQ(aim.aimOff->alpha, 0.f);
    // -1 has every bit set, so the main camera draws all layers again, the hand weapons included.
    EXPECT_EQ(rig.cameraComponent->cullingMask, -1);
    EXPECT_FALSE(rig.weaponsCamera->weaponsCam->enabled());
    r.after();
    Frames(3);
  }
}

}  // namespace
}  // namespace gw::test
