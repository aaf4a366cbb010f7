/*
 * Runs the garage panel from listing cars to buying, painting and summoning them. ChargeCarList
 * pairs rows with carList by index and computes the prices that SelectedCar shows and PurchaseCar
 * charges. selectedCarID and purchaseWithOrbs carry the player's choices between the separate
 * button calls, so a row and a currency must be chosen before a purchase is confirmed. The
 * picker's methods all end in ChangeImageColor, whose colour SummonCar puts on the prefab before
 * it creates the car and hands it to the driving mode.
 */
#include "vehicles/garage_system.hpp"

#include <cmath>
#include <string>

#include "core/contracts/garage.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_access.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"
#include "vehicles/car_color.hpp"
#include "vehicles/garage_car_item.hpp"
#include "vehicles/modo_conduccion.hpp"

namespace gw {
void GarageSystem::Awake() {
  instance = this;
  Garage& garage = Garage::Of(world());
  // Both callbacks look the instance up at call time, so after OnDestroy they answer 0 and null
  // instead of using a destroyed garage.
  garage.carCount = [] {
    return GarageSystem::instance ? static_cast<int>(GarageSystem::instance->carList.size()) : 0;
  };
  garage.carPurchased = [](int i) -> bool* {
    GarageSystem* g = GarageSystem::instance;
    if (!g || i < 0 || i >= static_cast<int>(g->carList.size())) return nullptr;
    // The pointer leads into carList itself, so a write changes ownership directly; it must not be
    // kept across a change in the vector's size.
    return &g->carList[static_cast<std::size_t>(i)].purchased;
  };
}

void GarageSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GarageSystem::Start() {
  // Rows are made only for an empty container, so children placed there beforehand are used as
  // they are.
  if (content && content->transform().childCount() == 0 && carItemListPrefab) {
    for (std::size_t i = 0; i < carList.size(); ++i) {
      GameObject& row = scene().Instantiate(*carItemListPrefab, &content->transform());
      row.name = "Car " + std::to_string(i);
      row.SetActive(true);
    }
  }
  ChargeCarList();
}

std::vector<GarageCarItem*> GarageSystem::Rows() const {
  std::vector<GarageCarItem*> out;
  if (!content) return out;
  // Children awaiting destruction or without a GarageCarItem are skipped, so an index in the
  // result can differ from the child's index.
  for (GameObject* child : content->transform().children())
    if (!child->destroyPending())
      if (auto* row = child->GetComponent<GarageCarItem>()) out.push_back(row);
  return out;
}

int GarageSystem::DinerosCost(int row) const {
  // With the default settings row 0 costs 4000 and row 2 costs 1.5² × 4000 = 9000.
  const float x = std::pow(increment, static_cast<float>(row));
  return RoundToInt(x * static_cast<float>(dinerosBasePrice));
}

int GarageSystem::OrbsCost(int row) const {
  const float x = std::pow(increment, static_cast<float>(row));
  // The division comes before the rounding, so the orbs price does not start from an already
  // rounded money price: row 2 gives 9000 ÷ 340 ≈ 26.47, hence 26.
  return RoundToInt(x * static_cast<float>(dinerosBasePrice) / static_cast<float>(orbsDivider));
}

void GarageSystem::ChargeCarList() {
  // Every refresh drops the earlier selection; the SelectedCar call at the end then brings the
  // buttons and the selector in line with row 0.
  selectedCarID = 0;
  const auto rows = Rows();
  // Stops at the shorter of the two lists, so surplus rows keep their old content and surplus cars
  // get no prices here.
  for (std::size_t i = 0; i < rows.size() && i < carList.size(); ++i) {
    GarageCarItem& row = *rows[i];
    CarData& data = carList[i];
    // The ID is the index into carList; tapping the row sends it back to SelectedCar.
    row.ID = static_cast<int>(i);
    RechargeBG(&row, row.ID);
    if (row.carIcon) row.carIcon->sprite = data.carIcon;
    // Brand, model and speed are read from the prefab, so no car has to be created for the list.
    // Without a controller the texts are empty and the bar stands at its minimum of 25.
    const CarController* controller =
        data.carPrefab ? data.carPrefab->GetComponent<CarController>() : nullptr;
    menu::SetText(row.marcaText, controller ? controller->Marca : "");
    menu::SetText(row.modeloText, controller ? controller->Modelo : "");
    if (row.speedSlider) {
      row.speedSlider->SetMinValue(25);
      row.speedSlider->SetMaxValue(100);
      row.speedSlider->SetValueWithoutNotify(controller ? controller->topSpeed : 25);
    }
    // Prices are stored before SelectedCar runs below, since it reads them for the labels and the
    // affordability checks.
    data.dinerosCost = DinerosCost(row.ID);
    data.orbsCost = OrbsCost(row.ID);
  }
  // The roll goes through ChangeImageColor, which sets customColor, so a car summoned afterwards
  // takes the rolled colour even if the player never opens the picker.
  RandomColor();
  SelectedCar(selectedCarID);
}

bool GarageSystem::canPurchaseCar(int cost, bool orbs) const {
  const PlayerInventory* p = PlayerInventory::Current();
  // Having exactly the price is enough; without a current inventory nothing can be bought.
  return p && (orbs ? p->Orbes : p->Dineros) >= cost;
}

void GarageSystem::RechargeBG(GarageCarItem* row, int ID) {
  if (!row) {
    // Without a row, the one at selectedCarID is coloured while ID still picks the car whose
    // ownership is read, so the two should match, as they do in PurchaseCar.
    const auto rows = Rows();
    if (selectedCarID < 0 || selectedCarID >= static_cast<int>(rows.size())) return;
    row = rows[static_cast<std::size_t>(selectedCarID)];
  }
  if (!row->backGround || ID < 0 || ID >= static_cast<int>(carList.size())) return;
  row->backGround->color =
      carList[static_cast<std::size_t>(ID)].purchased ? purchasedColor : notPurchasedColor;
}

void GarageSystem::SelectedCar(int ID) {
  menu::PlayClip(&InventarioAudio::button);
  // An ID outside the list leaves the previous selection and its buttons untouched.
  if (ID < 0 || ID >= static_cast<int>(carList.size())) return;
  selectedCarID = ID;
  // A confirmation left open would buy the newly selected car at the old price.
  menu::Show(confirmPurchasePanel, false);
  const CarData& data = carList[static_cast<std::size_t>(ID)];
  // An owned car offers summoning and painting, one not yet owned offers only the purchase
  // buttons.
  menu::Show(summonCarButtonPanel, data.purchased);
  menu::Show(colorPickerButtonPanel, data.purchased);
  menu::Show(purchaseButtonPanel, !data.purchased);
  const std::string& culture = world().app().cultureName;
  if (!data.purchased) {
    menu::SetText(OrbesPurchaseText, FormatNumber(data.orbsCost, "#,###", culture));
    menu::SetText(DinerosPurchaseText, FormatNumber(data.dinerosCost, "#,###", culture));
    // Each currency is judged by itself, so one button can be usable while the other is greyed by
    // its colour.
    const bool orbs = canPurchaseCar(data.orbsCost, true);
    const bool money = canPurchaseCar(data.dinerosCost, false);
    if (OrbesPurchaseButton) {
      OrbesPurchaseButton->interactable = orbs;
      if (OrbesPurchaseButton->targetGraphic)
        OrbesPurchaseButton->targetGraphic->color = orbs ? canPurchaseColor : cantPurchaseColor;
    }
    if (DinerosPurchaseButton) {
      DinerosPurchaseButton->interactable = money;
      if (DinerosPurchaseButton->targetGraphic)
        DinerosPurchaseButton->targetGraphic->color = money ? canPurchaseColor : cantPurchaseColor;
    }
  } else {
    menu::SetText(summonCarText, Translate::Text(Translate::_garage_Select));
    if (colorPickerButton) {
      colorPickerButton->interactable = data.canRecolor;
      if (colorPickerButton->targetGraphic)
        colorPickerButton->targetGraphic->color =
            data.canRecolor ? colorCanRecolor : colorNoRecolor;
    }
    menu::SetText(colorPickerText, Translate::Text(Translate::_garage_carColor));
  }
  SetSelector();
}

void GarageSystem::SetSelector() {
  for (GarageCarItem* row : Rows())
    if (row->selector) row->selector->SetActive(row->ID == selectedCarID);
}

void GarageSystem::PurchaseWithOrbs(bool value) {
  // The currency must be stored before the confirmation opens, because ShowConfirmPurchase picks
  // the price and icon by it and PurchaseCar charges by it.
  purchaseWithOrbs = value;
  ShowConfirmPurchase(true);
}

void GarageSystem::ShowConfirmPurchase(bool value) {
  if (value) {
    menu::PlayClip(&InventarioAudio::button);
    // The price is copied from the label that SelectedCar filled for the current car, so the
    // confirmation shows the same formatted number as the button.
    const Ref<Text>& price = purchaseWithOrbs ? OrbesPurchaseText : DinerosPurchaseText;
    menu::SetText(confirmCostText, price ? price->text : "");
    if (confirmPurchaseIcon)
      confirmPurchaseIcon->sprite = purchaseWithOrbs ? orbesIcon : dinerosIcon;
    menu::SetText(confirmPurchaseText, Translate::Text(Translate::_accept));
    menu::SetText(cancelPurchaseText, Translate::Text(Translate::_cancel));
  } else {
    menu::PlayClip(&InventarioAudio::error);
  }
  menu::Show(confirmPurchasePanel, value);
}

void GarageSystem::PurchaseCar() {
  PlayerInventory* p = PlayerInventory::Current();
  // Without an inventory or a valid selection nothing happens, and the confirmation stays as it
  // is.
  if (selectedCarID < 0 || selectedCarID >= static_cast<int>(carList.size()) || !p) return;
  CarData& data = carList[static_cast<std::size_t>(selectedCarID)];
  const int cost = purchaseWithOrbs ? data.orbsCost : data.dinerosCost;
  // The balance may have changed since the confirmation opened; a car is bought once.
  if (data.purchased || !canPurchaseCar(cost, purchaseWithOrbs)) {
    menu::PlayClip(&InventarioAudio::error);
    menu::Show(confirmPurchasePanel, false);
    return;
  }
  menu::PlayClip(&InventarioAudio::comprar);
  // Ownership is set before the refreshes below, which read it to colour the row and to swap the
  // purchase buttons for the summon and colour ones.
  data.purchased = true;
  // The price is passed as a negative amount to the chosen currency, so the other balance stays
  // unchanged.
  if (purchaseWithOrbs)
    p->AddOrbes(-static_cast<std::int64_t>(cost));
  else
    p->AddDineros(-static_cast<std::int64_t>(cost));
  RechargeBG(nullptr, selectedCarID);
  // The selection is run again after the payment, so the panel is rebuilt from the new state.
  SelectedCar(selectedCarID);
  menu::Show(confirmPurchasePanel, false);
  // The counters show the new balance; the refresh also requests the save.
  if (MenuManager* menu = MenuManager::instance)
    menu->CheckMoney(!purchaseWithOrbs, purchaseWithOrbs, false);
}

void GarageSystem::SummonCar() {
  menu::PlayClip(&InventarioAudio::button);
  ModoConduccion* driving = ModoConduccion::instance;
  // A second car cannot be summoned from the wheel; the hero has to get out first.
  if (driving && driving->isDriving) return;
  if (!carSpawner || selectedCarID < 0 || selectedCarID >= static_cast<int>(carList.size())) return;
  CarData& data = carList[static_cast<std::size_t>(selectedCarID)];
  if (!data.carPrefab) return;
  const Vec3 at = carSpawner->transform().position();
  const Quat rot = carSpawner->transform().rotation();
  // A cast of no length is an overlap of the box.
  for (Collider* c : Physics::Of(world()).OverlapBox(at, Vec3{2, 2, 2}, rot, obstaclesLayer.value))
    if (c) {
      // A hit on any collider leads to the root, so the whole object is removed and not just the
      // part. Several colliders can share a root, and the pending check keeps it from being
      // destroyed once for each. A root tagged "Player" stays.
      GameObject& root = c->transform().root().gameObject();
      if (!root.destroyPending() && !root.CompareTag("Player")) scene().Destroy(root);
    }
  // The previously summoned car goes wherever it now stands, so the garage keeps one summoned car
  // at a time.
  if (summonedCar) scene().Destroy(*summonedCar);
  // The colour is written to the prefab before Instantiate so that the new car starts with it; the
  // prefab keeps this colour afterwards.
  if (colorPicker.customColor)
    if (auto* paint = data.carPrefab->GetComponentInChildren<CarColor>(true)) {
      paint->customColor = colorPicker.pickedColor;
      paint->pickedCustomColor = true;
    }
  GameObject& car = scene().Instantiate(*data.carPrefab, at, rot);
  car.SetActive(true);
  summonedCar = car;
  if (driving) {
    // EnterCar works on the driving mode's current car, so the new one must be set before the
    // call.
    driving->car = car;
    driving->EnterCar();
  }
  ShowGaragePanel(false);
}

void GarageSystem::ShowGaragePanel(bool value) {
  // The list is refreshed before the panel is shown. On closing, the confirmation and the picker
  // are hidden too, so neither is still open at the next visit.
  if (value) {
    menu::SetText(titleText, Translate::Text(Translate::_garage_Title));
    ChargeCarList();
  } else {
    menu::Show(confirmPurchasePanel, false);
    menu::Show(colorPicker.panel, false);
  }
  menu::Show(garagePanel, value);
}

void GarageSystem::ShowColorPickerPanel(bool value) {
  if (value) {
    menu::SetText(colorPicker.selectColorText, Translate::Text(Translate::_garage_selectColor));
    menu::SetText(colorPicker.randomColorText, Translate::Text(Translate::_garage_randomColor));
  }
  menu::Show(colorPicker.panel, value);
}

void GarageSystem::RandomColor() {
  Random& random = world().random();
  colorPicker.hue = random.Range(0.f, 1.f);
  // The sliders are moved without notifying, so the colour is computed once, after all three
  // components have been rolled.
  if (colorPicker.hueSld) colorPicker.hueSld->SetValueWithoutNotify(colorPicker.hue);
  colorPicker.saturation = random.Range(0.f, 1.f);
  if (colorPicker.saturationSld)
    colorPicker.saturationSld->SetValueWithoutNotify(colorPicker.saturation);
  colorPicker.value = random.Range(0.f, 1.f);
  if (colorPicker.valueSld) colorPicker.valueSld->SetValueWithoutNotify(colorPicker.value);
  ChangeImageColor();
}

void GarageSystem::ChangeImageColor() {
  colorPicker.pickedColor =
      ColorFromHSV(colorPicker.hue, colorPicker.saturation, colorPicker.value);
  if (colorPicker.colorImg) colorPicker.colorImg->color = colorPicker.pickedColor;
  // Any computed colour, rolled or chosen by slider, counts as custom from here on.
  colorPicker.customColor = true;
}

void GarageSystem::ChangeHUE(float h) {
  colorPicker.hue = h;
  // The background shows the hue at full saturation and value, independent of the other two
  // sliders.
  if (colorPicker.saturationBG) colorPicker.saturationBG->color = ColorFromHSV(h, 1, 1);
  ChangeImageColor();
}

void GarageSystem::ChangeSaturation(float s) {
  colorPicker.saturation = s;
  ChangeImageColor();
}

void GarageSystem::ChangeValue(float v) {
  colorPicker.value = v;
  ChangeImageColor();
}

}  // namespace gw
