/*
 * Checks that the personalised-advertising switch writes its state to the "NPA" setting and that
 * video requests pick it up. The value is inverted: on stores 0, off stores 1. MakeSwitch builds
 * the widget, MakeAdmob then loads a first video, and using that video up triggers the load that
 * shows the changed setting.
 */
#include "store/animate_toggle_npa.hpp"

#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "store/store_scene.hpp"

namespace gw::test {
namespace {

class NpaSwitchTest : public StoreScene {
 protected:
  void SetUp() override { Build(); }
  Medkit& kit() { return inventory->medkit; }
  AnimateToggleNPA& MakeSwitch(bool startsOn) {
    GameObject& g = scene().Create("PersonalisedAdsToggle");
    // Held inactive until the toggle state, handle and colours are set, because the switch stores
    // its state as soon as it starts.
    g.SetActive(false);
    auto& toggle = g.AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(startsOn);
    auto& bg = g.AddComponent<Image>();
    GameObject& handle = scene().Create("Handle", &g.transform());
    auto& rect = handle.AddComponent<RectTransform>();
    // This is the handle's place for on; off mirrors it to -40.
    rect.SetAnchoredPosition(Vec2{40, 0});
    GameObject& label = scene().Create("Label", &g.transform());
    auto& sw = g.AddComponent<AnimateToggleNPA>();
    sw.uiHandleRectTransform = rect;
    sw.imageBG = bg;
    sw.text = label.AddComponent<Text>();
    sw.OnColor = Color{0, 1, 0, 1};
    sw.OffColor = Color{1, 0, 0, 1};
    g.SetActive(true);
    return sw;
  }
};

TEST_F(NpaSwitchTest, StoresItsOwnStateAndLaterRequestsCarryIt) {
  // A stored "1" is not read: a switch made on stores 0 at once.
  world.settings().SetInt("NPA", 1);
  AnimateToggleNPA& sw = MakeSwitch(true);
  EXPECT_EQ(world.settings().GetInt("NPA", -1), 0);
  EXPECT_TRUE(sw.playAudio);
  MakeAdmob();
  EXPECT_EQ(ads->lastRequest.extras.at("npa"), "0");

  // Switched off: handle mirrored, off colour, label struck through, "NPA" = 1, and
  // the next load asks for advertising that is not personalised.
  sw.toggle->SetIsOn(false);
  EXPECT_EQ(world.settings().GetInt("NPA", -1), 1);
  EXPECT_EQ(sw.uiHandleRectTransform->anchoredPosition(), (Vec2{-40, 0}));
  EXPECT_EQ(sw.imageBG->color, sw.OffColor);
  EXPECT_EQ(sw.text->fontStyle, FontStyles::Strikethrough);
  // The loaded video was requested with "0". An empty medkit lets the refill spend it, and the
  // load that follows reads the setting again.
  kit().curAmount = 0;
  ui().ChargeMedkitWithAd();
  Frames(4);
  EXPECT_EQ(ads->lastRequest.extras.at("npa"), "1");
  sw.toggle->SetIsOn(true);
  EXPECT_EQ(world.settings().GetInt("NPA", -1), 0);
  EXPECT_EQ(sw.uiHandleRectTransform->anchoredPosition(), (Vec2{40, 0}));
  EXPECT_EQ(sw.text->fontStyle, FontStyles::Normal);
}

}  // namespace
}  // namespace gw::test
