// The city's shop: the main menu's "ShopPanel" with its three tabs (orbs to money,
// orbs to shards, the seven daily free rewards), the title panel's quit button, and
// the play screen's inventory button opening the menu on the shop. `show shop`.
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "session/game_session.hpp"
#include "store/free_ads_panel.hpp"
#include "store/shop_panel.hpp"

namespace gw::app {
namespace {

// Appends one entry to each of the four lists per row, so the same index means the same offer in
// all of them. BuildShop relies on this when it wires the purchase buttons.
void BuildOffers(Scene& scene, GameObject& tab, const std::string& name,
                 std::vector<Ref<Button>>& buttons, std::vector<Ref<Text>>& cost,
                 std::vector<Ref<Text>>& bonus, std::vector<Ref<Text>>& amount) {
  for (int i = 0; i < 2; ++i) {
    const std::string n = name + std::to_string(i);
    // The first row lies at y = 300 and the second at y = 0.
    const float y = 300.f - 300.f * static_cast<float>(i);
    GameObject& row = MakeElement(scene, n, &tab.transform(), {0, y}, {900, 250});
    Transform* r = &row.transform();
    cost.push_back(MakeLabel(scene, n + "Cost", r, "", {-300, 0}, {250, 80}));
    amount.push_back(MakeLabel(scene, n + "Amount", r, "", {0, 0}, {250, 80}));
    bonus.push_back(MakeLabel(scene, n + "Bonus", r, "", {0, -80}, {250, 60}));
    buttons.push_back(MakeButton(scene, n + "Button", r, "Buy", {300, 0}, {200, 100}));
  }
}

// The tab must be inactive when this is called. FreeAdsPanel is added first and its rows follow,
// so an active tab would let it wake with an empty list.
void BuildFreeRewards(CityContext& city, GameObject& tab) {
  Scene& scene = city.scene();
  auto& free = tab.AddComponent<FreeAdsPanel>();
  free.remainingTimeText = MakeLabel(scene, "RemainingTimeText", &tab.transform(), "", {0, 600});
  // These amounts apply unless the city part supplies an array of its own.
  std::vector<int> amounts = {0, 1000, 2500, 20, 50, 10, 25};
  // An array replaces the defaults entirely, and entries that are not integers are dropped. Later
  // ones then move up: [0, "x", 500] makes two rows, with 500 in the second. An empty array makes
  // no rows.
  if (const auto& a = city.Part().value("freeRewards", nlohmann::json()); a.is_array()) {
    amounts.clear();
    for (const auto& v : a)
      if (v.is_number_integer()) amounts.push_back(v.get<int>());
  }
  // The type depends on the row's position, not on the data, so reordering the amounts in the city
  // part also changes what they pay out.
  const ItemButtonType types[] = {ItemButtonType::Ammo,    ItemButtonType::Dineros,
                                  ItemButtonType::Dineros, ItemButtonType::Orbes,
                                  ItemButtonType::Orbes,   ItemButtonType::Frags,
                                  ItemButtonType::Frags};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const std::string n = "FreeReward" + std::to_string(i);
    const float y = 450.f - 150.f * static_cast<float>(i);
    Button& button = MakeButton(scene, n, &tab.transform(), "", {0, y}, {800, 130});
    ItemButton b;
    b.button = button;
    b.frameImg = button.gameObject().GetComponent<Image>();
    // Rows beyond the seventh reuse the last type, which keeps a longer list of amounts inside the
    // table.
    b.type = types[std::min<std::size_t>(i, 6)];
    b.amount = amounts[i];
    b.amountText = MakeLabel(scene, n + "Amount", &button.transform(), "", {-250, 0}, {250, 80});
    b.showAdText = ButtonLabel(button);
    // The list stores a copy, so every field of b has to be set before this line.
    free.itemButton.push_back(b);
    // The row's index is fixed in the click handler and tells Reward which entry was pressed.
    const int id = static_cast<int>(i);
    button.onClick.AddListener(free, [id](FreeAdsPanel& f) { f.Reward(id); });
  }
}

// Adds the shop to a panel the menu already has. That panel is switched off during the work, so
// ShopPanel wakes only after its tabs, lists and handles are complete.
void BuildShop(CityContext& city) {
  Scene& scene = city.scene();
  // The search includes inactive objects, because the menu may be closed while the city is built.
  auto* menu = scene.FindObjectOfType<MenuManager>(true);
  // Without a menu, or with a menu that has no shop panel, nothing is built, the exit button
  // included. Past the check below, menu is known to be non-null.
  GameObject* panel = menu ? menu->shop.get() : nullptr;
  if (!panel) return;
  // The panel's state is remembered and put back at the end, so building neither opens nor closes
  // the shop.
  const bool wasActive = panel->activeSelf();
  panel->SetActive(false);
  auto& shop = panel->AddComponent<ShopPanel>();
  Transform* p = &panel->transform();
  // Tabs are numbered from 1, as ShowPanel takes them, so three tabs need four entries and entry 0
  // stays empty.
  shop.menuButtonImg.resize(4);
  shop.menuButtonText.resize(4);
  const char* tabs[] = {"ShopOrbsTab", "ShopShardsTab", "ShopFreeTab"};
  for (int t = 1; t <= 3; ++t) {
    // Names and positions count from 0, hence t - 1: tab 1 is "ShopOrbsTab" at x = -300, tab 3 is
    // "ShopFreeTab" at x = 300.
    Button& b = MakeButton(scene, tabs[t - 1], p, "",
                           {-300.f + 300.f * static_cast<float>(t - 1), 550}, {280, 100});
    shop.menuButtonImg[static_cast<std::size_t>(t)] = b.gameObject().GetComponent<Image>();
    shop.menuButtonText[static_cast<std::size_t>(t)] = ButtonLabel(b);
    b.onClick.AddListener(shop, [t](ShopPanel& s) { s.ShowPanel(t); });
  }
  shop.categoryButtonOn = Sprite{"categoryButtonOn"};
  shop.categoryButtonOff = Sprite{"categoryButtonOff"};
  GameObject& orbs = MakeElement(scene, "OrbsOffers", p, {0, -100}, {1000, 1100});
  GameObject& shards = MakeElement(scene, "ShardsOffers", p, {0, -100}, {1000, 1100});
  GameObject& free = MakeElement(scene, "FreeRewards", p, {0, -100}, {1000, 1300});
  shop.Orbes = orbs;
  shop.Shards = shards;
  shop.FreeAds = free;
  BuildOffers(scene, orbs, "DinerosOffer", shop.DinerosPurchaseButton, shop.DinerosCostText,
              shop.DinerosBonusText, shop.DinerosAmountText);
  BuildOffers(scene, shards, "ShardsOffer", shop.OrbsToShardsPurchaseButton,
              shop.OrbsToShardsCostText, shop.OrbsToShardsBonusText, shop.OrbsToShardsAmountText);
  // The lists are indexed without a check, so this count must match the two rows BuildOffers
  // makes, and the loop must come after both calls to it.
  for (int i = 0; i < 2; ++i) {
    shop.DinerosPurchaseButton[static_cast<std::size_t>(i)]->onClick.AddListener(
        shop, [i](ShopPanel& s) { s.PurchaseDinerosButton(i); });
    shop.OrbsToShardsPurchaseButton[static_cast<std::size_t>(i)]->onClick.AddListener(
        shop, [i](ShopPanel& s) { s.PurchaseOrbsToShardsButton(i); });
  }
  // Its own flag keeps this tab closed when the shop panel is turned on again, so FreeAdsPanel
  // waits until the tab itself is shown.
  free.SetActive(false);
  BuildFreeRewards(city, free);
  panel->SetActive(wasActive);

  // The title panel of the main menu: its quit button.
  if (GameObject* window = &menu->gameObject()) {
    // The title hangs on the menu's own object and not on the shop panel, so leaving the shop does
    // not hide the exit button.
    GameObject& title =
        MakeElement(scene, "TitlePanel", &window->transform(), {400, 930}, {300, 60});
    auto& tp = title.AddComponent<TitlePanel>();
    Button& exit = MakeButton(scene, "ExitButton", &title.transform(), "Exit", {0, 0}, {200, 60});
    tp.ExitButton = exit;
    exit.onClick.AddListener(tp, [](TitlePanel& t) { t.ExitGame(); });
  }
}

// Reads the two panels through their instances and treats them separately, since either can be
// missing without the other.
void ShowShop(Output& out) {
  ShopPanel* shop = ShopPanel::instance;
  // Gives one word per button in list order, for example " usable off". An empty handle counts as
  // off.
  auto usable = [](const std::vector<Ref<Button>>& list) {
    std::string s;
    for (const auto& b : list) s += b && b->IsInteractable() ? " usable" : " off";
    return s;
  };
  if (shop) {
    out.Line("money offers:" + usable(shop->DinerosPurchaseButton));
    out.Line("shard offers:" + usable(shop->OrbsToShardsPurchaseButton));
  } else {
    out.Line("shop not opened yet");
  }
  if (FreeAdsPanel* free = FreeAdsPanel::instance) {
    std::string s;
    // The order of the tests matters: a reward already collected reads "taken" even if it is still
    // marked as active, and one with neither mark reads "locked".
    for (const ItemButton& b : free->itemButton)
      s += b.isRewarded ? " taken" : b.isActived ? " available" : " locked";
    out.Line("free rewards:" + s);
    if (free->remainingTimeText) out.Line(free->remainingTimeText->text);
  }
}

// BuildShop searches the scene for the menu, so it has to run after the part that creates it; the
// order value is what arranges this.
const bool kShopCityPart = RegisterCityPart("shop", BuildShop, kCityOrderDefault + 1);

const bool kShopCityCommands = RegisterCommands([](Console&, GameSession& s) {
  s.AddShowTopic("shop", "the shop: which offers can be bought, the free rewards",
                 [](Output& o) { ShowShop(o); });
});

}  // namespace
}  // namespace gw::app
