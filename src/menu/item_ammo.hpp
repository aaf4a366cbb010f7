#pragma once

// The ammunition row of the equipment screen: one ammunition kind in three pack
// sizes, each with its price (the item's price per round × the pack size); a pack
// can be bought only while the money covers it.

#include <array>
#include <memory>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class ItemAmmo : public Behaviour {
 public:
  // The ammunition item (set by the screen before the row's first frame).
  std::shared_ptr<Item> item;
  Ref<Image> image;
  std::array<int, 3> Amount{};
  std::array<Ref<gw::Button>, 3> buyButton;
  std::array<Ref<Text>, 3> buttonText;
  std::array<Ref<Text>, 3> amountText;
  std::array<Ref<Image>, 3> ImageButtons;
  Color canBuy, cantBuy;

  void Start() override;
  // What Start shows, also run as soon as the screen makes the row (so that it shows
  // from the frame it is made).
  void Setup();
  // Pack id's button: made unusable, then the pack is bought.
  void Button(int id);
  // Each pack's button usable (and coloured canBuy) only while affordable.
  void CheckButtons();
  // Price × amount, saturated to the signed 32-bit range.
  [[nodiscard]] static int PackPrice(int price, int amount) noexcept;
};

}  // namespace gw
