/*
 * Sends simulated touches to a small tree of panel, button and label and checks the returned
 * result together with what the controls did. The result separates a handled touch from one that
 * met a hidden, blocked or non-interactable object, or found no receiver. Further tests hang a
 * toggle, a slider, a drag pad and an event trigger below the same panel, so the flags of its
 * canvas group govern them too.
 */
#include "platform/ui/pointer.hpp"

#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

using ui::PointerResult;

// A panel group holding a button with its image and a label.
class PointerTest : public test::WorldTest {
 public:
  // These members are initialised in the order of declaration, and later ones use earlier ones:
  // the panel must exist before its group and before the button created below it. Keep the order
  // when adding members.
  GameObject& panel = scene().Create("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  GameObject& buttonObject = scene().Create("Accept", &panel.transform());
  Image& image = buttonObject.AddComponent<Image>();
  Button& button = buttonObject.AddComponent<Button>();
  GameObject& label = scene().Create("Label", &buttonObject.transform());
  int clicks = 0;

  void SetUp() override {
    // Of the label and the button's image only the image now takes touches, so switching off the
    // image's raycastTarget is enough to block the click.
    label.AddComponent<Text>().raycastTarget = false;
    button.onClick.AddListener([this] { ++clicks; });
  }
};

TEST_F(PointerTest, ClickReportsWhyNothingHappened) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so each set-up gets the
    // fixture as its argument.
    void (*setup)(PointerTest&);
    PointerResult expected;
  };
  // Alpha alone stops no touch. SetVisible(false) clears both group flags, yet the answer is
  // Blocked and not NotInteractable, so blocking takes precedence over missing interaction rights.
  const Case cases[] = {
      {"plain button", [](PointerTest&) {}, PointerResult::Handled},
      {"transparent but touchable", [](PointerTest& t) { t.group.alpha = 0; },
       PointerResult::Handled},
      {"panel inactive", [](PointerTest& t) { t.panel.SetActive(false); }, PointerResult::Hidden},
      {"button disabled", [](PointerTest& t) { t.button.SetEnabled(false); },
       PointerResult::Hidden},
      {"button not interactable", [](PointerTest& t) { t.button.interactable = false; },
       PointerResult::NotInteractable},
      {"group not interactable", [](PointerTest& t) { t.group.interactable = false; },
       PointerResult::NotInteractable},
      {"group lets touches through", [](PointerTest& t) { t.group.blocksRaycasts = false; },
       PointerResult::Blocked},
      {"image is no raycast target", [](PointerTest& t) { t.image.raycastTarget = false; },
       PointerResult::Blocked},
      {"hidden by SetVisible(false)", [](PointerTest& t) { t.group.SetVisible(false); },
       PointerResult::Blocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerTest& t = *this;
    // Back to the plain set-up.
    panel.SetActive(true);
    // All rows share one fixture, so every property a set-up changes must be restored before the
    // next row. SetVisible(false) alone changes three: alpha, interactable and blocksRaycasts. A
    // row that touches something new needs its reset here.
    group.alpha = 1;
    group.interactable = group.blocksRaycasts = true;
    button.SetEnabled(true);
    button.interactable = true;
    image.raycastTarget = true;
    clicks = 0;
    c.setup(t);
    EXPECT_EQ(ui::Click(buttonObject), c.expected);
    EXPECT_EQ(clicks, c.expected == PointerResult::Handled ? 1 : 0);
  }
}

TEST_F(PointerTest, ClickOnAChildGoesToTheNearestControlAbove) {
  label.GetComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(ui::Click(label), PointerResult::Handled);
  EXPECT_EQ(clicks, 1);
  // A label that takes no touches can not be clicked through.
  label.GetComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(ui::Click(label), PointerResult::Blocked);
  // The search for a control goes upwards only: the button below the panel is not considered.
  EXPECT_EQ(ui::Click(panel), PointerResult::NotFound);
  EXPECT_EQ(ui::Click(nullptr), PointerResult::NotFound);
  EXPECT_EQ(ui::ToString(PointerResult::NotInteractable), "not interactable");
}

TEST_F(PointerTest, ToggleFlipsOnClickAndSliderMovesOnlyWhenInteractable) {
  GameObject& sw = scene().Create("Switch", &panel.transform());
  auto& toggle = sw.AddComponent<Toggle>();
  EXPECT_EQ(ui::Click(sw), PointerResult::Handled);
  // A new toggle is on, so one click turns it off.
  EXPECT_FALSE(toggle.isOn());

  GameObject& s = scene().Create("Zoom", &panel.transform());
  auto& slider = s.AddComponent<Slider>();
  // Raises the maximum first so that 40 lies within the range and is not clamped.
  slider.SetMaxValue(70);
  EXPECT_EQ(ui::Slide(s, 40), PointerResult::Handled);
  EXPECT_FLOAT_EQ(slider.value(), 40);
  // The flag is cleared on the panel's group, above both controls. Neither may then change: the
  // slider stays at 40 and the toggle stays off.
  group.interactable = false;
  EXPECT_EQ(ui::Slide(s, 10), PointerResult::NotInteractable);
  EXPECT_EQ(ui::Click(sw), PointerResult::NotInteractable);
  EXPECT_FLOAT_EQ(slider.value(), 40);
  EXPECT_FALSE(toggle.isOn());
}

// A joystick-like pad: records the pointer events it receives.
class Pad : public Behaviour,
            public PointerDownHandler,
            public DragHandler,
            public PointerUpHandler,
            public EndDragHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnEndDrag(PointerEventData& e) override { Add("end", e); }
  void Add(const char* what, const PointerEventData& e) {
    // Coordinates are cut to whole numbers to give short, stable text. For the press position and
    // the delta only x is logged.
    log.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                  std::to_string(int(e.position.y)) + " press " +
                  std::to_string(int(e.pressPosition.x)) + " delta " +
                  std::to_string(int(e.delta.x)));
  }
};

TEST_F(PointerTest, DragSequenceCarriesPressPositionAndDeltas) {
  GameObject& padObject = scene().Create("Joystick", &panel.transform());
  auto& pad = padObject.AddComponent<Pad>();
  // Pointer handlers need the touch, not interaction rights.
  group.interactable = false;
  EXPECT_EQ(ui::PointerDown(padObject, {100, 100}), PointerResult::Handled);
  EXPECT_EQ(ui::Drag(padObject, {130, 100}), PointerResult::Handled);
  EXPECT_EQ(ui::Drag(padObject, {150, 100}), PointerResult::Handled);
  // This one call produces two log entries, "up" and then "end", in that order.
  EXPECT_EQ(ui::PointerUp(padObject, {150, 100}), PointerResult::Handled);
  // Delta is measured from the previous event and not from the press: 130 - 100 = 30, then 150 -
  // 130 = 20, and 0 on release at the same point. The press position stays 100 throughout.
  EXPECT_EQ(pad.log, (std::vector<std::string>{
                         "down 100,100 press 100 delta 0", "drag 130,100 press 100 delta 30",
                         "drag 150,100 press 100 delta 20", "up 150,100 press 100 delta 0",
                         "end 150,100 press 100 delta 0"}));
  group.blocksRaycasts = false;
  EXPECT_EQ(ui::PointerDown(padObject, {1, 1}), PointerResult::Blocked);
  // A blocked press reaches no handler, so the log keeps its five entries.
  EXPECT_EQ(pad.log.size(), 5u);
}

TEST_F(PointerTest, EventTriggerEntriesRunForTheirTypeOnly) {
  GameObject& drive = scene().Create("Drive", &panel.transform());
  auto& trigger = drive.AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger.AddListener(EventTriggerType::PointerClick, [&](PointerEventData& e) {
    seen.push_back("click at " + std::to_string(int(e.position.x)));
  });
  trigger.AddListener(EventTriggerType::PointerDown,
                      [&](PointerEventData&) { seen.push_back("down"); });
  trigger.AddListener(EventTriggerType::PointerExit, [&](PointerEventData& e) {
    // pointerEnter is read without a null check, so an exit event has to carry the object being
    // left.
    seen.push_back("exit from " + e.pointerEnter->name);
  });
  // A click includes the press: this call alone runs the PointerDown entry and then the
  // PointerClick entry.
  EXPECT_EQ(ui::Click(drive, {12, 3}), PointerResult::Handled);
  // The trigger has no entry for dragging, and having the component is not enough, so the result
  // is NotFound and nothing is recorded.
  EXPECT_EQ(ui::Drag(drive, {20, 3}), PointerResult::NotFound);
  EXPECT_EQ(ui::PointerEnter(drive, {20, 3}), PointerResult::NotFound);
  EXPECT_EQ(ui::PointerExit(drive, {20, 3}), PointerResult::Handled);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click at 12", "exit from Drive"}));
  trigger.SetEnabled(false);
  // A disabled trigger answers as a disabled button does, with Hidden and not NotFound.
  EXPECT_EQ(ui::Click(drive), PointerResult::Hidden);
}

}  // namespace
}  // namespace gw
