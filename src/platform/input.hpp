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
  [[nodiscard]] bool GetKey(std::string_view key) const noexcept {
    return GetButton(KeyLookup(key).name());
  }
  [[nodiscard]] bool GetKeyDown(std::string_view key) const noexcept {
    return GetButtonDown(KeyLookup(key).name());
  }
  [[nodiscard]] bool GetKeyUp(std::string_view key) const noexcept {
    return GetButtonUp(KeyLookup(key).name());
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
  // A key's button name made on the stack: keys are asked for every frame by many
  // behaviours, and a name of the usual length needs no string of its own.
  class KeyLookup {
   public:
    explicit KeyLookup(std::string_view key) {
      if (key.size() + kPrefix.size() > sizeof buffer_) {
        long_ = KeyName(key);
        name_ = long_;
        return;
      }
      kPrefix.copy(buffer_, kPrefix.size());
      key.copy(buffer_ + kPrefix.size(), key.size());
      name_ = std::string_view(buffer_, kPrefix.size() + key.size());
    }
    KeyLookup(const KeyLookup&) = delete;
    KeyLookup& operator=(const KeyLookup&) = delete;
    [[nodiscard]] std::string_view name() const noexcept { return name_; }

   private:
    static constexpr std::string_view kPrefix = "key:";
    char buffer_[48];
    std::string long_;
    std::string_view name_;
  };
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
