/*
 * Fills an ammunition row with its pack sizes and prices, keeps each pack's button in step with
 * the player's money, and hands a purchase to CustomInventory.
 */
#include "menu/item_ammo.hpp"

#include <climits>
#include <cstdint>
#include <string>

#include "menu/custom_inventory.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"

namespace gw {

int ItemAmmo::PackPrice(int price, int amount) noexcept {
  // The product is taken in 64 bits, where two ints cannot overflow: 50000 × 50000 is 2500000000,
  // which is returned as 2147483647.
  const std::int64_t p = static_cast<std::int64_t>(price) * amount;
  return p > INT_MAX ? INT_MAX : p < INT_MIN ? INT_MIN : static_cast<int>(p);
}

void ItemAmmo::Start() {
  Setup();
}

void ItemAmmo::Setup() {
  if (!item) return;
  if (image) image->sprite = Sprite{item->icon};
  const std::string& culture = world().app().cultureName;
  for (std::size_t i = 0; i < Amount.size(); ++i) {
    if (amountText[i]) amountText[i]->SetText("x" + std::to_string(Amount[i]));
    if (buttonText[i])
      buttonText[i]->SetText(FormatNumber(PackPrice(item->Price, Amount[i]), "#,###", culture));
  }
  CheckButtons();
}

void ItemAmmo::CheckButtons() {
  if (!item) return;
  PlayerInventory* player = PlayerInventory::Current();
  for (std::size_t i = 0; i < Amount.size(); ++i) {
    // Without a player nothing is affordable. The saturated price matters here: a wrapped product
    // could turn negative and pass as cheap.
    const bool affordable = player && player->Dineros >= PackPrice(item->Price, Amount[i]);
    if (buyButton[i]) buyButton[i]->interactable = affordable;
    if (ImageButtons[i]) ImageButtons[i]->color = affordable ? canBuy : cantBuy;
  }
}

void ItemAmmo::Button(int id) {
  if (!item || id < 0 || id >= static_cast<int>(Amount.size())) return;
  const auto i = static_cast<std::size_t>(id);
  // Switched off before the purchase so that a second press cannot repeat it; CheckButtons decides
  // when it is usable again.
  if (buyButton[i]) buyButton[i]->interactable = false;
  if (CustomInventory* list = CustomInventory::instance)
    list->BuyItem(*this, item->id, item->Price, Amount[i]);
}

}  // namespace gw
