#pragma once

// The virtual input layer: named buttons, named axes and keyboard keys. The host (the
// console, the touch controls, tests) presses and releases between frames; the
// edges (down this frame, up this frame) are taken at the input phase of the next
// World::Tick and hold for that whole frame.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw {

class Input {
 public:
  // Host side: change the state; the edges show in the next frame.
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  void SetAxis(std::string_view name, float value);
  void PressKey(std::string_view key) { PressButton(KeyName(key)); }
  void ReleaseKey(std::string_view key) { ReleaseButton(KeyName(key)); }

  // Game side.
  [[nodiscard]] bool GetButton(std::string_view name) const noexcept;
  [[nodiscard]] bool GetButtonDown(std::string_view name) const noexcept;
  [[nodiscard]] bool GetButtonUp(std::string_view name) const noexcept;
  // An axis's value; 0 when it was never set or is not finite.
  [[nodiscard]] float GetAxis(std::string_view name) const noexcept;
  // The axis as the device gives it, with no smoothing. Axes here are never smoothed,
  // so it reads as GetAxis; code that must not be smoothed (mouse look) says so.
  [[nodiscard]] float GetAxisRaw(std::string_view name) const noexcept { return GetAxis(name); }

  // The mouse cursor: free, locked to the window's centre (and hidden), or kept
  // inside the window.
  enum class CursorLockMode { None, Locked, Confined };
  CursorLockMode cursorLockState = CursorLockMode::None;
  bool cursorVisible = true;
  // Keys by name: "Escape", "E", "LeftShift".
  [[nodiscard]] bool GetKey(std::string_view key) const noexcept { return GetButton(KeyName(key)); }
  [[nodiscard]] bool GetKeyDown(std::string_view key) const noexcept {
    return GetButtonDown(KeyName(key));
  }
  [[nodiscard]] bool GetKeyUp(std::string_view key) const noexcept {
    return GetButtonUp(KeyName(key));
  }

  // Called by World::Tick at the input phase: pending presses become this frame's edges.
  void BeginFrame();

  // For displays: every axis set so far with its value, and every button and key
  // pressed so far with whether the game sees it held this frame (keys as "key:E").
  [[nodiscard]] const std::map<std::string, float, std::less<>>& axes() const noexcept {
    return axes_;
  }
  [[nodiscard]] std::vector<std::pair<std::string, bool>> Buttons() const;

 private:
  static std::string KeyName(std::string_view key) { return "key:" + std::string(key); }
  struct Button {
    bool held = false;      // as seen by the game this frame
    bool down = false;      // pressed this frame
    bool up = false;        // released this frame
    bool wantHeld = false;  // latest host state
    int pendingPresses = 0;
    int pendingReleases = 0;
  };
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace gw
