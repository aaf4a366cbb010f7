// The city's interface: the play screen (money counter, menu button), the main menu
// with its six panels, counters and tab buttons (the kit's inventory screen), the
// interface sound bank, the quit dialog, the version label and the debug panel.
#include <string>

#include "city/demo_city.hpp"
#include "city/ui_builder.hpp"
#include "core/startup/debug_panel.hpp"
#include "core/startup/exit_game.hpp"
#include "core/startup/version_text.hpp"
#include "menu/dineros_counter.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "session/game_session.hpp"
#include "text/translate.hpp"

namespace gw::app {
namespace {

// Builds the interface objects and wires their clicks to the managers that act on them.
// BuildInterface makes the sound bank, then a canvas carrying the Inventory, then the play screen,
// the main menu through BuildMainMenu, the quit dialog and the debug panel, and finally registers
// the screens with the session. The menu window stays active during construction and is hidden
// near the end, because a lookup in between finds its manager only while it is active. The hero
// should already exist, so that its item manager can be linked to the inventory.
void BuildSoundBank(Scene& scene) {
  GameObject& g = scene.Create("InterfaceAudio");
  auto& source = g.AddComponent<AudioSource>();
  source.playOnAwake = false;
  auto& bank = g.AddComponent<InventarioAudio>();
  bank.audioSource = source;
  // All the bank's clips get the same length, 0.3 seconds, and differ only by name.
  auto clip = [](const char* name) { return AudioClip(name, 0.3f); };
  bank.openInventory = clip("openInventory");
  bank.closeInventory = clip("closeInventory");
  bank.menuButton = clip("menuButton");
  bank.categoriaButton = clip("categoriaButton");
  bank.showReward = clip("showReward");
  bank.button = clip("button");
  bank.error = clip("error");
  bank.comprar = clip("comprar");
  bank.equiparItem = clip("equiparItem");
  bank.desequiparItem = clip("desequiparItem");
  bank.equiparSkin = clip("equiparSkin");
  bank.flechas = clip("flechas");
  bank.zoomIn = clip("zoomIn");
  bank.zoomOut = clip("zoomOut");
  bank.characterLocation = clip("characterLocation");
  bank.reviveExplosion = clip("reviveExplosion");
  bank.mesaShowPanel = clip("mesaShowPanel");
  bank.mesaHidePanel = clip("mesaHidePanel");
  bank.mesaButton = clip("mesaButton");
  bank.mesaClaimClip = clip("mesaClaimClip");
  bank.mesaUnlocked = clip("mesaUnlocked");
}

// Fills the window in place and returns nothing; BuildInterface gets at the result through
// inventory.inventoryWindow and a search for the MenuManager.
void BuildMainMenu(CityContext& city, GameObject& canvas, Inventory& inventory) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  GameObject& window = MakePanel(scene, "MainMenu", &canvas.transform());
  Transform* w = &window.transform();
  auto& menu = window.AddComponent<MenuManager>();
  inventory.inventoryWindow = window;

  GameObject& counters = MakeElement(scene, "Counters", w, {0, 880}, {1080, 100});
  menu.DinerosText =
      MakeLabel(scene, "DinerosText", &counters.transform(), "", {-350, 0}, {300, 90});
  menu.OrbesText = MakeLabel(scene, "OrbesText", &counters.transform(), "", {0, 0}, {300, 90});
  menu.FragsText = MakeLabel(scene, "FragsText", &counters.transform(), "", {350, 0}, {300, 90});

  // Each row points at the MenuManager fields that belong to one tab, so a single loop can create
  // the widgets and store their handles.
  struct Tab {
    const char* button;
    const char* panel;
    const TextEntry* title;
    Ref<Image>* image;
    Ref<Text>* label;
    Ref<GameObject>* slot;
  };
  // The row's position is its panel number: the loop passes the index to ShowPanel. Reordering
  // rows therefore changes which panel a button opens, as well as where the button stands.
  const Tab tabs[] = {
      {"EquipmentButton", "EquipmentPanel", &Translate::_equipment, &menu.EquipmentButtonImg,
       &menu.equipmentTMP, &menu.equipment},
      {"SkinsButton", "SkinsPanel", &Translate::_menuSkins, &menu.SkinsButtonImg, &menu.skinsTMP,
       &menu.skins},
      {"QuestsButton", "QuestsPanel", &Translate::_menuQuests, &menu.QuestsButtonImg,
       &menu.questsTMP, &menu.quests},
      {"OptionsButton", "OptionsPanel", &Translate::_menuOptions, &menu.OptionsButtonImg,
       &menu.optionsTMP, &menu.options},
      {"DailyButton", "DailyPanel", &Translate::_menuDaily, &menu.DailyButtonImg, &menu.dailyTMP,
       &menu.daily},
      {"ShopButton", "ShopPanel", &Translate::_menuShop, &menu.ShopButtonImg, &menu.shopTMP,
       &menu.shop},
  };
  menu.menuButtonSprite = Sprite{"menuButton"};
  menu.menuButtonSelectedSprite = Sprite{"menuButtonSelected"};
  GameObject& row = MakeElement(scene, "MenuButtons", w, {0, -850}, {1080, 120});
  // The count must equal the number of rows in tabs. For i = 2, "QuestsButton" lands at x = -450 +
  // 300 = -150 and its click calls ShowPanel(2).
  for (int i = 0; i < 6; ++i) {
    const Tab& t = tabs[i];
    Button& b =
        MakeButton(scene, t.button, &row.transform(), "", {-450.f + 150.f * i, 0}, {140, 100});
    *t.image = *b.gameObject().GetComponent<Image>();
    *t.label = *ButtonLabel(b);
    // Captures the index by value, because the click comes long after tabs and t are gone.
    b.onClick.AddListener(menu, [i](MenuManager& m) {
      m.PlayMenuButtonSound();
      m.ShowPanel(i);
    });
    GameObject& panel = MakePanel(scene, t.panel, w, {0, 0}, {1000, 1500});
    MakeLabel(scene, std::string(t.panel) + "Title", &panel.transform(), Translate::Text(*t.title),
              {0, 650});
    *t.slot = panel;
  }
  Button& play = MakeButton(scene, "PlayButton", w, "", {400, -700}, {200, 100});
  menu.PlayButtonImg = *play.gameObject().GetComponent<Image>();
  menu.playTMP = *ButtonLabel(play);
  // This button and the play screen's menu button call the same method, so OnMenuInput has to tell
  // opening from closing by itself.
  play.onClick.AddListener(menu, [](MenuManager& m) { m.OnMenuInput(); });

  Text& version = MakeLabel(scene, "VersionText", w, "", {-400, -930}, {300, 50});
  // Its handle is set before it wakes, so that it can show the version at once.
  version.gameObject().SetActive(false);
  version.gameObject().AddComponent<VersionText>().versionText = version;
  version.gameObject().SetActive(true);

  s.AddPanel("MainMenu", window, PanelOptions(kLayerMenu).Covering().Screen("MainMenu"));
  // The first star follows the row's pointer to the menu field, the second the handle to its
  // object. The loop above must have filled the slots before this runs.
  for (const Tab& t : tabs) s.AddPanel(t.panel, **t.slot, PanelOptions(kLayerMenu));
}

void BuildInterface(CityContext& city) {
  Scene& scene = city.scene();
  GameSession& s = city.session();
  BuildSoundBank(scene);

  GameObject& canvas = MakeElement(scene, "GameCanvas", nullptr);
  auto& inventory = canvas.AddComponent<Inventory>();
  // Without a hero or its item manager the link is skipped and the interface is still built.
  if (GameObject* hero = scene.Find("Protagonista"))
    if (auto* items = hero->GetComponent<ItemManager>()) items->inventory = inventory;

  // The play screen.
  GameObject& hud = MakeElement(scene, "HUD", &canvas.transform());
  auto& counter = hud.AddComponent<DinerosCounter>();
  counter.DinerosText =
      MakeLabel(scene, "DinerosCounterText", &hud.transform(), "", {350, 880}, {300, 90});
  Button& menuButton =
      MakeButton(scene, "MenuButton", &hud.transform(), "Menu", {-400, 880}, {200, 100});

  BuildMainMenu(city, canvas, inventory);
  // This search leaves out the inactive flag and its result is used unchecked, so it must stay
  // after BuildMainMenu and before the window is hidden further down.
  auto* menu = scene.FindObjectOfType<MenuManager>();
  menuButton.onClick.AddListener(*menu, [](MenuManager& m) { m.OnMenuInput(); });

  // The quit dialog and the application events.
  GameObject& exitPanel = MakePanel(scene, "QuitDialog", &canvas.transform());
  Button& quit = MakeButton(scene, "QuitButton", &exitPanel.transform(), "", {-200, 0});
  Button& cont = MakeButton(scene, "ContinueButton", &exitPanel.transform(), "", {200, 0});
  GameObject& exitHost = scene.Create("ExitGame");
  // Inactive while its handles are set, so that ExitGame does not wake without its panel and
  // texts.
  exitHost.SetActive(false);
  auto& exit = exitHost.AddComponent<ExitGame>();
  exit.exitPanel = exitPanel;
  exit.exitText = *ButtonLabel(quit);
  exit.cancelText = *ButtonLabel(cont);
  exitHost.SetActive(true);
  // Both answers go to one method: true from the quit button, false from the continue button.
  quit.onClick.AddListener(exit, [](ExitGame& e) { e.ExitButton(true); });
  cont.onClick.AddListener(exit, [](ExitGame& e) { e.ExitButton(false); });

  // The debug panel: a button on the play screen shows it; its buttons add currency.
  GameObject& debugPanel = MakePanel(scene, "DebugPanel", &canvas.transform(), {0, 0}, {900, 900});
  // The component lives on its own object, not on the panel it controls, so hiding the panel does
  // not switch the component off.
  GameObject& debugHost = scene.Create("DebugTools");
  auto& debug = debugHost.AddComponent<DebugPanel>();
  debug.panel = debugPanel;
  Button& debugButton =
      MakeButton(scene, "DebugButton", &hud.transform(), "Debug", {-400, 760}, {200, 100});
  debugButton.onClick.AddListener(debug, [](DebugPanel& d) { d.DrawDebugPanel(); });
  std::vector<int> amounts = {100, 1000, 100000};
  // The amounts come from the section "start", not from this part's own. An array there replaces
  // the defaults entirely: [50, "x", 500] gives 50 and 500, and an empty array leaves the panel
  // without buttons. A missing key yields null, which fails the array test and keeps the defaults.
  if (const auto& a = city.Part("start").value("debugAmounts", nlohmann::json()); a.is_array()) {
    amounts.clear();
    for (const auto& v : a)
      if (v.is_number_integer()) amounts.push_back(v.get<int>());
  }
  float y = 300;
  // One row of three buttons per amount, 150 units apart: by default 100 stands at y = 300, 1000
  // at 150 and 100000 at 0. The amount is part of the object name, which keeps the names of
  // different rows apart.
  for (int amount : amounts) {
    const std::string n = std::to_string(amount);
    MakeButton(scene, "AddDineros" + n, &debugPanel.transform(), "+" + n + " Dineros", {-300, y})
        .onClick.AddListener(debug, [amount](DebugPanel& d) { d.AddDineros(amount); });
    MakeButton(scene, "AddOrbes" + n, &debugPanel.transform(), "+" + n + " Orbes", {0, y})
        .onClick.AddListener(debug, [amount](DebugPanel& d) { d.AddOrbes(amount); });
    MakeButton(scene, "AddShards" + n, &debugPanel.transform(), "+" + n + " Shards", {300, y})
        .onClick.AddListener(debug, [amount](DebugPanel& d) { d.AddFrags(amount); });
    y -= 150;
  }
  debugPanel.SetActive(false);
  // The menu stays closed until the loading screen opens it; its manager has woken,
  // so the rest of the game can reach it from the start.
  inventory.inventoryWindow->SetActive(false);

  // The play screen takes the play layer, while the quit dialog and debug panel share the dialog
  // layer. Of these three, only the quit dialog is marked as covering.
  s.AddPanel("HUD", hud, PanelOptions(kLayerPlay).Screen("HUD"));
  s.AddPanel("QuitDialog", exitPanel, PanelOptions(kLayerDialog).Covering().Screen("QuitDialog"));
  s.AddPanel("DebugPanel", debugPanel, PanelOptions(kLayerDialog).Screen("DebugPanel"));
  s.AddKey("Escape", "the back key: opens the quit dialog");
}

// Order 10 places this after the hero's part at 0 and before the "options" part at 100, which
// searches for the menu built here.
const bool kMenuPartRegistered = RegisterCityPart("interface", BuildInterface, kCityOrderInterface);

}  // namespace
}  // namespace gw::app
