// The garage: prices, texts, purchases with money or orbs (checked again at the
// confirmation), the colour picker, summoning and the garage volume.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/save_load_inventory.hpp"
#include "platform/settings.hpp"
#include "platform/ui/pointer.hpp"
#include "text/translate.hpp"
#include "vehicles/car_color.hpp"
#include "vehicles/garage_car_item.hpp"
#include "vehicles/vehicle_scene.hpp"

namespace gw::test {
namespace {

// Runs the garage against a full vehicle scene with ten template cars, so that each test can set
// balances and ownership directly, open the panel and read back what the widgets, the inventory
// and the summoned car show. Rows, carList entries and templates share one index: Select(3),
// Data(3) and the car named GarageCar3 are the same car.
class GarageTest : public VehicleScene {
 protected:
  void SetUp() override {
    Translate::ID = kEnglish;
    VehicleScene::SetUp();
    // The templates sit under an inactive parent, so they take no part in the scene themselves.
    // The cars that get driven are clones, which is why the summoning test looks for a name ending
    // in "(Clone)".
    GameObject& templates = scene().Create("CarTemplates");
    templates.SetActive(false);
    std::vector<GameObject*> cars;
    for (int i = 0; i < 10; ++i) {
      CarOptions o;
      o.name = "GarageCar" + std::to_string(i);
      o.modelo = "Model " + std::to_string(i);
      o.topSpeed = 50.f + 5.f * i;
      cars.push_back(&BuildCar(scene(), o, &templates.transform()));
    }
    // The garage is built last, after the base fixture has made the hero, the inventory and the
    // driving mode. Its volume lies 40 units from the hero's start, so the panel stays closed
    // until a test opens it or moves him there.
    g = BuildGarage(scene(), Vec3{-40, 1, 0}, Vec3{-40, 0.76f, 12}, cars);
    Frames(2);
  }
  GarageSystem& garage() { return *g.garage; }
  GarageSystem::CarData& Data(int i) { return garage().carList[static_cast<std::size_t>(i)]; }
  void Open() {
    garage().ShowGaragePanel(true);
    Frame();
  }
  // Selects a row by tapping it.
  void Select(int row) {
    // A failed ASSERT leaves only this helper; the calling test carries on with the old selection.
    ASSERT_EQ(ui::Click(*scene().Find("Car " + std::to_string(row))), ui::PointerResult::Handled);
  }
  bool Confirming() { return garage().confirmPurchasePanel->activeSelf(); }
  std::string LastClip() { return audio->audioSource->playingClip().name(); }
  GarageRig g;
};

TEST_F(GarageTest, PricesGrowByHalfPerRowRoundedToEven) {
  struct Row {
    int row, money, orbs;
  };
  for (const Row& r : {Row{0, 4000, 12}, Row{1, 6000, 18}, Row{2, 9000, 26}, Row{3, 13500, 40},
                       Row{6, 45562, 134}, Row{9, 153773, 452}}) {
    EXPECT_EQ(Data(r.row).dinerosCost, r.money) << r.row;
    EXPECT_EQ(Data(r.row).orbsCost, r.orbs) << r.row;
  }
  EXPECT_EQ(static_cast<int>(garage().Rows().size()), 10);
  // The slider shows the template's own top speed: 50 + 5 * 9 = 95 for the last row.
  EXPECT_FLOAT_EQ(garage().Rows()[9]->speedSlider->value(), 95.f);
  EXPECT_EQ(garage().Rows()[3]->modeloText->text, "Model 3");
}

TEST_F(GarageTest, TheTextsAndTheButtonsOfAPurchasedCar) {
  Data(0).purchased = true;
  Data(1).canRecolor = false;
  Data(1).purchased = true;
  Open();
  EXPECT_EQ(garage().titleText->text, "Garage");
  EXPECT_EQ(garage().summonCarText->text, "Select Car");
  EXPECT_EQ(garage().colorPickerText->text, "Change color");
  // No row has been tapped yet, so these checks also fix that opening starts on row 0, which is
  // owned and therefore offers summoning instead of purchase.
  EXPECT_TRUE(garage().summonCarButtonPanel->activeSelf());
  EXPECT_FALSE(garage().purchaseButtonPanel->activeSelf());
  EXPECT_TRUE(garage().colorPickerButton->interactable);
  Select(1);
  // Row 1 is owned too, so canRecolor alone turns the colour button off.
  EXPECT_FALSE(garage().colorPickerButton->interactable);
  Select(4);
  EXPECT_TRUE(garage().purchaseButtonPanel->activeSelf());
  // Row 4 costs 4000 * 1.5^4 = 20250, shown with a thousands separator.
  EXPECT_EQ(garage().DinerosPurchaseText->text, "20,250");
  EXPECT_TRUE(garage().Rows()[4]->selector->activeSelf());
  EXPECT_FALSE(garage().Rows()[0]->selector->activeSelf());
}

// A confirmed purchase checks again: the confirmation closes on another selection,
// and a car already owned or a balance short of the price is never charged.
TEST_F(GarageTest, PurchasesChargeTheChosenCurrencyOnce) {
  struct Case {
    const char* what;
    int dineros, orbes;
    bool orbs;
    int confirmRow, selectRow;
    int dinerosLeft, orbesLeft;
    bool bought;
  };
  // The first two cases could afford the row they confirm but must not pay for the row selected
  // afterwards: row 0 is already owned, and row 3 costs 40 orbs against a balance of 20. The last
  // two hold exactly the price, 9000 money or 26 orbs, so a balance equal to the price has to be
  // enough, and the other currency has to stay untouched.
  const Case cases[] = {
      {"car 0 owned, confirm car 3, select row 0", 20000, 0, false, 3, 0, 20000, 0, false},
      {"20 orbs, confirm row 1, select row 3", 0, 20, true, 1, 3, 0, 20, false},
      {"row 2 with money", 9000, 5, false, 2, 2, 0, 5, true},
      {"row 2 with orbs", 9000, 26, true, 2, 2, 9000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one garage, so ownership left by the previous case is cleared before row 0
    // is given back.
    for (auto& d : garage().carList) d.purchased = false;
    Data(0).purchased = true;
    inventory->Dineros = c.dineros;
    inventory->Orbes = c.orbes;
    Open();
    Select(c.confirmRow);
    // This call only picks the currency and opens the confirmation; the charge happens in
    // PurchaseCar.
    garage().PurchaseWithOrbs(c.orbs);
    ASSERT_TRUE(Confirming());
    if (c.selectRow != c.confirmRow) {
      Select(c.selectRow);
      EXPECT_FALSE(Confirming()) << "another selection closes the confirmation";
    }
    // Called directly rather than through the button, so it runs even when the new selection has
    // closed the confirmation and has to refuse by itself.
    garage().PurchaseCar();
    EXPECT_EQ(inventory->Dineros, c.dinerosLeft);
    EXPECT_EQ(inventory->Orbes, c.orbesLeft);
    // Row 0 counts as purchased without a sale, because the case setup marked it as owned.
    EXPECT_EQ(Data(c.selectRow).purchased, c.bought || c.selectRow == 0);
    EXPECT_FALSE(Confirming());
    if (!c.bought) {
      EXPECT_EQ(LastClip(), "error");
    }
    garage().ShowGaragePanel(false);
  }
  // The money display follows the purchase, and the record keeps it.
  for (auto& d : garage().carList) d.purchased = false;
  inventory->Dineros = 9000;
  Open();
  Select(2);
  garage().PurchaseWithOrbs(false);
  // This time the purchase goes through the real accept button, which covers its wiring as well as
  // the charge.
  ASSERT_EQ(ui::Click(*scene().Find("AcceptPurchase")), ui::PointerResult::Handled);
  EXPECT_EQ(counter->DinerosText->text, "0");
  Seconds(0.5);
  SaveLoadInventory::SaveInventory(*items);
  const auto record =
      nlohmann::json::parse(world.settings().GetString(SaveLoadInventory::datosStr));
  // The record holds one flag per car in row order, bought or not, so index 2 is the car just
  // purchased.
  ASSERT_EQ(record["carPurchased"].size(), 10u);
  EXPECT_TRUE(record["carPurchased"][2].get<bool>());
  EXPECT_FALSE(record["carPurchased"][1].get<bool>());
}

TEST_F(GarageTest, EachOpeningRollsAColourWhichTheSummonedCarTakes) {
  Data(0).purchased = true;
  Open();
  const Color first = garage().colorPicker.pickedColor;
  garage().ShowGaragePanel(false);
  Open();
  const Color second = garage().colorPicker.pickedColor;
  EXPECT_NE(first, second);
  EXPECT_TRUE(garage().colorPicker.customColor);
  EXPECT_EQ(garage().colorPicker.colorImg->color, second);
  garage().ChangeHUE(0.5f);
  // The saturation background takes the pure hue at full saturation and value, whatever shade is
  // picked.
  EXPECT_EQ(garage().colorPicker.saturationBG->color, ColorFromHSV(0.5f, 1, 1));
  // Read after the hue change and before the summon, so it is the colour the car must receive.
  const Color picked = garage().colorPicker.pickedColor;
  ASSERT_EQ(ui::Click(*scene().Find("SummonButton")), ui::PointerResult::Handled);
  Frames(2);
  ASSERT_TRUE(garage().summonedCar);
  EXPECT_TRUE(driving->isDriving);
  EXPECT_EQ(driving->car.get(), garage().summonedCar.get());
  EXPECT_FALSE(garage().garagePanel->activeSelf());
  auto* paint = garage().summonedCar->GetComponentInChildren<MeshRenderer>();
  // The colour is checked on the clone's first mesh renderer.
  EXPECT_EQ(paint->material.color, picked);
  // Summoning while driving does nothing; after leaving, a new summon replaces the car.
  GameObject* first_car = garage().summonedCar.get();
  garage().SummonCar();
  EXPECT_EQ(garage().summonedCar.get(), first_car);
  // He has to leave the car first, since SummonCar is ignored while he drives.
  driving->ExitCar();
  Frames(2);
  garage().SummonCar();
  Frames(2);
  // The old pointer is only compared, never dereferenced, because its car may be gone by now.
  EXPECT_NE(garage().summonedCar.get(), first_car);
  // Count skips objects waiting for destruction, so one match means the first clone was removed
  // and not merely left behind.
  EXPECT_EQ(Count("GarageCar0(Clone)"), 1);
}

TEST_F(GarageTest, TheVolumeOpensThePanelOnlyOnFoot) {
  rig.hero->transform().SetPosition(Vec3{-40, 0, 0});
  // Transform and physics body are moved to the same point, so that neither keeps the old position
  // when the frames run.
  body().SetPosition(Vec3{-40, 0, 0});
  Frames(3);
  EXPECT_TRUE(garage().garagePanel->activeSelf());
  rig.hero->transform().SetPosition(Vec3{0, 0, 0});
  body().SetPosition(Vec3{0, 0, 0});
  Frames(3);
  EXPECT_FALSE(garage().garagePanel->activeSelf());
  // Driving into the volume opens nothing.
  driving->car = car;
  // He takes the wheel before the car moves, so he reaches the volume as a driver. The panel was
  // closed by the walk out above, so an open one here could only come from this entry.
  driving->EnterCar();
  car->transform().SetPosition(Vec3{-40, 0.76f, 0});
  car->GetComponent<Rigidbody>()->SetPosition(Vec3{-40, 0.76f, 0});
  Frames(3);
  EXPECT_FALSE(garage().garagePanel->activeSelf());
}

}  // namespace
}  // namespace gw::test
