#include "platform/input.hpp"

#include <cmath>

namespace gw {

void Input::PressButton(std::string_view name) {
  auto& b = buttons_[std::string(name)];
  if (!b.wantHeld) ++b.pendingPresses;
  b.wantHeld = true;
}

void Input::ReleaseButton(std::string_view name) {
  auto& b = buttons_[std::string(name)];
  if (b.wantHeld) ++b.pendingReleases;
  b.wantHeld = false;
}

void Input::SetAxis(std::string_view name, float value) {
  axes_[std::string(name)] = value;
}

bool Input::GetButton(std::string_view name) const noexcept {
  auto it = buttons_.find(name);
  return it != buttons_.end() && (it->second.held || it->second.down);
}
bool Input::GetButtonDown(std::string_view name) const noexcept {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}
bool Input::GetButtonUp(std::string_view name) const noexcept {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}
float Input::GetAxis(std::string_view name) const noexcept {
  auto it = axes_.find(name);
  // A non-finite value (from a broken host or device) reads as no input, so that it
  // can never turn the hero's position or the camera into NaN.
  return it == axes_.end() || !std::isfinite(it->second) ? 0.f : it->second;
}

std::vector<std::pair<std::string, bool>> Input::Buttons() const {
  std::vector<std::pair<std::string, bool>> out;
  out.reserve(buttons_.size());
  for (const auto& [name, b] : buttons_) out.emplace_back(name, b.held || b.down);
  return out;
}

void Input::BeginFrame() {
  for (auto& [name, b] : buttons_) {
    // A press and release between two frames (a click) still shows both edges.
    b.down = b.pendingPresses > 0;
    b.up = b.pendingReleases > 0;
    b.held = b.wantHeld;
    b.pendingPresses = 0;
    b.pendingReleases = 0;
  }
}

}  // namespace gw
