// End to end: from the menu, buy rounds and a pistol and equip it, buy, upgrade and
// wear a skin, drive a parked car, buy and summon a car at the garage; a second run
// on the same data folder shows all of it again.
#include <string>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

// One long script buys, equips, drives and summons, and the test reads the state from the blocks
// its `show` commands print. Shown picks a block by topic and by its position from 0, so a `show`
// added in the middle of the script shifts the numbers used after it. A second run, which buys
// nothing, must then show the same belongings from the data folder.
class EquipDriveRunTest : public test::GameRunner {};

TEST_F(EquipDriveRunTest, EquipmentSkinsDrivingAndTheGarageLastAcrossRuns) {
  // The debug money and shards come first because the later purchases depend on them. The same
  // button serves several steps: on Item 21 it first buys and then equips, and on the skin the
  // second Buy is the upgrade to tier 1.
  const test::GameOutput first = Play(
      "tap AcceptButton\nwait 2\n"
      "debug dineros 20000\ndebug shards 300\n"
      "tap EquipmentButton\ntap Category1\n"
      "tap AmmoRow/Buy2\n"
      "tap \"Item 21/Button\"\ntap \"Item 21/ConfirmPanel/ConfirmButton\"\n"
      "tap \"Item 21/Button\"\n"
      "show equipment\n"
      "tap SkinsButton\n"
      "tap \"Skin 0-1/Buttons/Buy\"\ntap \"Skin 0-1/ConfirmPanel/ConfirmButton\"\n"
      "tap \"Skin 0-1/Buttons/Buy\"\ntap \"Skin 0-1/ConfirmPanel/ConfirmButton\"\n"
      "tap \"Skin 0-1/Buttons/Wear\"\n"
      "show skins\n"
      "tap PlayButton\n"
      "goto Sedan1\nshow car\n"
      "key E\npress CarFwd\nwait 2\nrelease CarFwd\n"
      "hurt car 200\nshow car\n"
      "key E\ngoto Sedan1\nshow car\n"
      "goto GarageVolume\nwait 1\n"
      "tap \"Car 2\"\ntap BuyDineros\ntap AcceptPurchase\ntap SummonButton\n"
      "show car\nshow hud\n"
      "save\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const std::string equipment = Shown(first.out, "equipment", 0);
  EXPECT_NE(equipment.find("slots: [0*: Pistol]"), std::string::npos) << first.out;
  // One purchase of rounds raises the first count to 100 and leaves the other five at 0.
  EXPECT_NE(equipment.find("Ammo: 100 0 0 0 0 0"), std::string::npos) << first.out;
  EXPECT_NE(equipment.find("Item 21: Pistol (damage 42, magazine 12, rate 0.3) [Remove] equipped"),
            std::string::npos)
      << first.out;
  const std::string skins = Shown(first.out, "skins", 0);
  EXPECT_NE(skins.find("wearing: model 0 skin 1"), std::string::npos) << first.out;
  EXPECT_NE(skins.find("Skin 0-1: owned, tier 1"), std::string::npos) << first.out;
  EXPECT_NE(skins.find("card Skin 0-1: Current Bonus, price 150, Equipped"), std::string::npos)
      << first.out;
  // The `car` blocks in order: 0 beside the parked car, 1 at the wheel after the damage, 2 out of
  // the car again, 3 in the summoned one.
  const std::string parked = Shown(first.out, "car", 0);
  EXPECT_NE(parked.find("car: Sedan1"), std::string::npos) << first.out;
  EXPECT_NE(parked.find("drive button: shown"), std::string::npos) << first.out;
  const std::string driven = Shown(first.out, "car", 1);
  EXPECT_NE(driven.find("driving: yes"), std::string::npos) << first.out;
  EXPECT_NE(driven.find("tags: tag Player, layer 0; Explosion system tag Player, layer 8"),
            std::string::npos)
      << first.out;
  EXPECT_NE(driven.find("far clip 500"), std::string::npos) << first.out;
  EXPECT_NE(driven.find("banner: alpha 1.00 \"Vexa\" \"Strada\""), std::string::npos) << first.out;
  // The script shows the car right after releasing the pedal, so it is still rolling. A wait put
  // between the two could let it stop and fail this check.
  EXPECT_EQ(driven.find("speed: 0.0"), std::string::npos) << "it moved\n" << first.out;
  // Searched in the whole output, since `hurt car` prints this line itself, outside the `show`
  // blocks: 300 - 200 = 100.
  EXPECT_NE(first.out.find("Sedan1 health: 300 -> 100"), std::string::npos) << first.out;
  EXPECT_NE(driven.find("smoke: Smoke1\n"), std::string::npos) << first.out;
  const std::string left = Shown(first.out, "car", 2);
  EXPECT_NE(left.find("driving: no"), std::string::npos) << first.out;
  // Leaving changes the tag and layer of the explosion system, which were Player and 8 while
  // driving.
  EXPECT_NE(left.find("Explosion system tag CompanionAI, layer 25"), std::string::npos)
      << first.out;
  const std::string summoned = Shown(first.out, "car", 3);
  EXPECT_NE(summoned.find("car: GarageCar2(Clone)"), std::string::npos) << first.out;
  // No `key E` follows the summoning, so the summoned car comes with the hero already driving it.
  EXPECT_NE(summoned.find("driving: yes"), std::string::npos) << first.out;
  // 500 + 20000 - 300 rounds - 1000 pistol - 9000 car.
  EXPECT_NE(Shown(first.out, "hud", 0).find("Dineros: 10200"), std::string::npos) << first.out;
  // The skin's purchase and upgrade together leave 150 after the 300 shards added. They cost no
  // money, so the sum above has no entry for them.
  EXPECT_NE(Shown(first.out, "hud", 0).find("Shards: 150"), std::string::npos) << first.out;

  // No debug or buying commands here: what this run shows was loaded from the first run's data.
  const test::GameOutput second =
      Play("wait 2\nshow hud\nshow equipment\nshow skins\nshow garage\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_NE(Shown(second.out, "hud", 0).find("Dineros: 10200"), std::string::npos) << second.out;
  // The pistol is still in slot 0, but without the star that the first run showed beside the
  // number.
  EXPECT_NE(Shown(second.out, "equipment", 0).find("slots: [0: Pistol]"), std::string::npos)
      << second.out;
  EXPECT_NE(Shown(second.out, "equipment", 0).find("owned: Pistol"), std::string::npos)
      << second.out;
  EXPECT_NE(Shown(second.out, "skins", 0).find("Skin 0-1: owned, tier 1"), std::string::npos)
      << second.out;
  EXPECT_NE(Shown(second.out, "skins", 0).find("wearing: model 0 skin 1"), std::string::npos)
      << second.out;
  EXPECT_NE(Shown(second.out, "garage", 0).find("Car 2: Halden Rook, purchased"), std::string::npos)
      << second.out;
}

}  // namespace
}  // namespace gw
