#pragma once

// The shop screen of the main menu: three tabs, "Orbs" (orbs to money at 15 money per
// orb), "Shards" (two orbs per shard) and "Free (Daily)" (the free rewards). The
// larger offer of each kind adds a 20 % bonus. Each offer button is usable exactly
// when the player has its cost in orbs (checked when a tab is shown); a press that can
// no longer be paid only disables its button.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class Button;
class Image;
class PlayerInventory;
class Text;

class ShopPanel : public Behaviour {
 public:
  static inline ShopPanel* instance = nullptr;

  // The tab objects: 1 Orbes, 2 Shards, 3 FreeAds.
  Ref<GameObject> Orbes, Shards, FreeAds;
  // The tab buttons' images and texts, indexed by tab number (entry 0 unused).
  std::vector<Ref<Image>> menuButtonImg;
  std::vector<Ref<Text>> menuButtonText;
  Sprite categoryButtonOn, categoryButtonOff;
  Color selectedColor = Color::white(), nonSelectedColor = Color{0.6f, 0.6f, 0.6f, 1.f};
  Color textColorOn = Color::white(), textColorOff = Color{0.8f, 0.8f, 0.8f, 1.f};

  // The money offers (filled by InitDineros) and their widgets.
  std::vector<Ref<Button>> DinerosPurchaseButton;
  std::vector<int> DinerosPurchaseCost;
  std::vector<float> DinerosPurchaseBonus;
  std::vector<int> DinerosPurchaseAmount;
  std::vector<Ref<Text>> DinerosCostText, DinerosBonusText, DinerosAmountText;
  // The shard offers (filled by InitOrbsToShards) and their widgets.
  std::vector<Ref<Button>> OrbsToShardsPurchaseButton;
  std::vector<int> OrbsToShardsPurchaseCost;
  std::vector<float> OrbsToShardsPurchaseBonus;
  std::vector<int> OrbsToShardsPurchaseAmount;
  std::vector<Ref<Text>> OrbsToShardsCostText, OrbsToShardsBonusText, OrbsToShardsAmountText;

  // Becomes the single instance unless one exists.
  void Awake() override;
  void OnDestroy() override;
  // Fills the offers and shows the first tab.
  void OnEnable() override;

  void ShowPanel(int ID);
  void InitDineros();
  void InitOrbsToShards();
  void CheckMenuButtons(int ID);
  void SetButtonTexts();
  void CheckDinerosButtons();
  void PurchaseDinerosButton(int buttonID);
  void PurchaseOrbsToShardsButton(int buttonID);

  // rounded((bonus + 1) × cost × 15) and rounded(cost × 0.5 × (bonus + 1)), single
  // precision, halves to even.
  [[nodiscard]] static int DinerosAmount(int cost, float bonus) noexcept;
  [[nodiscard]] static int ShardsAmount(int cost, float bonus) noexcept;

 private:
  bool Purchase(int buttonID, const std::vector<int>& cost, const std::vector<int>& amount,
                const std::vector<Ref<Button>>& buttons, std::int32_t PlayerInventory::*currency);
  void FillTexts(const std::vector<int>& cost, const std::vector<float>& bonus,
                 const std::vector<int>& amount, std::vector<Ref<Text>>& costText,
                 std::vector<Ref<Text>>& bonusText, std::vector<Ref<Text>>& amountText);
};

// The title panel's quit button.
class TitlePanel : public Behaviour {
 public:
  Ref<Button> ExitButton;
  // Quits the application.
  void ExitGame();
};

}  // namespace gw
