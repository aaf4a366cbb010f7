// The main menu: counters and their format, negative-money repair, panels, opening,
// refresh after a load, and the sound bank.
#include "menu/menu_manager.hpp"

#include <climits>

#include "core/contracts/menu.hpp"
#include "core/save_load_inventory.hpp"
#include "menu/menu_scene.hpp"
#include "menu/text_case.hpp"
#include "platform/audio/audio_source.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Drives a real MenuManager inside a small scene and checks what the player would see and hear:
// label texts, active panels, tab sprites, time scale and the clip on the audio source. Most tests
// change the player state, trigger the menu through the inventory screen or a direct call, then
// compare the drawn text with the stored amount, as the two can differ until a refresh. The scene
// clears the save request made while waking the menu, so a pending save seen here comes from the
// test's own steps. Callbacks set on Menu::Of(world) are emptied again within the test that sets
// them.
class MenuTest : public test::WorldTest {
 protected:
  void SetUp() override { Translate::ID = kEnglish; }
  test::MenuScene s{world};
  std::string Money() const { return s.menu->DinerosText->text; }
};

TEST(MenuCounterFormat, GroupsThousandsAndShowsMillionsAboveNineDigits) {
  struct Case {
    std::int32_t value;
    const char* culture;
    const char* text;
  };
  // The culture only picks the group separator. 999,999,999 is the last value written in full;
  // from 1,000,000,000 on, the number counts millions, so 1,500,000,000 becomes 1,500 followed by
  // M. The French row expects a no-break space, which a plain space would not match.
  const Case cases[] = {
      {1234567, "en-US", "1,234,567"},
      {1234567, "de-DE", "1.234.567"},
      {999999999, "en-US", "999,999,999"},
      {1000000000, "en-US", "1,000 M"},
      {1500000000, "en-US", "1,500 M"},
      {1500000000, "de-DE", "1.500 M"},
      {INT_MAX, "en-US", "2,147 M"},
      {0, "en-US", "0"},
      {-50, "en-US", "-50"},
      {-1234, "fr-FR", "-1\u00a0234"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuManager::FormatCounter(c.value, c.culture), c.text)
        << c.value << " " << c.culture;
}

// The text is drawn before the repair: the first call shows -50 and sets the stored amount to 0,
// and only the second call draws that 0.
TEST_F(MenuTest, NegativeMoneyShowsOnceThenIsRepairedAndASaveIsRequested) {
  s.player->Dineros = -50;
  s.menu->CheckMoney(true, false, false);
  EXPECT_EQ(Money(), "-50");
  EXPECT_EQ(s.player->Dineros, 0);
  EXPECT_TRUE(s.save->isPending());
  EXPECT_EQ(s.counter->DinerosText->text, "0")
      << "the play screen's counter refreshes after the repair";
  s.menu->CheckMoney(true, false, false);
  EXPECT_EQ(Money(), "0");
}

TEST_F(MenuTest, RefreshWithoutFlagsChangesNoTextButStillRequestsASave) {
  // These are copies, not references, because CheckMoney rewrites the labels they are compared
  // with.
  const std::string before = Money(), orbsBefore = s.menu->OrbesText->text;
  s.player->Dineros = 10;
  s.player->Orbes = 20;
  s.player->Shards = 30;
  s.menu->CheckMoney(false, false, false);
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(s.menu->OrbesText->text, orbsBefore);
  EXPECT_TRUE(s.save->isPending());
  // The flags stand for money, orbs and shards in that order, so the money label stays stale here
  // although the stored amount is 10.
  s.menu->CheckMoney(false, true, true);
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(s.menu->OrbesText->text, "20");
  EXPECT_EQ(s.menu->FragsText->text, "30");
}

TEST_F(MenuTest, FirstOpeningShowsTheDailyTasksWithLabelsAndCountersAndPausesTheGame) {
  s.player->Dineros = 1500;
  s.inventory->OpenInventory();
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_EQ(s.menu->panelID, MenuManager::kDaily);
  // The scene fills its arrays in the order equipment, skins, quests, options, daily, shop. The
  // panel constants index the same arrays, so a constant that moves without the scene fails here.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.panels[i]->activeSelf(), i == MenuManager::kDaily) << i;
  EXPECT_EQ(Money(), "1,500");
  EXPECT_EQ(s.labels[MenuManager::kDaily]->text, "TASKS");
  EXPECT_EQ(s.labels[MenuManager::kEquipment]->text, "EQUIPMENT");
  EXPECT_EQ(s.menu->playTMP->text, "Play");
  EXPECT_TRUE(s.save->isPending());
}

TEST_F(MenuTest, ShowPanelSelectsOneButtonAndBoldsTheOthers) {
  s.inventory->OpenInventory();
  s.menu->ShowPanel(MenuManager::kShop);
  for (int i = 0; i < 6; ++i) {
    const bool shown = i == MenuManager::kShop;
    EXPECT_EQ(s.panels[i]->activeSelf(), shown) << i;
    EXPECT_EQ(s.buttons[i]->sprite.name, shown ? "selected" : "normal") << i;
    // Masking the bold bit keeps the check independent of any other style set on the label.
    EXPECT_EQ((s.labels[i]->fontStyle & FontStyles::Bold) != 0, !shown) << i;
  }
  // Closing resumes at 1 whatever the scale before; reopening keeps the last panel.
  world.SetTimeScale(0.5f);
  s.inventory->CloseInventory();
  EXPECT_EQ(world.time().timeScale, 1.f);
  s.inventory->OpenInventory();
  EXPECT_EQ(s.menu->panelID, MenuManager::kShop);
  EXPECT_TRUE(s.panels[MenuManager::kShop]->activeSelf());
}

TEST_F(MenuTest, OpenEquipmentSelectsTheEquipmentPanel) {
  int labelSets = 0;
  // The callback holds a reference to a local, so it has to be emptied before the test body ends;
  // the world outlives that local.
  Menu::Of(world).setEquipmentLabels = [&labelSets] { ++labelSets; };
  // Opening and closing once leaves the daily panel as the remembered one, so OpenEquipment has to
  // replace it as well as open the window.
  s.inventory->OpenInventory();
  s.inventory->CloseInventory();
  s.menu->OpenEquipment();
  EXPECT_TRUE(s.inventory->isOpen);
  EXPECT_EQ(s.menu->panelID, MenuManager::kEquipment);
  EXPECT_TRUE(s.panels[MenuManager::kEquipment]->activeSelf());
  EXPECT_FALSE(s.panels[MenuManager::kDaily]->activeSelf());
  Menu::Of(world).setEquipmentLabels = {};
  EXPECT_GE(labelSets, 1) << "the equipment panel sets its labels when it shows";
}

TEST_F(MenuTest, TheOpenMenuShowsTheAmountsOfEveryFinishedLoad) {
  Seconds(0.5);  // the first load (no record: new game)
  // The first load must be over before 900 is written, so that the later change to 42 can be put
  // down to the second load alone.
  ASSERT_TRUE(SaveLoadInventory::isLoadedFirst);
  s.player->Dineros = 900;
  s.inventory->OpenInventory();
  ASSERT_EQ(Money(), "900");
  // A delete-all reloads the first-time backup while the menu is open.
  world.settings().SetString(SaveLoadInventory::backupStr,
                             R"({"Dineros": 42, "Orbes": 7, "Shards": 3})");
  // This flag makes the load take the backup text stored above. The result arrives while the world
  // runs, not within the call, hence the wait before the checks.
  s.player->loadBackup = true;
  SaveLoadInventory::LoadInventory(*s.items, "");
  Seconds(0.5);
  EXPECT_EQ(s.player->Dineros, 42);
  // The test never calls CheckMoney here: the open menu has to redraw itself when the load
  // finishes.
  EXPECT_EQ(Money(), "42");
  EXPECT_EQ(s.menu->OrbesText->text, "7");
  EXPECT_EQ(s.menu->FragsText->text, "3");
  EXPECT_EQ(s.counter->DinerosText->text, "42");
}

TEST_F(MenuTest, TheMenuKeepsTheRecordsNegativeMoneyRepairFlag) {
  Seconds(0.5);
  s.menu->fixedNegativeDineros = true;
  const std::string record = SaveLoadInventory::InventoryToJsonText(*s.items);
  // The search text includes the space after the colon, so it also depends on how the JSON writer
  // lays out its output.
  EXPECT_NE(record.find("\"fixedNegativeDineros\": true"), std::string::npos) << record;
}

// The second argument of PlaySound marks an inventory sound, whose volume depends on whether the
// menu is open. Every clip shares one source, so a new one replaces the last.
TEST_F(MenuTest, OneClipAtATimeAndInventorySoundsAreSilentWhileTheMenuIsClosed) {
  InventarioAudio& bank = *s.audio;
  bank.PlaySound(bank.button, false);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_EQ(s.source->playingClip(), bank.button);
  EXPECT_EQ(float(s.source->volume), 1.f);
  // An inventory sound with the menu closed: silent, yet it cuts the clip playing.
  bank.PlaySound(bank.menuButton, true);
  EXPECT_EQ(s.source->playingClip(), bank.menuButton);
  EXPECT_EQ(float(s.source->volume), 0.f);
  s.inventory->OpenInventory();
  bank.PlaySound(bank.menuButton, true);
  EXPECT_EQ(float(s.source->volume), 1.f);
  bank.PlaySound(bank.button, false);
  EXPECT_EQ(s.source->playingClip(), bank.button);
}

TEST_F(MenuTest, TheMenuInputPlaysItsSoundAndOpensOrCloses) {
  Menu::Of(world).equippingAllowed = [] { return false; };
  s.menu->OnMenuInput();
  // An empty callback counts as permission: the same input that was refused above opens the menu
  // below.
  Menu::Of(world).equippingAllowed = {};
  EXPECT_FALSE(s.inventory->isOpen) << "nothing while equipping is not allowed";
  EXPECT_FALSE(s.source->isPlaying());
  s.menu->OnMenuInput();
  EXPECT_TRUE(s.inventory->isOpen);
  EXPECT_EQ(s.source->playingClip(), s.audio->openInventory);
  s.menu->OnMenuInput();
  EXPECT_FALSE(s.inventory->isOpen);
  EXPECT_EQ(s.source->playingClip(), s.audio->closeInventory);
}

TEST_F(MenuTest, ChangingSkinPlaysTheSkinSoundOfTheBank) {
  // The scene leaves this clip of the bank unset, so the test supplies its own to have something
  // to recognise.
  s.audio->equiparSkin = AudioClip("equiparSkin", 0.5f);
  s.inventory->OpenInventory();
  s.player->ChangeSkin(0, 0);
  EXPECT_EQ(s.source->playingClip(), s.audio->equiparSkin);
  EXPECT_EQ(float(s.source->volume), 1.f);
}

TEST_F(MenuTest, ASecondSoundBankRemovesItself) {
  GameObject& other = scene().Create("OtherAudio");
  // The component removes itself during the next frame, so this reference must not be used after
  // it.
  auto& second = other.AddComponent<InventarioAudio>();
  Frame();
  EXPECT_EQ(InventarioAudio::instance, s.audio);
  EXPECT_EQ(other.GetComponent<InventarioAudio>(), nullptr);
  (void)second;
}

TEST(MenuLabels, UpperCaseCoversTheLettersOfEveryMenuLanguage) {
  // Letters are mapped one to one: the German sharp s stays as it is instead of becoming two
  // letters, and text without case comes back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Equipment", "EQUIPMENT"},   {"Ausrüstung", "AUSRÜSTUNG"},
      {"Équipement", "ÉQUIPEMENT"}, {"Umiejętności", "UMIEJĘTNOŚCI"},
      {"Снаряжение", "СНАРЯЖЕНИЕ"}, {"Missões", "MISSÕES"},
      {"Straße", "STRAßE"},         {"装備", "装備"},
      {"żółw łódź", "ŻÓŁW ŁÓDŹ"},   {"ёж", "ЁЖ"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ToUpperText(in), out) << in;
}

}  // namespace
}  // namespace gw
