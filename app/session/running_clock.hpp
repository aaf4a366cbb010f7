#pragma once

// The app's local clock: the date and time at start (from --now or the system),
// moving on with the world's real time, so a run replays the same way from a script.

#include "platform/clock.hpp"
#include "platform/time.hpp"

namespace gw::app {

class RunningClock final : public Clock {
 public:
  explicit RunningClock(LocalDateTime start) : startSeconds_(ToEpochSeconds(start)) {}
  // The world whose real time moves the clock; until set the clock stands still.
  void Follow(const Time& time) noexcept { time_ = &time; }
  [[nodiscard]] LocalDateTime Now() const override;

  // The system's local date and time now.
  [[nodiscard]] static LocalDateTime SystemNow();

 private:
  std::int64_t startSeconds_;
  const Time* time_ = nullptr;
};

}  // namespace gw::app
