/*
 * Checks the on-screen buttons, above all the medkit with its cooldown and its refill by rewarded
 * video. The tests call the button handlers, run frames and read back the inventory, the graphics
 * and whether a save is pending. Ads, driving, menu and aiming are contracts fetched from the
 * world, and the tests fill their members with lambdas that record calls or give set answers. A
 * refill spans several frames: the request raises waitingRewarded, the answer clears it, and the
 * frames after that apply the result.
 */
#include "core/contracts/aiming.hpp"
#include "core/contracts/driving.hpp"
#include "core/contracts/menu.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/save_game.hpp"
#include "hero/hero_scene.hpp"
#include "platform/inventory/inventory.hpp"

namespace gw::test {
namespace {

class ButtonsTest : public HeroScene {
 protected:
  void SetUp() override {
    // Added before Build, so that the save component is there when the hero's first frames run.
    save = &scene().Find("PlayerState")->AddComponent<SaveGame>();
    Build();
  }
  Medkit& kit() { return inventory->medkit; }
  ButtonsUI::MedkitGraphics& g() { return ui().medkitGraphics; }
  std::string AmountText() { return g().medkitAmountText->text; }
  std::string CooldownText() { return g().medkitCDtext->text; }
  bool UseTouchable() { return g().medkitImg->raycastTarget; }
  bool RefillTouchable() { return g().medkitBgImg->raycastTarget; }
  bool AdIconShown() { return g().Adicon->enabled(); }
  void Hurt(float amount) { cc().TakeDamage(amount); }
  // Lets a pending save run out so the next request can be seen.
  void ClearSave() {
    save->Save(false);
    // A request left over from an earlier row would make the next isPending check pass for the
    // wrong reason.
    ASSERT_FALSE(save->isPending());
  }
  // A rewarded-video service that answers when told to.
  void InstallAds() {
    RewardedAds& ads = RewardedAds::Of(world);
    ads.available = [](RewardType) { return true; };
    // Only records the request, so the video stays open until AnswerVideo is called.
    ads.show = [this](RewardType t) { shown.push_back(t); };
  }
  // The service goes away again.
  void RemoveAds() { RewardedAds::Of(world) = {}; }
  void AnswerVideo(bool earned) {
    // The reward is set before the waiting flag drops, because the dropped flag ends the wait and
    // the result must be in place by then. The two frames let the buttons act on it.
    ui().bonusReward = earned;
    ui().waitingRewarded = false;
    Frames(2);
  }
  SaveGame* save = nullptr;
  std::vector<RewardType> shown;
};

TEST_F(ButtonsTest, AttackButtonsShowOnlyOnTheGround) {
  EXPECT_TRUE(Visible(ui().Attack));
  EXPECT_TRUE(Visible(ui().SpecialAttack));
  Tap("Jump");
  Frames(2);
  EXPECT_FALSE(Visible(ui().Attack));
  EXPECT_FALSE(Visible(ui().SpecialAttack));
  // Long enough for the jump to end and him to stand again.
  Seconds(2);
  EXPECT_TRUE(Visible(ui().Attack));
  EXPECT_TRUE(Visible(ui().SpecialAttack));
}

TEST_F(ButtonsTest, MedkitRows) {
  struct Row {
    const char* name;
    int before;
    float damage;
    bool duringCooldown;
    bool refillDuringCooldown;
    int after;
    bool healed;
    bool cooling;
    bool empty;  // fill 0, refill button and video icon
  };
  // With 3 kits and 40 damage, one use leaves 2, heals to 100 and starts the cooldown. The last
  // kit goes from 1 to 0 without a cooldown, and the refill button shows at once. In the refill
  // row a use takes 2 to 1, then the video fills up to the maximum of 3 while the cooldown goes
  // on.
  const Row rows[] = {
      {"full health", 3, 0, false, false, 3, false, false, false},
      {"below full", 3, 40, false, false, 2, true, true, false},
      {"last one", 1, 40, false, false, 0, true, false, true},
      {"none left", 0, 40, false, false, 0, false, false, true},
      {"during a cooldown", 3, 40, true, false, 2, false, true, false},
      {"refill during a cooldown", 2, 40, false, true, 3, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    kit() = Medkit{r.before, 3, 10.f};
    cc().ResetHealth();
    ui().SetMedkitButtons(r.before > 0);
    ClearSave();
    // Spends one kit on a small wound first, so the use below meets a running cooldown: 3 becomes
    // 2 and stays there, and the later damage is not healed.
    if (r.duringCooldown) {
      Hurt(10);
      ui().MedkitUse();
      ASSERT_TRUE(ui().isCoolingDown());
      Frames(2);
      ASSERT_EQ(kit().curAmount, r.before - 1);
    }
    Hurt(r.damage);
    // Taken after the damage, so that a row without a heal must keep this value, such as 60 after
    // losing 40.
    const float health = cc().currentHealth();
    ui().MedkitUse();
    Frames(2);
    if (r.refillDuringCooldown) {
      InstallAds();
      ui().ChargeMedkitWithAd();
      AnswerVideo(true);
      // Loot adding medkits asks the same while the cooldown runs.
      ui().SetMedkitButtons(true);
    }
    const int expected = r.duringCooldown ? r.before - 1 : r.after;
    EXPECT_EQ(kit().curAmount, expected);
    EXPECT_EQ(AmountText(), std::to_string(expected) + "/3");
    EXPECT_EQ(cc().currentHealth(), r.healed ? 100.f : health);
    EXPECT_EQ(ui().isCoolingDown(), r.cooling);
    // In the cooldown row the pending save comes from the first use, not from the refused second
    // one.
    EXPECT_EQ(save->isPending(), r.healed || r.refillDuringCooldown || r.duringCooldown);
    if (r.cooling) {
      EXPECT_FALSE(UseTouchable());
      EXPECT_NE(CooldownText(), "");
    }
    if (r.empty) {
      EXPECT_EQ(static_cast<float>(g().medkitImg->fillAmount), 0.f);
      EXPECT_TRUE(AdIconShown());
      EXPECT_TRUE(RefillTouchable());
      EXPECT_FALSE(UseTouchable());
    }
    // Outlasts the 10 s cooldown, so the next row starts without one.
    Seconds(11);
    EXPECT_FALSE(ui().isCoolingDown());
    RemoveAds();
  }
}

TEST_F(ButtonsTest, CooldownCountsDownInGameTime) {
  Hurt(30);
  ui().MedkitUse();
  std::vector<std::string> texts;
  std::vector<float> fills;
  // The text is read before each second passes, so ten readings run from 10 down to 1. The fill
  // grows by a tenth per second, which makes the sixth reading, after 5 s, 0.5.
  for (int s = 0; s < 10; ++s) {
    texts.push_back(CooldownText());
    fills.push_back(g().medkitImg->fillAmount);
    EXPECT_FALSE(UseTouchable());
    Seconds(1);
    if (s == 4) {
      // Paused for a minute: the cooldown waits.
      world.SetTimeScale(0.f);
      // Five of the ten seconds have run by now, so the text must still say 5 when the pause ends.
      Seconds(60);
      EXPECT_EQ(CooldownText(), "5");
      world.SetTimeScale(1.f);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_FLOAT_EQ(fills[0], 0.f);
  EXPECT_FLOAT_EQ(fills[5], 0.5f);
  Frames(2);
  EXPECT_TRUE(UseTouchable());
  EXPECT_EQ(CooldownText(), "");
  EXPECT_EQ(static_cast<float>(g().medkitImg->fillAmount), 1.f);
  EXPECT_FALSE(ui().isCoolingDown());
}

TEST_F(ButtonsTest, RefillWithoutAnAdServiceEndsAtOnceUnchanged) {
  // No service, and a service contract whose availability member is empty: the same.
  for (bool showFilled : {false, true}) {
    SCOPED_TRACE(showFilled);
    if (showFilled) RewardedAds::Of(world).show = [this](RewardType t) { shown.push_back(t); };
    kit() = Medkit{0, 3, 10.f};
    ui().SetMedkitButtons(false);
    ClearSave();
    ui().ChargeMedkitWithAd();
    EXPECT_FALSE(ui().waitingRewarded);
    Frames(2);
    EXPECT_EQ(kit().curAmount, 0);
    EXPECT_FALSE(save->isPending());
    EXPECT_TRUE(RefillTouchable());
    EXPECT_TRUE(AdIconShown());
  }
  // The second pass did fill in show, so an empty list proves that no video is requested while
  // availability is unknown.
  EXPECT_TRUE(shown.empty());
}

TEST_F(ButtonsTest, RefillByVideo) {
  struct Row {
    const char* name;
    bool earned;
    int after;
  };
  // A failed video and one closed early reach the buttons alike, as no reward earned. A watched
  // one fills the kit from 0 to its maximum, not by one.
  const Row rows[] = {{"watched", true, 3}, {"failed", false, 0}, {"closed early", false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    InstallAds();
    kit() = Medkit{0, 3, 10.f};
    ui().SetMedkitButtons(false);
    ClearSave();
    shown.clear();
    ui().ChargeMedkitWithAd();
    EXPECT_TRUE(ui().waitingRewarded);
    EXPECT_EQ(shown, (std::vector<RewardType>{RewardType::medikit}));
    Seconds(1);
    EXPECT_EQ(kit().curAmount, 0);  // the video is still open
    AnswerVideo(r.earned);
    EXPECT_EQ(kit().curAmount, r.after);
    // Only a granted refill asks for a save.
    EXPECT_EQ(save->isPending(), r.earned);
    EXPECT_EQ(RefillTouchable(), !r.earned);
    EXPECT_EQ(UseTouchable(), r.earned);
    if (!r.earned) {
      // The refill button takes a fresh request.
      ui().ChargeMedkitWithAd();
      AnswerVideo(true);
      EXPECT_EQ(kit().curAmount, 3);
    }
    RemoveAds();
  }
}

TEST_F(ButtonsTest, TheCameraJoystickSwapsWhileSwinging) {
  // One of the two groups is visible at a time, so the swap must work in both directions.
  ui().ShowJoystickHiden(true);
  EXPECT_FALSE(Visible(ui().cameraJoystickCanvasGroup));
  EXPECT_TRUE(Visible(ui().cameraJoystickHideCanvasGroup));
  ui().ShowJoystickHiden(false);
  EXPECT_TRUE(Visible(ui().cameraJoystickCanvasGroup));
  EXPECT_FALSE(Visible(ui().cameraJoystickHideCanvasGroup));
}

TEST_F(ButtonsTest, TheCarKeyEntersANearCarOrLeavesTheOneDriven) {
  scene().Create("Keys").AddComponent<CheckInput>();
  int entered = 0, left = 0;
  bool driving = false, near = false;
  Driving& car = Driving::Of(world);
  // The lambdas read the local flags by reference, so the test can change the situation between
  // key presses.
  car.isDriving = [&] { return driving; };
  car.carNear = [&] { return near; };
  car.enterCar = [&] { ++entered; };
  car.exitCar = [&] { ++left; };
  // One frame down and one frame up, so the next call counts as a new press.
  auto key = [this] {
    world.input().PressKey("E");
    Frame();
    world.input().ReleaseKey("E");
    Frame();
  };
  key();
  EXPECT_EQ(entered, 0);
  near = true;
  key();
  EXPECT_EQ(entered, 1);
  // The car is still near, so this press shows that leaving comes before entering: left goes to 1
  // and entered stays at 1.
  driving = true;
  key();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(ButtonsTest, TheInventoryButtonTurnsAimingOffAndOpensTheMenuOnItsPanel) {
  auto& inv = scene().Create("InventoryScreen").AddComponent<Inventory>();
  std::vector<bool> aims;
  // Starts at a value no check expects, so a missing call cannot pass for panel 5.
  int panel = -1;
  Aiming::Of(world).apuntar = [&](bool on) { aims.push_back(on); };
  Menu::Of(world).setMenuPanel = [&](int id) { panel = id; };
  ui().OpenCloseInventory(true);
  EXPECT_TRUE(inv.isOpen);
  EXPECT_EQ(panel, 5);
  // Compares the whole list, so opening must turn aiming off exactly once.
  EXPECT_EQ(aims, (std::vector<bool>{false}));
  // The game stands still while the inventory is open, and closing it must set the time scale back
  // to 1.
  EXPECT_EQ(world.time().timeScale, 0.f);
  ui().OpenCloseInventory(false);
  EXPECT_FALSE(inv.isOpen);
  EXPECT_EQ(world.time().timeScale, 1.f);
}

}  // namespace
}  // namespace gw::test
