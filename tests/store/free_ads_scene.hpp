/*
 * Builds a free-rewards panel over the store world and gives tests short helpers to drive it.
 * SetUp fills the item catalogue, builds the hero, loads a video, fixes the clock and wires the
 * panel while it is switched off; Open then turns it on. Take queues a video's answer and presses
 * a reward, and Usable and Amount read what came of it.
 */
#pragma once

#include <string>

#include "platform/clock.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "store/free_ads_panel.hpp"
#include "store/store_scene.hpp"

namespace gw::test {

// Seven free rewards on a panel, with the catalogue's six ammunition items.
class FreeAdsScene : public StoreScene {
 protected:
  void SetUp() override {
    ItemManager& items = scene().Find("PlayerState")->AddComponent<ItemManager>();
    items.playerInventory = *inventory;
    for (int id : {13, 14, 15, 17, 18, 19}) {
      Item item;
      item.id = id;
      items.itemListData.items.push_back(item);
    }
    Build();
    MakeAdmob();
    clock().Set(LocalDateTime{2026, 12, 23, 10, 0, 0, 0});
    GameObject& g = scene().Create("FreeAdsPanel");
    g.SetActive(false);
    panel = &g.AddComponent<FreeAdsPanel>();
    // Indexed by reward position; the first entry is 0 because that position pays ammunition
    // items, not an amount from this table.
    const int amounts[] = {0, 1000, 2000, 20, 40, 10, 20};
    for (int i = 0; i < 7; ++i) {
      ItemButton b;
      GameObject& bg = scene().Create("ItemButton" + std::to_string(i), &g.transform());
      b.button = bg.AddComponent<Button>();
      b.frameImg = bg.AddComponent<Image>();
      b.amount = amounts[i];
      b.amountText = scene().Create("Amount", &bg.transform()).AddComponent<Text>();
      panel->itemButton.push_back(b);
    }
    panel->remainingTimeText = scene().Create("Remaining", &g.transform()).AddComponent<Text>();
  }
  ManualClock& clock() { return *world.manualClock(); }
  void Open() {
    panel->gameObject().SetActive(true);
    Frames(2);
  }
  // One digit per button, position 0 leftmost: "0100000" means that reward 1 alone can be pressed.
  std::string Usable() {
    std::string out;
    for (const ItemButton& b : panel->itemButton) out += b.button->interactable ? '1' : '0';
    return out;
  }
  void Take(int id, const char* answer = "reward") {
    // The answer has to be waiting before the press starts the video.
    Ads(answer);
    panel->Reward(id);
    Frames(4);
  }
  int Amount(int id) {
    auto item = ItemManager::instance->GetItem(id);
    return item ? item->amount : 0;
  }
  FreeAdsPanel* panel = nullptr;
};

}  // namespace gw::test
