#pragma once

// The table panel's widgets and the values shared by every production table (scene
// data): hours a table holds per tier, upgrade hours and video reductions per target
// tier, icons per table and colours per tier.

#include <vector>

#include "platform/game_object.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

// The frame of the table interface with the table's name and tier badge.
struct GeneralPanel {
  Ref<GameObject> panel;
  Ref<GameObject> tierBG;
  Ref<Text> nameText;
  Ref<Text> tierText;
};

// The fill state of a bought table and its collect button.
struct ProductionPanel {
  Ref<GameObject> panel;
  Ref<Text> productionText;
  Ref<Text> productionAmountText;
  Ref<Text> productionFilledText;
  Ref<Text> collectText;
  Ref<Slider> slider;
  Ref<Button> button;
  Ref<Image> iconImg;
  Ref<Image> iconMaxImg;
};

// The offer of a locked table.
struct UnlockPanel {
  Ref<GameObject> panel;
  Ref<Text> productionText;
  Ref<Text> productionAmountText;
  Ref<Text> unlockCostText;
  Ref<Text> unlockCostAmountText;
  Ref<Text> unlockText;
  Ref<Image> iconImg;
  Ref<Button> button;
};

// The offer of the next tier.
struct UpgradePanel {
  Ref<GameObject> panel;
  Ref<Text> nextTierText;
  Ref<Text> nextTierProdText;
  Ref<Text> nextTierCostText;
  Ref<Text> nextTierTimeText;
  Ref<Text> nextTierUpgradeText;
  Ref<Image> iconImg;
  Ref<Button> upgradeButton;
};

// A running upgrade: hours left, the orb price of finishing now, the video reduction.
struct UpgradingPanel {
  Ref<GameObject> panel;
  Ref<Text> remainingText;
  Ref<Text> orbCostText;
  Ref<Text> timePerAdText;
  Ref<Text> FinishText;
  Ref<Text> ReduceTimeText;
  Ref<Button> finishNowButton;
};

// What a collection gave.
struct ClaimPanel {
  Ref<GameObject> panel;
  Ref<Text> titleText;
  Ref<Text> rewardText;
  Ref<Text> acceptText;
  Ref<Image> icon;
};

struct SharedVariablesMesa {
  GeneralPanel generalPanel;
  ProductionPanel productionPanel;
  UnlockPanel unlockPanel;
  UpgradePanel upgradePanel;
  UpgradingPanel upgradingPanel;
  ClaimPanel claimPanel;
  // Hours of production a table holds, per tier 0..5.
  std::vector<int> maxAccumulatedHours;
  // Hours an upgrade to tier t takes, read at t = 1..5.
  std::vector<int> UpgradeHours;
  // Hours one rewarded video removes from an upgrade to tier t, read at t = 1..5.
  std::vector<int> hoursPerAdd;
  // Kept for the scene; no rule reads it.
  std::vector<int> OrbCostFinishUpgrade;
  // Per table index; icon[0], the orb, is also the price icon of locked tables.
  std::vector<Sprite> icon;
  // Per tier 0..5.
  std::vector<Color> tierColor;
};

}  // namespace gw
