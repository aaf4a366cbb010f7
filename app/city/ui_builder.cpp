// The demo's interface helpers.
#include "city/ui_builder.hpp"

#include "platform/game_object.hpp"

namespace gw::app {
namespace {

// Small factories for interface objects, all resting on MakeElement, which creates the object with
// its size and local position. The others add their components on top and return a reference to
// the one callers configure next. Buttons and toggles get their caption as a child text object,
// and ButtonLabel finds a button's caption again.
constexpr Color kLabelOnControl{0.15f, 0.15f, 0.15f, 1.f};

}  // namespace

// The position is local to the parent. A null parent makes a root element, which alone gets a
// CanvasScaler with its own size as reference resolution.
GameObject& MakeElement(Scene& scene, std::string_view name, Transform* parent, Vec2 at,
                        Vec2 size) {
  GameObject& g = scene.Create(name, parent);
  auto& rt = g.AddComponent<RectTransform>();
  rt.sizeDelta = size;
  g.transform().localPosition = Vec3{at.x, at.y, 0.f};
  // A root element is a canvas: it is laid out for its own size, which a window of
  // another size scales to fit.
  if (!parent) g.AddComponent<CanvasScaler>().referenceResolution = size;
  return g;
}

GameObject& MakePanel(Scene& scene, std::string_view name, Transform* parent, Vec2 at, Vec2 size) {
  GameObject& g = MakeElement(scene, name, parent, at, size);
  auto& img = g.AddComponent<Image>();
  img.color = Color{0.f, 0.f, 0.f, 0.6f};
  // The translucent backdrop must not take clicks meant for something else.
  img.raycastTarget = false;
  return g;
}

Text& MakeLabel(Scene& scene, std::string_view name, Transform* parent, std::string_view text,
                Vec2 at, Vec2 size) {
  GameObject& g = MakeElement(scene, name, parent, at, size);
  auto& label = g.AddComponent<Text>();
  label.SetText(text);
  // Text ignores clicks, so a caption covering its whole button does not block the button
  // underneath.
  label.raycastTarget = false;
  return label;
}

Button& MakeButton(Scene& scene, std::string_view name, Transform* parent, std::string_view label,
                   Vec2 at, Vec2 size) {
  GameObject& g = MakeElement(scene, name, parent, at, size);
  g.AddComponent<Image>();
  auto& button = g.AddComponent<Button>();
  // Dark letters on the light button.
  MakeLabel(scene, std::string(name) + "Label", &g.transform(), label, {0, 0}, size).color =
      kLabelOnControl;
  return button;
}

// Looks at direct children only and returns the first text found, or null when there is none. A
// second text child added after the caption does not change the result.
Text* ButtonLabel(Button& button) {
  GameObject& g = button.gameObject();
  for (GameObject* child : g.transform().children())
    if (auto* t = child->GetComponent<Text>()) return t;
  return nullptr;
}

Slider& MakeSlider(Scene& scene, std::string_view name, Transform* parent, Vec2 at) {
  GameObject& g = MakeElement(scene, name, parent, at, {800, 40});
  g.AddComponent<Image>();
  auto& slider = g.AddComponent<Slider>();
  // Sliders start as display-only bars, such as the loading bar. A caller that wants user input
  // has to switch this on, as the settings rows do.
  slider.interactable = false;
  return slider;
}

Toggle& MakeToggle(Scene& scene, std::string_view name, Transform* parent, std::string_view label,
                   Vec2 at) {
  GameObject& g = MakeElement(scene, name, parent, at, {600, 100});
  g.AddComponent<Image>();
  auto& toggle = g.AddComponent<Toggle>();
  MakeLabel(scene, std::string(name) + "Label", &g.transform(), label, {0, 0}, {600, 100}).color =
      kLabelOnControl;
  return toggle;
}

}  // namespace gw::app
