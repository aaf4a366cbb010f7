#pragma once

// The garage: a list of cars bought with money or orbs (car i costs 4000 × 1.5^i
// money, or that ÷ 340 in orbs), recoloured with a colour picker and summoned to the
// spawn point with the hero at the wheel. Each opening refreshes the list, rolls a
// new preview colour and selects row 0. A confirmed purchase checks again that the
// car is not owned and that the chosen currency still covers it; the confirmation
// closes when another row is selected or the panel closes.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class GarageCarItem;

class GarageSystem : public Behaviour {
 public:
  static inline GarageSystem* instance = nullptr;

  struct CarData {
    Ref<GameObject> carPrefab;
    Sprite carIcon;
    int dinerosCost = 0;
    int orbsCost = 0;
    bool canRecolor = true;
    // Saved in the record as "carPurchased".
    bool purchased = false;
  };

  struct ColorPicker {
    // Summoned cars take pickedColor.
    bool customColor = false;
    Ref<GameObject> panel;
    Ref<Image> colorImg;
    Color pickedColor;
    Ref<Slider> hueSld, saturationSld, valueSld;
    float hue = 0, saturation = 0, value = 0;
    Ref<Image> saturationBG;
    Ref<Text> selectColorText, randomColorText;
  };

  std::vector<CarData> carList;
  int dinerosBasePrice = 4000;
  float increment = 1.5f;
  int orbsDivider = 340;
  int selectedCarID = 0;
  Ref<GameObject> summonedCar;
  Ref<GameObject> carSpawner;
  LayerMask obstaclesLayer;
  Ref<GameObject> garagePanel;
  Ref<Text> titleText;
  Ref<GameObject> content;
  Ref<GameObject> carItemListPrefab;
  bool purchaseWithOrbs = false;
  Ref<Image> confirmPurchaseIcon;
  Sprite dinerosIcon, orbesIcon;
  Color purchasedColor, notPurchasedColor;
  Color canPurchaseColor, cantPurchaseColor;
  Color colorCanRecolor, colorNoRecolor;
  Ref<GameObject> summonCarButtonPanel, purchaseButtonPanel, confirmPurchasePanel,
      colorPickerButtonPanel;
  Ref<Button> DinerosPurchaseButton, OrbesPurchaseButton, colorPickerButton;
  Ref<Text> summonCarText, colorPickerText, DinerosPurchaseText, OrbesPurchaseText, confirmCostText,
      confirmPurchaseText, cancelPurchaseText;
  ColorPicker colorPicker;

  // Becomes the single instance and fills the save record's car links.
  void Awake() override;
  // Makes one row per car (unless the list has rows already), then refreshes.
  void Start() override;
  void OnDestroy() override;

  void ChargeCarList();
  void SelectedCar(int ID);
  void PurchaseWithOrbs(bool value);
  void ShowConfirmPurchase(bool value);
  void PurchaseCar();
  void SummonCar();
  void ShowGaragePanel(bool value);
  void ShowColorPickerPanel(bool value);
  void RandomColor();
  void ChangeImageColor();
  void ChangeHUE(float h);
  void ChangeSaturation(float s);
  void ChangeValue(float v);
  [[nodiscard]] bool canPurchaseCar(int cost, bool orbs) const;
  void SetSelector();
  // Row's background: purchasedColor or notPurchasedColor (no row: the selected one).
  void RechargeBG(GarageCarItem* row, int ID);

  // The money and orbs prices of row i (single precision, halves to even).
  [[nodiscard]] int DinerosCost(int row) const;
  [[nodiscard]] int OrbsCost(int row) const;
  // The rows of the list, in order.
  [[nodiscard]] std::vector<GarageCarItem*> Rows() const;

 private:
  bool rowsMade_ = false;
};

}  // namespace gw
