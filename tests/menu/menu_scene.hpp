#pragma once

// The smallest game scene the main menu needs: a save requester, the hero with the
// kit's item manager and the player state, the kit's inventory screen whose window
// carries the MenuManager with its six panels, tab buttons and counters, the play
// screen's money counter and the sound bank. Shared by the menu and start-up tests.

#include <array>

#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "menu/dineros_counter.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace gw::test {

struct MenuScene {
  SaveGame* save = nullptr;
  ItemManager* items = nullptr;
  PlayerInventory* player = nullptr;
  Inventory* inventory = nullptr;
  MenuManager* menu = nullptr;
  DinerosCounter* counter = nullptr;
  InventarioAudio* audio = nullptr;
  AudioSource* source = nullptr;
  std::array<GameObject*, 6> panels{};
  std::array<Image*, 6> buttons{};
  std::array<Text*, 6> labels{};

  explicit MenuScene(World& world) {
    Scene& scene = world.scene();
    save = &scene.Create("GameManager").AddComponent<SaveGame>();
    GameObject& hero = scene.Create("Protagonista", Tag{"Player"}, Layer{8});
    items = &hero.AddComponent<ItemManager>();
    player = &hero.AddComponent<PlayerInventory>();
    items->playerInventory = *player;

    GameObject& audioHost = scene.Create("InterfaceAudio");
    source = &audioHost.AddComponent<AudioSource>();
    source->playOnAwake = false;
    audio = &audioHost.AddComponent<InventarioAudio>();
    audio->audioSource = *source;
    audio->menuButton = AudioClip("menuButton", 0.5f);
    audio->openInventory = AudioClip("openInventory", 0.5f);
    audio->closeInventory = AudioClip("closeInventory", 0.5f);
    audio->button = AudioClip("button", 0.5f);

    GameObject& canvas = scene.Create("Canvas");
    inventory = &canvas.AddComponent<Inventory>();
    items->inventory = *inventory;
    GameObject& hud = scene.Create("HUD", &canvas.transform());
    counter = &hud.AddComponent<DinerosCounter>();
    counter->DinerosText =
        scene.Create("DinerosCounterText", &hud.transform()).AddComponent<Text>();

    GameObject& window = scene.Create("MainMenu", &canvas.transform());
    window.SetActive(false);
    menu = &window.AddComponent<MenuManager>();
    inventory->inventoryWindow = window;
    menu->DinerosText = scene.Create("DinerosText", &window.transform()).AddComponent<Text>();
    menu->OrbesText = scene.Create("OrbesText", &window.transform()).AddComponent<Text>();
    menu->FragsText = scene.Create("FragsText", &window.transform()).AddComponent<Text>();
    menu->menuButtonSprite = Sprite{"normal"};
    menu->menuButtonSelectedSprite = Sprite{"selected"};
    Ref<GameObject>* slots[] = {&menu->equipment, &menu->skins, &menu->quests,
                                &menu->options,   &menu->daily, &menu->shop};
    Ref<Image>* images[] = {&menu->EquipmentButtonImg, &menu->SkinsButtonImg,
                            &menu->QuestsButtonImg,    &menu->OptionsButtonImg,
                            &menu->DailyButtonImg,     &menu->ShopButtonImg};
    Ref<Text>* texts[] = {&menu->equipmentTMP, &menu->skinsTMP, &menu->questsTMP,
                          &menu->optionsTMP,   &menu->dailyTMP, &menu->shopTMP};
    for (int i = 0; i < 6; ++i) {
      panels[i] = &scene.Create("Panel" + std::to_string(i), &window.transform());
      *slots[i] = *panels[i];
      GameObject& b = scene.Create("Tab" + std::to_string(i), &window.transform());
      buttons[i] = &b.AddComponent<Image>();
      *images[i] = *buttons[i];
      labels[i] =
          &scene.Create("TabLabel" + std::to_string(i), &b.transform()).AddComponent<Text>();
      *texts[i] = *labels[i];
    }
    menu->playTMP = scene.Create("PlayLabel", &window.transform()).AddComponent<Text>();
    // Wakes the menu (its single instance and links), then closes it, as the city does.
    window.SetActive(true);
    window.SetActive(false);
    // Forget the save request that waking made, so tests see their own.
    save->Save(false);
  }
};

}  // namespace gw::test
