#pragma once

// The device's local date and time for the app. It reads the system's local time
// once, when made, and then advances with a monotonic count of elapsed seconds: the
// steady system clock by default, or the world's real time once FollowWorld is
// called. Following the world lets the console's "wait" commands move production
// and daily resets along with everything else, and a change of the system clock
// during a session does not make the date jump. Its UTC offset is the system's (for
// the local time when made) unless set.

#include <chrono>

#include "platform/clock.hpp"
#include "platform/time.hpp"

namespace gw {

class SystemClock final : public Clock {
 public:
  // Starts at the system's local date and time now.
  SystemClock();
  // Starts at a given local date and time (tools and tests).
  explicit SystemClock(LocalDateTime start) noexcept;

  [[nodiscard]] LocalDateTime Now() const override;
  void AdvanceSeconds(std::int64_t seconds) noexcept override { shiftSeconds_ += seconds; }
  // From now on the clock advances with time.realtimeSinceStartup; time must
  // outlive the clock (the world owns both).
  void FollowWorld(const Time& time) noexcept;

  // The system's local date and time now (localtime of the wall clock).
  [[nodiscard]] static LocalDateTime SystemLocalNow();
  // The system's offset of local time from UTC now, in minutes.
  [[nodiscard]] static int SystemUtcOffsetMinutes();

 private:
  [[nodiscard]] double Elapsed() const noexcept;

  LocalDateTime start_;
  std::chrono::steady_clock::time_point steadyStart_;
  const Time* world_ = nullptr;
  double worldStart_ = 0;
  double elapsedAtFollow_ = 0;
  std::int64_t shiftSeconds_ = 0;
};

}  // namespace gw
