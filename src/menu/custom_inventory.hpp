#pragma once

// The list of the equipment screen: the catalogue sorted into weapon classes (owned
// and not owned) and ammunition, one category shown at a time as an ammunition row
// and weapon cards, the ammunition counters and the selected equip slot. Everything
// bought goes into the kit's item manager and is paid from Dineros.
//
// Categories (the category buttons' ids): 0 Melee (no ammunition row), 1 Pistola,
// 2 SMG, 3 Assault, 4 Escopeta, 5 Ametralladora, 6 Sniper, 7 Lanzacohetes. The
// ammunition kinds are the catalogue's Ammo items in catalogue order: rifle, pistol,
// SMG, shotgun, rockets, sniper.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class ItemAmmo;

using ItemList = std::vector<std::shared_ptr<Item>>;

class CustomInventory : public Behaviour {
 public:
  static inline CustomInventory* instance = nullptr;
  static constexpr int kCategories = 8;
  static constexpr int kAmmoKinds = 6;

  ItemList allItems, myItems, ammoList;
  ItemList meleeList, pistolList, smgList, assaultList, sniperList, ametralladoraList,
      lanzacohetesList, escopetasList;
  ItemList mymeleeList, mypistolList, mysmgList, myassaultList, mysniperList, myametralladoraList,
      mylanzacohetesList, myescopetasList;
  int equipSlotID = 0;
  int curlistID = 0;

  std::vector<Ref<CanvasGroup>> MasterSelector;
  std::vector<Ref<GameObject>> CategoryMasterSelector;
  Ref<GameObject> categoryPanel;
  std::vector<Ref<Button>> categoryButton;
  std::vector<Ref<Image>> categoryButtonImg;
  std::vector<Ref<Image>> categoryButtonBg;
  Color categorySelectedColor, categoryNonselectedColor;
  Sprite categorySelectedSprite, categoryNonSelectedSprite;
  Ref<Text> ammoTMP;
  std::array<Ref<Text>, kAmmoKinds> ammoCountText;
  // The kit's equip area (its index in the inventory) selected when the screen closes.
  int equipArea = 0;
  Ref<GameObject> content, itemPrefab, ammoPrefab;
  SequenceHandle CategoryRoutine;

  void Awake() override;
  // Rebuild: category images, the lists, the slot highlight, category 0.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Clears the list and rebuilds everything.
  void Init();
  // Shows category ID (outside 0..7: nothing).
  void ChargeList(int ID);
  // Re-sorts the catalogue into the lists and refreshes the counters.
  void CheckItems(ItemAmmo* row = nullptr);
  // Re-evaluates every card on screen.
  void CheckContent();
  void BuyItem(ItemAmmo& row, int ID, int price, int amount);
  // Buys a weapon: a copy of the catalogue item joins the owned items.
  void BuyNewItem(const Item& item);
  // Resets the game to the first-time backup.
  void DeleteAllProgress();
  void PlayCategorySound();
  // Slot highlight: alpha 1 for the selected slot, 0 for the others.
  void HighlightSlot();

  // The owned weapons and the not-owned weapons of a category; null outside 0..7.
  [[nodiscard]] const ItemList* OwnedList(int category) const noexcept;
  [[nodiscard]] const ItemList* NotOwnedList(int category) const noexcept;
  // The ammunition entry and pack sizes of a category (entry -1: no row).
  struct AmmoOffer {
    int entry = -1;
    std::array<int, 3> packs{};
  };
  [[nodiscard]] static AmmoOffer AmmoFor(int category) noexcept;
  // The category that shows a weapon class (-1 for Default).
  [[nodiscard]] static int CategoryOf(TipoArma arma) noexcept;

 private:
  void Rebuild();
  Sequence CategoryLook(int ID);
  void CountAmmo();
  ItemList* Owned(TipoArma arma) noexcept;
  ItemList* NotOwned(TipoArma arma) noexcept;
  std::uint32_t loadListener_ = 0;
  bool warnedShortAmmo_ = false;
  bool built_ = false;
};

}  // namespace gw
