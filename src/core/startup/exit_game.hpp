#pragma once

#include <cstdint>

// The quit dialog (shown by the back key), the save when the game quits or goes to
// the background, and the time scale while the application has no focus or is
// paused.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class ExitGame : public Behaviour {
 public:
  Ref<Text> exitText, cancelText;
  Ref<GameObject> exitPanel;

  // Hides the quit dialog and sets its texts.
  void Awake() override;
  // The back key (Escape) shows the quit dialog.
  void Update() override;

  // Quits the application (true) or hides the quit dialog (false).
  void ExitButton(bool value);

  // Cancels a pending delayed save and saves at once.
  void OnApplicationQuit() override;
  // Losing focus or being paused stops game time; getting both back restores the
  // time scale that was in force before, unless the game changed it meanwhile.
  void OnApplicationFocus(bool hasFocus) override;
  // Going to the background also saves at once, as quitting does: a phone app is
  // often ended while suspended, without a quit event.
  void OnApplicationPause(bool paused) override;

  // The time scale remembered at the first loss, while a loss lasts.
  [[nodiscard]] bool suspended() const noexcept { return lost_ != 0; }
  [[nodiscard]] float savedTimeScale() const noexcept { return savedTimeScale_; }

 private:
  enum : unsigned { kFocusLost = 1, kPaused = 2 };
  void SetTexts();
  void SaveNow();
  void Lose(unsigned reason);
  void Regain(unsigned reason);
  unsigned lost_ = 0;
  float savedTimeScale_ = 1.f;
  std::uint64_t scaleChangesAtLoss_ = 0;  // the world's count right after pausing
};

}  // namespace gw
