/*
 * Checks the value rules of the UI components: how nested canvas groups combine, how sliders and
 * toggles clamp, round and notify, how rectangles map to screen space, and how colours convert.
 * Listeners collect each reported value in a list, so a missing or surplus notification fails a
 * test just as a wrong value does. Setting a slider's range or its rounding can itself change the
 * value and notify, so the order of the set-up calls shapes the expected lists.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

class WidgetsTest : public test::WorldTest {};

TEST_F(WidgetsTest, NestedCanvasGroupsCombine) {
  struct Case {
    const char* name;
    bool parentInteractable, parentBlocks, parentEnabled, childIgnoresParents;
    bool interactable, blocks;
    float alpha;
  };
  // Alphas multiply, 0.5 * 0.5 = 0.25, and a flag holds only if both groups allow it. When the
  // child ignores its parents or the parent group is disabled, only the child's own 0.5 and its
  // flags count.
  const Case cases[] = {
      {"all allow", true, true, true, false, true, true, 0.25f},
      {"parent not interactable", false, true, true, false, false, true, 0.25f},
      {"parent lets touches through", true, false, true, false, true, false, 0.25f},
      {"child ignores parents", false, false, true, true, true, true, 0.5f},
      {"disabled parent group has no effect", false, false, false, false, true, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& panel = scene().Create("Panel");
    auto& outer = panel.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    outer.interactable = c.parentInteractable;
    outer.blocksRaycasts = c.parentBlocks;
    outer.SetEnabled(c.parentEnabled);
    GameObject& row = scene().Create("Row", &panel.transform());
    auto& inner = row.AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    inner.ignoreParentGroups = c.childIgnoresParents;
    // The leaf has no group of its own, so the combined rules must come from the objects above it.
    GameObject& leaf = scene().Create("Leaf", &row.transform());

    CanvasGroup::Rules r = CanvasGroup::Combined(leaf);
    EXPECT_EQ(r.interactable, c.interactable);
    EXPECT_EQ(r.blocksRaycasts, c.blocks);
    EXPECT_FLOAT_EQ(r.alpha, c.alpha);
  }
}

TEST_F(WidgetsTest, UnitValuesClampAlphaFillAndRejectNaN) {
  auto& img = scene().Create("Fill").AddComponent<Image>();
  img.fillAmount = 1.7f;
  EXPECT_FLOAT_EQ(img.fillAmount, 1.f);
  img.fillAmount = -0.2f;
  EXPECT_FLOAT_EQ(img.fillAmount, 0.f);
  img.fillAmount = 0.33f;
  // Compound assignment has to clamp as well: 0.33 - 0.5 = -0.17 becomes 0.
  img.fillAmount -= 0.5f;
  EXPECT_FLOAT_EQ(img.fillAmount, 0.f);
  // Every ordered comparison with NaN is false, so a clamp made of comparisons alone could let it
  // through.
  img.fillAmount = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(img.fillAmount, 0.f);
  auto& group = img.gameObject().AddComponent<CanvasGroup>();
  group.alpha = 3.f;
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  group.SetVisible(false);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
}

class SliderTest : public test::WorldTest {
 protected:
  Slider& slider = scene().Create("Slider").AddComponent<Slider>();
  std::vector<float> changes;
  void SetUp() override {
    slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, ValueIsClampedAndRoundedAndNotifiesOnlyOnRealChange) {
  // The value 0 stays within the new range and is already whole, so neither this call nor the next
  // one notifies.
  slider.SetMaxValue(120);
  slider.SetWholeNumbers(true);
  slider.SetValue(60.4f);
  slider.SetValue(60.2f);  // rounds to the same 60: no event
  slider.SetValue(500);
  slider.SetValue(-3);
  // 60.4 rounds to 60, 500 is clamped to 120 and -3 to 0. Listeners receive the final value, not
  // the one asked for.
  EXPECT_EQ(changes, (std::vector<float>{60, 120, 0}));
  EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST_F(SliderTest, WithoutNotifySetsSilentlyAndRangeChangesReclamp) {
  slider.SetMinValue(10);  // value 0 pulled up to 10
  slider.SetMaxValue(70);
  // Stores 40 without an event, which is why the list below goes from 10 straight to 30.
  slider.SetValueWithoutNotify(40);
  EXPECT_FLOAT_EQ(slider.value(), 40);
  slider.SetMaxValue(30);  // value pulled down to 30
  EXPECT_EQ(changes, (std::vector<float>{10, 30}));
  // (30 - 10) / (30 - 10) = 1, as the value sits on the lowered maximum.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.f);
  // NaN ends at the minimum, 10, and does not leave the old 30 in place.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 10);
}

TEST_F(SliderTest, FractionalSliderKeepsFractionsAndWholeNumbersRoundExistingValue) {
  slider.SetMinValue(1);
  slider.SetMaxValue(20);
  slider.SetValue(7.25f);
  EXPECT_FLOAT_EQ(slider.value(), 7.25f);
  slider.SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider.value(), 7.f);
  // The 1 comes from raising the minimum above the initial 0, and the 7 from switching on whole
  // numbers, which rounds the stored 7.25 and reports it.
  EXPECT_EQ(changes, (std::vector<float>{1, 7.25f, 7}));
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyOnChange) {
  auto& toggle = scene().Create("NPA").AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  toggle.SetIsOn(true);  // already on
  toggle.SetIsOn(false);
  // The silent call already turns the toggle on, so the next SetIsOn(true) changes nothing and
  // only the single false is recorded.
  toggle.SetIsOnWithoutNotify(true);
  toggle.SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{false}));
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetsTest, RectFollowsTransformPivotAndScale) {
  GameObject& parent = scene().Create("Canvas");
  parent.transform().localPosition = {100, 50, 0};
  parent.transform().localScale = {2, 2, 1};
  GameObject& child = scene().Create("Box", &parent.transform());
  auto& rt = child.AddComponent<RectTransform>();
  rt.sizeDelta = {40, 10};
  rt.pivot = {0, 1};  // top-left at the position
  rt.SetAnchoredPosition({5, 5});
  // The parent's offset and scale put the pivot at 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60, and the
  // size doubles to 80 by 20. The pivot is the top-left corner, so the lower edge lies at 60 - 20
  // = 40.
  EXPECT_EQ(rt.rect(), (Rect{110, 40, 80, 20}));
  EXPECT_EQ(rt.anchoredPosition(), Vec2(5, 5));
}

TEST_F(WidgetsTest, ScreenPointsProjectOntoTurnedRectangles) {
  // A lockpick ring at (500, 400) turned 90° about the view axis.
  GameObject& ring = scene().Create("Ring");
  auto& rt = ring.AddComponent<RectTransform>();
  ring.transform().localPosition = {500, 400, 0};
  ring.transform().localRotation = Euler(0, 0, 90);
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, {500, 450}, local));
  EXPECT_NEAR(local.x, 50.f, 1e-3f);  // screen up is the ring's local +x after the turn
  EXPECT_NEAR(local.y, 0.f, 1e-3f);
  // No size is set, so these bounds rest on the default one: 49 from the centre is inside and 51
  // is outside.
  EXPECT_TRUE(RectangleContainsScreenPoint(rt, {549, 449}));
  EXPECT_FALSE(RectangleContainsScreenPoint(rt, {551, 400}));
  // Edge-on to the screen: no point of the plane under the pointer.
  ring.transform().localRotation = Euler(0, 90, 0);
  Vec3 world;
  EXPECT_FALSE(ScreenPointToWorldPointInRectangle(rt, {500, 450}, world));
}

TEST_F(WidgetsTest, HsvRoundTrip) {
  EXPECT_TRUE(ApproximatelyEqual(ColorFromHSV(0, 1, 1), Color::red()));
  // Hue runs from 0 to 1 for a full turn, so a third is 120 degrees, which is green.
  EXPECT_TRUE(ApproximatelyEqual(ColorFromHSV(1.f / 3.f, 1, 1), Color::green()));
  // With saturation 0 the hue has no effect and the result is a grey of the given value.
  EXPECT_TRUE(ApproximatelyEqual(ColorFromHSV(0.5f, 0, 0.4f), Color(0.4f, 0.4f, 0.4f)));
  float h, s, v;
  // Uses a saturation and a value above 0, because a grey or black colour holds no hue that could
  // be read back.
  ColorToHSV(ColorFromHSV(0.8f, 0.5f, 0.6f), h, s, v);
  EXPECT_NEAR(h, 0.8f, 1e-4f);
  EXPECT_NEAR(s, 0.5f, 1e-4f);
  EXPECT_NEAR(v, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace gw
