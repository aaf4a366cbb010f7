#pragma once

// Small helpers that lay out the demo's interface objects from code: panels, labels,
// buttons, sliders and toggles with a screen rectangle, so that the console can tap
// them and read their texts.

#include <string>
#include <string_view>

#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace gw::app {

// An empty element of size w × h at x, y (pixels, relative to the parent). One without
// a parent is a canvas laid out for that size (its reference resolution).
GameObject& MakeElement(Scene& scene, std::string_view name, Transform* parent, Vec2 at = {0, 0},
                        Vec2 size = {1080, 1920});
// A panel: an element with a background image.
GameObject& MakePanel(Scene& scene, std::string_view name, Transform* parent, Vec2 at = {0, 0},
                      Vec2 size = {1080, 1920});
// A label with text.
Text& MakeLabel(Scene& scene, std::string_view name, Transform* parent, std::string_view text,
                Vec2 at = {0, 0}, Vec2 size = {800, 90});
// A button with an image and a child label "<name>Label"; returns the button.
Button& MakeButton(Scene& scene, std::string_view name, Transform* parent, std::string_view label,
                   Vec2 at = {0, 0}, Vec2 size = {300, 100});
// The label of a button made by MakeButton.
[[nodiscard]] Text* ButtonLabel(Button& button);
Slider& MakeSlider(Scene& scene, std::string_view name, Transform* parent, Vec2 at = {0, 0});
Toggle& MakeToggle(Scene& scene, std::string_view name, Transform* parent, std::string_view label,
                   Vec2 at = {0, 0});

}  // namespace gw::app
