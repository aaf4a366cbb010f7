#pragma once

// One skin card of the skins screen: the skin's picture, its price in shards (buy, or
// upgrade to the next tier, after a confirmation), its tier as coloured stars, its two
// bonuses and the button that wears it.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class SkinPrefab : public Behaviour {
 public:
  int modelID = 0;
  int skinID = 0;
  int ShardsCost = 0;
  Ref<Image> image;
  Ref<VerticalLayoutGroup> buttonsVLG;
  Ref<Text> FragsText;
  Ref<Button> FragsButton;
  Ref<GameObject> FragsGO;
  Ref<Text> EquipText;
  Ref<Button> EquipButton;
  Ref<GameObject> EquipGO;
  Ref<Image> FrameImg;
  Color lockedFrameColor;
  // One colour per tier (index clamped to the last entry).
  std::vector<Color> frameColor;
  Ref<GameObject> showBonusIcon;
  Ref<RectTransform> upgradePanel;
  Ref<Text> upgradeText;
  Ref<GameObject> qualityPanel;
  // One star per tier; the count is the maximum tier.
  std::vector<Ref<Image>> star;
  std::vector<Ref<Text>> bonusTMP;
  Ref<GameObject> confirmPanel;
  Ref<Text> confirmButtonText, cancelButtonText;
  Vec2 upgradeV2{230, 90};
  bool isStatsDisplay = false;
  Quat startBonusIconRot{1, 0, 0, 0};

  void Awake() override;
  // Refreshes everything the card shows from the player state.
  void CheckSkins();
  void ShowConfirmPanel(bool value);
  void BuySkin();
  void EquipSkin();
  // reset: back to the closed look; otherwise toggles the bonus details.
  void StatsButton(bool reset);

  // The card's bonus text for a type at a tier ("+ 20 Max Health", "+6% Pistol").
  [[nodiscard]] static std::string BonusText(int type, int tier, std::string_view culture);
};

}  // namespace gw
