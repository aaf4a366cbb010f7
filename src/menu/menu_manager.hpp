#pragma once

// The main menu (the kit's inventory screen, extended): six panels switched by a row
// of buttons, a play button and the three currency counters. CheckMoney, the
// currency display refresh, follows every currency change anywhere in the game.

#include <cstdint>
#include <string>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class MenuManager : public Behaviour {
 public:
  // The single instance; set when the object is created.
  static inline MenuManager* instance = nullptr;

  // Panel numbers (the buttons' ShowPanel arguments).
  enum PanelId : int {
    kEquipment = 0,  // weapons and equip slots
    kSkins = 1,      // hero models and skins
    kQuests = 2,     // missions and their reward bars
    kOptions = 3,    // settings
    kDaily = 4,      // daily tasks and free rewards
    kShop = 5,       // the shop
  };

  // The one-time repair of negative money is done (kept in the save record).
  bool fixedNegativeDineros = false;
  // The panel shown; the daily tasks when the menu is made.
  int panelID = kDaily;

  Sprite menuButtonSprite, menuButtonSelectedSprite;
  Ref<Image> EquipmentButtonImg, SkinsButtonImg, QuestsButtonImg, OptionsButtonImg, DailyButtonImg,
      ShopButtonImg, PlayButtonImg;
  Ref<Text> equipmentTMP, skinsTMP, questsTMP, optionsTMP, dailyTMP, shopTMP, playTMP;
  Ref<GameObject> equipment, skins, quests, options, daily, shop;
  Ref<Text> DinerosText, OrbesText, FragsText;

  // Becomes the single instance (panelID = 4), answers the menu contract (the
  // record's flag, the counter refresh, the panel to open), and refreshes the
  // counters after every load of the save record.
  void Awake() override;
  // The menu opened: counters, button labels, the panel last shown.
  void OnEnable() override;
  void OnDestroy() override;

  // Refreshes the chosen counters, repairs negative money (the text of this refresh
  // still shows it), and requests the debounced save whatever the flags.
  void CheckMoney(bool dineros, bool orbes, bool shards);
  // Shows panel ID and marks its button selected.
  void ShowPanel(int ID);
  // The panel buttons' click sound.
  void PlayMenuButtonSound();
  // Aiming off, the equipment panel selected, the menu opened.
  void OpenEquipment();

  // The menu's open input (the play screen's menu button, the play button): plays
  // openInventory or closeInventory, then opens or closes the menu.
  void OnMenuInput();

  // A counter's text: above 999999999 the millions (value ÷ 1000000) with " M",
  // otherwise the whole value; both grouped with the culture's separators.
  [[nodiscard]] static std::string FormatCounter(std::int32_t value, std::string_view culture);
  // The three counter texts only (no repair, no save): after a load.
  void RefreshCounters();

 private:
  // Listens to the item manager's loads once it exists (the hero may be made after
  // the menu).
  void ListenForLoads();
  std::uint32_t loadListener_ = 0;
};

}  // namespace gw
