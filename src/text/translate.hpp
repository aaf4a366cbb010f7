#pragma once

// Every text the game shows, in ten languages, and the choice of one language at
// start. A caller shows Translate::Text(Translate::_key) (or _key[Translate::ID]) at
// the moment it sets a label; the index never changes after start, so nothing needs
// to refresh a text later.

#include <array>
#include <span>
#include <string_view>

#include "platform/behaviour.hpp"

namespace gw {

// The language indexes of a text entry. Japanese and Chinese texts exist, but the
// language choice never selects them (those devices get English).
enum LanguageIndex : int {
  kEnglish = 0,
  kSpanish = 1,
  kGerman = 2,
  kFrench = 3,
  kJapanese = 4,
  kRussian = 5,
  kPortugueseBrazil = 6,
  kItalian = 7,
  kChinese = 8,
  kPolish = 9,
};
inline constexpr int kLanguageCount = 10;

// One text per language index. Texts are used exactly as stored: a trailing space
// belongs to the text, "<br>" is the rich-text line break, {0} and {1} are filled
// by the caller.
using TextEntry = std::array<std::string_view, kLanguageCount>;

class Translate : public Behaviour {
 public:
  // The single instance; set by the first Translate to wake, cleared when it goes.
  static inline Translate* instance = nullptr;
  // The current language index, 0..9 (see LanguageIndex); chosen by GetLanguageID.
  static inline int ID = kEnglish;

  // Becomes the single instance unless one exists (then destroys its own object);
  // chooses the language either way, so ID is set before any other first frame.
  void Awake() override;
  void OnDestroy() override;

  // Sets ID from the device's system language and culture name.
  void GetLanguageID();
  // French 3, German 2, Italian 7, Polish 9, Russian 5, Spanish 1, anything else 0;
  // a 0 becomes 6 (Portuguese, Brazil) when the culture name is exactly "pt-BR".
  [[nodiscard]] static int LanguageIdFor(std::string_view systemLanguage,
                                         std::string_view cultureName) noexcept;
  // The key's text in the current language (English if ID is out of range).
  [[nodiscard]] static std::string_view Text(const TextEntry& key) noexcept;

  // For tools and tests: every key in table order with its entry, and lookup by the
  // key's name ("_loading"); Find gives null for an unknown name.
  struct Key {
    std::string_view name;
    const TextEntry* texts;
  };
  [[nodiscard]] static std::span<const Key> Keys() noexcept;
  [[nodiscard]] static const TextEntry* Find(std::string_view name) noexcept;

  // The text keys, in table order; each entry is indexed by LanguageIndex. The
  // tables live in translate_tables.cpp.
  // Loading screen.
  static const TextEntry _loading;
  static const TextEntry _loaded;

  // Main menu tabs.
  static const TextEntry _menuEquip;
  static const TextEntry _menuSkins;
  static const TextEntry _menuQuests;
  static const TextEntry _menuOptions;
  static const TextEntry _menuDaily;
  static const TextEntry _menuShop;
  static const TextEntry _menuPlay;

  // Defeat panel.
  static const TextEntry _title;
  static const TextEntry _desc;
  static const TextEntry _alertRevive;
  static const TextEntry _hospital;
  static const TextEntry _revive;

  // Daily tasks.
  static const TextEntry _taskCofre;
  static const TextEntry _taskMission;

  // Mission kinds, their goals and the mission panels.
  static const TextEntry _eliminarQuest;
  static const TextEntry _recogerQuest;
  static const TextEntry _transporteQuest;
  static const TextEntry _carreraQuest;
  static const TextEntry _eliminarDesc;
  static const TextEntry _recogerDesc;
  static const TextEntry _transporteDesc;
  static const TextEntry _carreraDesc;
  static const TextEntry _reward;
  static const TextEntry _accept;
  static const TextEntry _decline;
  static const TextEntry _alertQuest;
  static const TextEntry _cancel;
  static const TextEntry _misionComplete;
  static const TextEntry _claim;
  static const TextEntry _claimDoble;
  static const TextEntry _yourReward;
  static const TextEntry _questTransTake;
  static const TextEntry _questTransDeliver;
  static const TextEntry _checkPoints;
  static const TextEntry _questFailTitle;
  static const TextEntry _questFailDesc;
  static const TextEntry _addTime;
  static const TextEntry _completed;
  static const TextEntry _claimed;

  // Equipment screen.
  static const TextEntry _equipment;
  static const TextEntry _unequip;
  static const TextEntry _equip;
  static const TextEntry _equiped;
  static const TextEntry _ammoCounter;

  // Teleport button.
  static const TextEntry _teleportButton;

  // Settings screen.
  static const TextEntry _fxStr;
  static const TextEntry _bgmStr;
  static const TextEntry _camviewStr;
  static const TextEntry _camsensStr;
  static const TextEntry _aimsensStr;
  static const TextEntry _muted;
  static const TextEntry _camDistNear;
  static const TextEntry _camDistAvg;
  static const TextEntry _camDistLong;
  static const TextEntry _camDistHighest;

  // Production tables.
  // Keeps the game's key name, though C++ reserves names of a leading underscore and
  // a capital; GCC and Clang accept it and nothing else defines it.
  static const TextEntry _ClaimTable;
  static const TextEntry _orbTable;
  static const TextEntry _dinerosTable;
  static const TextEntry _workbench;

  // Ammunition.
  static const TextEntry _pistol;
  static const TextEntry _smg;
  static const TextEntry _rifle;
  static const TextEntry _shotgun;
  static const TextEntry _sniper;
  static const TextEntry _rocket;

  // Table stations: buying, producing, upgrading.
  static const TextEntry _unlockProduction;
  static const TextEntry _unlockCost;
  static const TextEntry _unlock;
  static const TextEntry _production;
  static const TextEntry _collect;
  static const TextEntry _nextTier;
  static const TextEntry _upgrade;
  static const TextEntry _remaining;
  static const TextEntry _finish;
  static const TextEntry _reduceTime;

  // Quit prompt.
  static const TextEntry _exitGame;
  static const TextEntry _continueGame;

  // Teleport refusal and its reasons.
  static const TextEntry _cannotTp;
  static const TextEntry _reasonGrounded;
  static const TextEntry _reasonDriving;
  static const TextEntry _reasonWanted;

  // Chests.
  static const TextEntry _lootedCommonChest;
  static const TextEntry _lootedRareChest;
  static const TextEntry _lootedEpicChest;

  // Rewarded videos and daily free rewards.
  static const TextEntry _viewAd;
  static const TextEntry _remainingResetTime;

  // Shop.
  static const TextEntry _plusShop;
  static const TextEntry _bestShop;
  static const TextEntry _bonusShop;
  static const TextEntry _extraShop;
  static const TextEntry _shopMenu_orb;
  static const TextEntry _shopMenu_packs;
  static const TextEntry _shopMenu_free;

  // Skin bonuses.
  static const TextEntry _bonusHealth;
  static const TextEntry _bonusMelee;
  static const TextEntry _bonusPistol;
  static const TextEntry _bonusSMG;
  static const TextEntry _bonusAssault;
  static const TextEntry _bonusMinigun;
  static const TextEntry _bonusShotgun;
  static const TextEntry _bonusSniper;
  static const TextEntry _bonusRocket;
  static const TextEntry _bonusUnlock;
  static const TextEntry _bonusCurrent;
  static const TextEntry _bonusMaxed;

  // Health display.
  static const TextEntry _healthDead;

  // Rating prompt.
  static const TextEntry _ratingPanelTitle;
  static const TextEntry _ratingPanelDescription;
  static const TextEntry _ratingPanelRateNow;
  static const TextEntry _ratingPanelRateLater;

  // Garage.
  static const TextEntry _garage_Title;
  static const TextEntry _garage_Select;
  static const TextEntry _garage_carColor;
  static const TextEntry _garage_selectColor;
  static const TextEntry _garage_randomColor;
};

}  // namespace gw
