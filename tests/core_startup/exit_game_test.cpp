// Leaving the game: the quit dialog, saving on quit and in the background, and the
// time scale across focus loss and pause.
#include "core/startup/exit_game.hpp"

#include "core/save_load_inventory.hpp"
#include "menu/menu_scene.hpp"
#include "support/world_fixture.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// Runs ExitGame next to a real menu scene and feeds it back keys, quits, pauses and focus changes
// through the test world. The quit tests read the dialog and the application's quit flag, the save
// tests look for the player's money in the stored settings, and the rest compare the time scale
// before and after an absence. The menu scene is a field, so it is already built when SetUp
// creates the dialog, and the tests share its inventory, player and save object.
class ExitGameTest : public test::WorldTest {
 protected:
  void SetUp() override {
    Translate::ID = kEnglish;
    GameObject& host = scene().Create("ExitGame");
    // The host stays inactive until the panel and both texts are assigned, so ExitGame first
    // becomes active with all its references in place.
    host.SetActive(false);
    exit = &host.AddComponent<ExitGame>();
    GameObject& panel = scene().Create("ExitPanel");
    exit->exitPanel = panel;
    exit->exitText = scene().Create("ExitText", &panel.transform()).AddComponent<Text>();
    exit->cancelText = scene().Create("CancelText", &panel.transform()).AddComponent<Text>();
    host.SetActive(true);
  }
  // The key is down for one frame and up for the next, so calling this twice gives two separate
  // presses rather than one long one.
  void PressBack() {
    world.input().PressKey("Escape");
    Frame();
    world.input().ReleaseKey("Escape");
    Frame();
  }
  bool DialogShown() const { return exit->exitPanel->activeSelf(); }
  bool Stored() { return world.settings().HasKey(SaveLoadInventory::datosStr); }

  test::MenuScene s{world};
  ExitGame* exit = nullptr;
};

TEST_F(ExitGameTest, TheBackKeyShowsTheQuitDialogWhichStaysUntilContinued) {
  EXPECT_FALSE(DialogShown());
  // No frame has run since the host was activated, so the labels have to be filled by the
  // activation itself.
  EXPECT_EQ(exit->exitText->text, "Quit Game");
  EXPECT_EQ(exit->cancelText->text, "Continue Playing");
  PressBack();
  EXPECT_TRUE(DialogShown());
  PressBack();
  EXPECT_TRUE(DialogShown()) << "a second back key keeps the dialog";
  exit->ExitButton(false);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(world.app().quitRequested);
  exit->ExitButton(true);
  EXPECT_TRUE(world.app().quitRequested);
}

TEST_F(ExitGameTest, QuittingCancelsThePendingSaveAndSavesAtOnce) {
  Seconds(0.5);  // the first load
  s.player->Dineros = 321;
  // Leaves a save waiting. After the quit nothing may be pending, yet the new amount must already
  // be stored, so the waiting save cannot simply be dropped.
  s.save->Save(true);
  world.Quit();
  EXPECT_FALSE(s.save->isPending());
  ASSERT_TRUE(Stored());
  EXPECT_NE(world.settings().GetString(SaveLoadInventory::datosStr).find("\"Dineros\": 321"),
            std::string::npos);
}

TEST_F(ExitGameTest, GoingToTheBackgroundSavesAsQuittingDoes) {
  // Before the first load the player's values are not the stored ones yet, and saving them could
  // replace a real record.
  world.SetPaused(true);
  EXPECT_FALSE(Stored()) << "nothing is saved before the first load";
  world.SetPaused(false);
  Seconds(0.5);
  s.player->Dineros = 654;
  s.save->Save(true);
  world.SetPaused(true);
  EXPECT_FALSE(s.save->isPending());
  ASSERT_TRUE(Stored());
  EXPECT_NE(world.settings().GetString(SaveLoadInventory::datosStr).find("\"Dineros\": 654"),
            std::string::npos);
}

// Every combination of what holds the game still and how the application leaves and
// comes back: game time stops while away, and afterwards the time scale is the one
// from before.
TEST_F(ExitGameTest, FocusAndPauseRestoreTheTimeScaleTheyFound) {
  enum class Holder { Nothing, Menu, DefeatPanel, SlowMotion };
  using Step = void (*)(World&);
  const Step lost = [](World& w) { w.SetFocus(false); };
  const Step gained = [](World& w) { w.SetFocus(true); };
  const Step paused = [](World& w) { w.SetPaused(true); };
  const Step resumed = [](World& w) { w.SetPaused(false); };
  struct Away {
    const char* name;
    std::vector<Step> away, back;
  };
  const Away sequences[] = {
      {"focus lost, regained", {lost}, {gained}},
      {"paused, resumed", {paused}, {resumed}},
      {"lost, paused, resumed, regained", {lost, paused}, {resumed, gained}},
      {"lost, paused, regained, resumed", {lost, paused}, {gained, resumed}},
  };
  for (Holder holder : {Holder::Nothing, Holder::Menu, Holder::DefeatPanel, Holder::SlowMotion}) {
    for (const Away& seq : sequences) {
      SCOPED_TRACE(std::string(seq.name) + " / holder " + std::to_string(int(holder)));
      // All sixteen combinations run in one world, so the menu is closed and the scale set back to
      // 1 before the next holder is applied.
      if (s.inventory->isOpen) s.inventory->CloseInventory();
      world.SetTimeScale(1.f);
      if (holder == Holder::Menu) s.inventory->OpenInventory();
      if (holder == Holder::DefeatPanel) world.SetTimeScale(0.f);
      if (holder == Holder::SlowMotion) world.SetTimeScale(0.3f);
      // Read after the holder is applied: 1 for Nothing, 0 for Menu and DefeatPanel, 0.3 for
      // SlowMotion. A return that simply set 1 would fail the last three.
      const float before = world.time().timeScale;
      for (Step step : seq.away) step(world);
      EXPECT_EQ(world.time().timeScale, 0.f);
      for (std::size_t i = 0; i < seq.back.size(); ++i) {
        seq.back[i](world);
        // With two steps back, the first ends just one of the two reasons for being away. After
        // lost, paused and regained the application is still paused, so time must not run yet.
        if (i + 1 < seq.back.size()) {
          EXPECT_EQ(world.time().timeScale, 0.f) << "still away";
        }
      }
      EXPECT_EQ(world.time().timeScale, before);
      EXPECT_FALSE(exit->suspended());
    }
  }
}

TEST_F(ExitGameTest, ATimeScaleTheGameSetWhileAwayIsKept) {
  // The scale found when focus goes is 0. Putting that back after the menu has closed would leave
  // the game frozen with no menu open.
  s.inventory->OpenInventory();
  world.SetFocus(false);
  s.inventory->CloseInventory();  // the menu closed by something while away: scale 1
  world.SetFocus(true);
  EXPECT_EQ(world.time().timeScale, 1.f);
}

TEST_F(ExitGameTest, AMenuOpenedWhileAwayStaysPausedOnReturn) {
  // The reverse case: the scale found is 1, and restoring it would let the game run behind the
  // open menu.
  world.SetFocus(false);
  s.inventory->OpenInventory();  // opened by something while away: the game's own 0
  world.SetFocus(true);
  EXPECT_EQ(world.time().timeScale, 0.f);
}

TEST_F(ExitGameTest, FocusGainedWithoutALossLeavesAPausedMenuPaused) {
  s.inventory->OpenInventory();
  // Nothing was remembered, because no loss came first, so neither return event may touch the
  // menu's 0.
  world.SetFocus(true);
  EXPECT_EQ(world.time().timeScale, 0.f);
  world.SetPaused(false);
  EXPECT_EQ(world.time().timeScale, 0.f);
}

}  // namespace
}  // namespace gw
