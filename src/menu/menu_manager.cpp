// The main menu's panels and the currency display refresh.
#include "menu/menu_manager.hpp"

#include "core/contracts/aiming.hpp"
#include "core/contracts/menu.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "menu/dineros_counter.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/text_case.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {
void SetText(const Ref<Text>& label, std::string_view value) {
  if (label) label->SetText(value);
}
}  // namespace

void MenuManager::Awake() {
  // Unlike the sound bank, a later MenuManager takes over instance instead of destroying itself.
  instance = this;
  panelID = kDaily;
  Menu& menu = Menu::Of(world());
  const Ref<MenuManager> self(this);
  // The flag is handed out by address, so its user can both read and set it; the answer is null
  // once the menu is gone, and callers must test for that.
  menu.fixedNegativeDineros = [self]() -> bool* {
    return self ? &self->fixedNegativeDineros : nullptr;
  };
  menu.checkMoney = [self](bool dineros, bool orbes, bool shards) {
    if (self) self->CheckMoney(dineros, orbes, shards);
  };
  menu.setMenuPanel = [self](int id) {
    // Only the number is recorded here; the panel itself changes at the next OnEnable, which
    // passes panelID to ShowPanel.
    if (self) self->panelID = id;
  };
  ListenForLoads();
}

void MenuManager::ListenForLoads() {
  // After delete-all the open menu would otherwise keep showing the old amounts.
  ItemManager* im = ItemManager::instance;
  // A nonzero loadListener_ means already registered, so the repeated calls from Awake and
  // OnEnable add one listener at most.
  if (!im || loadListener_) return;
  loadListener_ = im->onLoadItems.AddListener([] {
    if (MenuManager::instance) MenuManager::instance->RefreshCounters();
  });
}

void MenuManager::OnDestroy() {
  // The listener can be removed only while the item manager exists; the number is cleared either
  // way.
  if (loadListener_ && ItemManager::instance)
    ItemManager::instance->onLoadItems.RemoveListener(loadListener_);
  loadListener_ = 0;
  if (instance == this) instance = nullptr;
}

std::string MenuManager::FormatCounter(std::int32_t value, std::string_view culture) {
  // 1500000000 becomes 1500 and is shown grouped with " M", while 999999999 is still written in
  // full. Negative values always take the full form.
  if (value > 999999999)
    return FormatNumber(static_cast<float>(value) / 1000000.f, "#,##0", culture) + " M";
  return FormatNumber(value, "#,##0", culture);
}

void MenuManager::CheckMoney(bool dineros, bool orbes, bool shards) {
  const std::string& culture = world().app().cultureName;
  if (PlayerInventory* p = PlayerInventory::Current()) {
    if (dineros) {
      SetText(DinerosText, FormatCounter(p->Dineros, culture));
      // The repair happens only when the dineros flag is set, and before DinerosCounter is
      // refreshed.
      if (p->Dineros < 0) p->Dineros = 0;
      if (DinerosCounter::instance) DinerosCounter::instance->SetDinerosText();
    }
    if (orbes) SetText(OrbesText, FormatCounter(p->Orbes, culture));
    if (shards) SetText(FragsText, FormatCounter(p->Shards, culture));
  }
  // Outside the player check, so a save is requested even when no counter could be updated.
  SaveGame::Request();
}

void MenuManager::RefreshCounters() {
  PlayerInventory* p = PlayerInventory::Current();
  // Going through CheckMoney instead would request a save after each load.
  if (!p) return;
  const std::string& culture = world().app().cultureName;
  SetText(DinerosText, FormatCounter(p->Dineros, culture));
  SetText(OrbesText, FormatCounter(p->Orbes, culture));
  SetText(FragsText, FormatCounter(p->Shards, culture));
  if (DinerosCounter::instance) DinerosCounter::instance->SetDinerosText();
}

void MenuManager::OnEnable() {
  // Tries again here in case the item manager did not exist yet in Awake.
  ListenForLoads();
  CheckMoney(true, true, true);
  // The labels are translated before ShowPanel, which turns them to upper case and sets their
  // weight. playTMP is not among the labels it handles, so it keeps the translated form.
  SetText(equipmentTMP, Translate::Text(Translate::_menuEquip));
  SetText(skinsTMP, Translate::Text(Translate::_menuSkins));
  SetText(questsTMP, Translate::Text(Translate::_menuQuests));
  SetText(optionsTMP, Translate::Text(Translate::_menuOptions));
  SetText(dailyTMP, Translate::Text(Translate::_menuDaily));
  SetText(shopTMP, Translate::Text(Translate::_menuShop));
  SetText(playTMP, Translate::Text(Translate::_menuPlay));
  ShowPanel(panelID);
}

void MenuManager::ShowPanel(int ID) {
  panelID = ID;
  // The three arrays must follow the order of PanelId, because one index serves them all.
  const Ref<GameObject>* panels[] = {&equipment, &skins, &quests, &options, &daily, &shop};
  const Ref<Image>* images[] = {&EquipmentButtonImg, &SkinsButtonImg, &QuestsButtonImg,
                                &OptionsButtonImg,   &DailyButtonImg, &ShopButtonImg};
  const Ref<Text>* labels[] = {&equipmentTMP, &skinsTMP, &questsTMP,
                               &optionsTMP,   &dailyTMP, &shopTMP};
  // An ID outside 0 to 5 hides all six panels and leaves no button selected.
  for (int i = 0; i < 6; ++i)
    if (*panels[i]) (*panels[i])->SetActive(i == ID);
  if (ID == kEquipment) Call(Menu::Of(world()).setEquipmentLabels);
  for (int i = 0; i < 6; ++i) {
    if (*images[i]) (*images[i])->sprite = i == ID ? menuButtonSelectedSprite : menuButtonSprite;
    if (*labels[i]) {
      Text& label = **labels[i];
      label.SetText(ToUpperText(label.text));
      // Bold marks the buttons that are not selected; the selected one loses it. Only that bit
      // changes, so other font styles survive.
      if (i != ID)
        label.fontStyle |= FontStyles::Bold;
      else
        label.fontStyle &= ~FontStyles::Bold;
    }
  }
}

void MenuManager::PlayMenuButtonSound() {
  if (InventarioAudio* audio = InventarioAudio::instance)
    audio->PlaySound(audio->menuButton, false);
}

void MenuManager::OpenEquipment() {
  Call(Aiming::Of(world()).apuntar, false);
  // Selected before the menu opens, so that panelID already names the equipment panel if opening
  // runs OnEnable.
  ShowPanel(kEquipment);
  ItemManager* im = ItemManager::instance;
  if (im && im->inventory && !im->inventory->isOpen) im->inventory->OpenInventory();
}

}  // namespace gw

namespace gw {

void MenuManager::OnMenuInput() {
  ItemManager* im = ItemManager::instance;
  if (!im || !im->inventory) return;
  // When nothing answers the contract, the menu may be opened.
  if (!Ask(Menu::Of(world()).equippingAllowed, true)) return;
  Inventory& inventory = *im->inventory;
  // The clip is chosen before the state flips, since isOpen still tells which action follows. It
  // is not played as an inventory sound, because the opening clip would then have volume 0.
  if (InventarioAudio* audio = InventarioAudio::instance)
    audio->PlaySound(inventory.isOpen ? audio->closeInventory : audio->openInventory, false);
  if (inventory.isOpen)
    inventory.CloseInventory();
  else
    inventory.OpenInventory();
}

}  // namespace gw
